/*
 * Gives menu tests an engine whose feature trees advance through real frame callbacks, and clears
 * the shared state again afterwards. A test first adds systems to the trees, then calls RunTrees
 * and steps the harness; the runner's Start initializes the trees and its later callbacks execute
 * them and clean them up. The contexts are one shared instance, so they are reset before and after
 * each test to keep entities from leaking into the next.
 */
#include "tests/meta/MetaFixture.h"

#include "data/generated/Global/Global.h"
#include "meta/MetaTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorDescription.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Json.h"
#include "platform/engine/Objects.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiTypes.h"
#include "runtime/save/SaveController.h"

namespace {
// Runs the trees in the frame the way the global controller and a scene root do.
class TreeRunner final : public quarnel::Behaviour {
 public:
  Feature* global = nullptr;
  Feature* scene = nullptr;
  Feature* clean = nullptr;

 protected:
  void Start() override {
    global->Initialize();
    scene->Initialize();
    clean->Initialize();
  }
  void Update() override {
    global->Execute();
    scene->Execute();
  }
  void LateUpdate() override {
    scene->Cleanup();
    global->Cleanup();
    // Runs after both other trees have cleaned up, so its systems react in the same frame to what
    // the update phase left behind.
    clean->Execute();
    clean->Cleanup();
    // Comes last so that it follows changes made by the `clean` tree too.
    SaveController::EndOfFrame();
  }
};
}  // namespace

MetaFixture::MetaFixture() {
  quarnel::ui::RegisterUiTypes();
  quarnel::RegisterAnimTypes();
  RegisterMetaTypes();
  contexts().Reset();
}

MetaFixture::~MetaFixture() {
  quarnel::TweenManager::global().KillAll();
  for (Feature* tree : {global_.get(), scene.get(), clean.get()}) tree->DeactivateReactiveSystems();
  contexts().Reset();
}

void MetaFixture::RunTrees() {
  auto& runner = quarnel::Objects::Create("Trees").AddComponent<TreeRunner>();
  runner.SetExecutionOrder(-1000, 1000);
  // Start dereferences all three pointers, so they must be set before the first frame reaches the
  // runner.
  runner.global = global_.get();
  runner.scene = scene.get();
  runner.clean = clean.get();
}

quarnel::Animator& MetaFixture::AddHideAnimator(quarnel::SceneObject& object,
                                                const std::string& hiddenBehaviour, float hideSeconds) {
  // Hiding moves to Hidden on exit time alone, so the length of the Hide clip decides when
  // `hiddenBehaviour` is reached.
  const quarnel::Json json = {
      {"parameters", {{{"name", "Deactivate"}, {"type", 2}, {"default", false}}}},
      {"clips",
       {{{"name", "Idle"}, {"length", 1}, {"loop", true}}, {{"name", "Hide"}, {"length", hideSeconds}}}},
      {"states",
       {{{"name", "Shown"}, {"clip", "Idle"}},
        {{"name", "Hiding"}, {"clip", "Hide"}},
        {{"name", "Hidden"}, {"clip", "Idle"}, {"behaviours", {{{"type", hiddenBehaviour}}}}}}},
      {"defaultState", "Shown"},
      {"transitions",
       {{{"from", "Shown"}, {"to", "Hiding"}, {"conditions", {{{"parameter", "Deactivate"}, {"mode", 0}}}}},
        {{"from", "Hiding"}, {"to", "Hidden"}, {"exitTime", 1}},
        {{"from", "Hidden"},
         {"to", "Shown"},
         {"conditions", {{{"parameter", "Deactivate"}, {"mode", 1}}}}}}}};
  auto& animator = object.AddComponent<quarnel::Animator>();
  animator.unscaledTime = true;
  animator.SetDescription(quarnel::AnimatorDescription::FromJson(json, "test window animator"));
  return animator;
}
