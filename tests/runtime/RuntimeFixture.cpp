/*
 * Prepares a headless engine for the runtime tests and drives it frame by frame. The constructor
 * registers the types, copies the content directory and one plain template into the harness,
 * restarts the engine and empties the shared contexts, so a test does not meet entities left by
 * the one before. StartIn and StepUntilSceneChangeEnds then step frames until a condition holds or
 * a limit is reached, while RequestView just creates the request entity and leaves the binding to
 * a later step.
 */
#include "tests/runtime/RuntimeFixture.h"

#include <filesystem>

#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "meta/MetaTypes.h"
#include "platform/engine/Json.h"
#include "platform/engine/Objects.h"
#include "platform/render/RenderWorld.h"
#include "runtime/roots/GameController.h"
#include "runtime/roots/RuntimeTypes.h"
#include "tests/support/SourceDir.h"

namespace {
// Composer types in order, read back from the JSON list, for the view's reference list.
std::string ComposerReferences(const std::string& composers) {
  auto list = quarnel::Json::parse(composers);
  quarnel::Json refs = quarnel::Json::array();
  // A list with the one type SelfSyncComposer gives the one reference "#SelfSyncComposer".
  for (const auto& c : list) refs.push_back("#" + c["type"].get<std::string>());
  return refs.dump();
}
}  // namespace

std::string ViewTemplate(const std::string& composers, bool active) {
  auto list = quarnel::Json::parse(composers);
  quarnel::Json components = quarnel::Json::array();
  // EngineView goes in first, so reference i of its list belongs to component i + 1.
  components.push_back(
      {{"type", "EngineView"},
       {"fields", {{"entityComposer", quarnel::Json::parse(ComposerReferences(composers))}}}});
  for (const auto& c : list) components.push_back(c);
  quarnel::Json root = {{"name", "Bindable"}, {"active", active}, {"components", components}};
  return quarnel::Json{{"kind", "template"}, {"root", root}}.dump();
}

RuntimeFixture::RuntimeFixture() {
  RegisterPlatformTypes();
  RegisterRuntimeTypes();
  RegisterMetaTypes();  // the shipped menu scene is built of them
  // The shipped content, so the trees run against what the game runs.
  const std::filesystem::path source = quarnel::testing::SourceDir();
  // The file is read by its path from the source root but stored by its path below content, so
  // content/A.json becomes A.json.
  for (const auto& file : std::filesystem::recursive_directory_iterator(source / "content"))
    if (file.is_regular_file())
      h.WriteContent(std::filesystem::relative(file.path(), source / "content").generic_string(),
                     quarnel::testing::ReadSourceFile(std::filesystem::relative(file.path(), source)));
  h.WriteContent("Test/Plain.json", ViewTemplate("[]"));
  h.RestartEngine();  // the layers are read at engine start
  quarnel::render::RenderWorld::Of(h.engine())
      .Install(h.engine(), {quarnel::render::DisplayMode::None, 640, 360});
  contexts().Reset();
}

RuntimeFixture::~RuntimeFixture() = default;

void RuntimeFixture::StartIn(const std::string& scene) {
  ASSERT_TRUE(h.LoadScene(scene));
  if (scene != "PlayScene") return;
  // The check comes before each of the 20 steps, so the start-up must be over after at most 19 of
  // them.
  for (int i = 0; i < 20; ++i) {
    auto* root = quarnel::Objects::FindOfType<GameController>();
    if (root && root->initialized()) return;
    h.Step();
  }
  std::string logText;
  for (const auto& m : h.log()) logText += m.message + "\n";
  FAIL() << "the play scene did not finish its start-up\n" << logText;
}

bool RuntimeFixture::StepUntilSceneChangeEnds(int maxFrames) {
  // The routine is seen through Global entities with an Enumerator; one added by a test for
  // another purpose keeps this waiting too.
  auto& group = contexts().global->GetGroup(GlobalMatcher::Enumerator());
  h.Step();  // the request is taken up in the next frame
  for (int i = 0; i < maxFrames; ++i) {
    if (group.count() == 0) return true;
    h.Step();
  }
  // The loop's last step may have ended the routine, so the count is read once more.
  return group.count() == 0;
}

GameEntity* RuntimeFixture::RequestView(const std::string& path, quarnel::Vector3 position) {
  GameEntity* entity = contexts().game->CreateEntity();
  entity->AddLoadAsset(path, position, quarnel::Quaternion::identity(), nullptr);
  return entity;
}
