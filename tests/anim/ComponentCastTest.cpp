#include <gtest/gtest.h>

#include "platform/anim/AnimatorReceivers.h"
#include "platform/anim/ComponentCast.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::testing {
namespace {

// Fields before the interfaces, so that each interface sits at an offset of its own in each class.
class Mover : public Behaviour, public RootMotionReceiver {
 public:
  double padding[3] = {};
  void OnAnimatorMove(Animator&, Vector3, Quaternion, float) override {}
};
class Listener : public Behaviour, public AnimationEventReceiver, public RootMotionReceiver {
 public:
  void OnAnimationEvent(Animator&, const AnimationEvent&) override {}
  void OnAnimatorMove(Animator&, Vector3, Quaternion, float) override {}
};
class BigListener : public Listener {
 public:
  int more[5] = {};
};
class Plain : public Component {};

// Asked twice over objects of the same types, the first answers made by dynamic_cast and the second by the
// kept offsets: both must be the cast's own answer for that very object.
TEST(ComponentAs, GivesTheCastsAnswerForEveryObjectOfEveryType) {
  EngineHarness h;
  SceneObject& first = Objects::Create("first");
  SceneObject& second = Objects::Create("second");
  for (SceneObject* o : {&first, &second}) {
    o->AddComponent<Mover>();
    o->AddComponent<Listener>();
    o->AddComponent<BigListener>();
    o->AddComponent<Plain>();
  }
  for (int pass = 0; pass < 2; ++pass)
    for (SceneObject* o : {&first, &second})
      for (const auto& c : o->components()) {
        SCOPED_TRACE(typeid(*c).name());
        EXPECT_EQ(ComponentAs<RootMotionReceiver>(*c), dynamic_cast<RootMotionReceiver*>(c.get()));
        EXPECT_EQ(ComponentAs<AnimationEventReceiver>(*c), dynamic_cast<AnimationEventReceiver*>(c.get()));
        EXPECT_EQ(ComponentAs<Behaviour>(*c), dynamic_cast<Behaviour*>(c.get()));
      }
}

}  // namespace
}  // namespace quarnel::testing
