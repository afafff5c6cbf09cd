#include <nlohmann/json.hpp>

#include <memory>

#include "combat/melee/MeleeSystems.h"
#include "combat/skills/BuffSystems.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorDescription.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderComponents.h"
#include "runtime/core/IView.h"
#include "runtime/core/IdService.h"
#include "tests/anim/CharacterAnimator.h"
#include "tests/combat/CombatFixture.h"

using std::make_shared;

// The melee hero with a real animator playing the character controller, its chosen melee weapon with a
// swing trail, and the systems that hand combat state over to the animator and the trail.
class AnimatorLinkTest : public CombatFixture {
 protected:
  AnimatorLinkTest() {
    hero = Character({0, 0, 0}, "Player", 100);
    quarnel::SceneObject& body = *hero->view()->view->Go();
    animator = &body.AddComponent<quarnel::Animator>();
    auto controller = nlohmann::ordered_json::parse(quarnel::testing::kCharacterAnimator);
    controller["parameters"].push_back({{"name", "Absorb"}, {"type", 2}});
    animator->SetDescription(quarnel::AnimatorDescription::FromJson(controller, "Test/Character"));
    hero->AddAnimation(animator);
    weapon = game().CreateEntity();
    weapon->AddId(services.id->GetNextId());
    weapon->AddMeleeWeapon(10, 2, 0, 2);
    weapon->AddEntityOwner(hero->id()->value);
    trail = &body.AddComponent<quarnel::render::TrailRendererComponent>();
    trail->emitting = false;
    weapon->AddMeleeTrail(trail);
    hero->AddWeaponChoosen(weapon->id()->value);
    tree.Add(make_shared<MeleeSpeedAttack>(contexts()));
    tree.Add(make_shared<MeleeGraphSystem>(contexts()));
    tree.Add(make_shared<BuffAnimSystem>(contexts()));
  }

  GameEntity* hero = nullptr;
  GameEntity* weapon = nullptr;
  quarnel::Animator* animator = nullptr;
  quarnel::render::TrailRendererComponent* trail = nullptr;
  SystemTree tree{"Animator links"};
};

// "SpeedAttack" becomes clip speed / interval only when the weapon swings faster than the clip plays;
// otherwise the controller's value stays. A ranged weapon leaves it alone.
TEST_F(AnimatorLinkTest, SwingSpeedFollowsTheAttackInterval) {
  struct Case {
    float clipSpeed, weaponSpeedAttack;
    bool melee;
    float expected;
  };
  const Case cases[] = {
      {1.0f, 2.0f, true, 2.0f},   // interval 0.5 < 1: twice as fast
      {1.5f, 4.0f, true, 6.0f},   // interval 0.25: 1.5 / 0.25
      {0.5f, 1.0f, true, 1.0f},   // interval 1 > 0.5: untouched default
      {1.0f, 1.0f, true, 1.0f},   // equal: untouched
      {1.0f, 4.0f, false, 1.0f},  // no melee weapon
  };
  for (const Case& c : cases) {
    animator->SetFloat("SpeedAttack", 1);
    weapon->ReplaceMeleeWeapon(10, c.weaponSpeedAttack, 0, 2);
    if (!c.melee) weapon->RemoveMeleeWeapon();
    if (hero->hasAttackAnimState()) hero->RemoveAttackAnimState();
    hero->AddAttackAnimState(c.clipSpeed);
    Step(tree);
    EXPECT_FLOAT_EQ(animator->GetFloat("SpeedAttack"), c.expected)
        << c.clipSpeed << " / " << c.weaponSpeedAttack;
    if (!c.melee) weapon->AddMeleeWeapon(10, 2, 0, 2);
  }
}

// The trail emits exactly while the swing is live, and a weapon without a trail is no fault.
TEST_F(AnimatorLinkTest, TrailEmitsWhileTheSwingIsLive) {
  hero->AddMeleeAttack(std::make_shared<std::vector<int>>());
  Step(tree);
  EXPECT_TRUE(trail->emitting);
  hero->RemoveMeleeAttack();
  Step(tree);
  EXPECT_FALSE(trail->emitting);

  weapon->RemoveMeleeTrail();
  hero->AddMeleeAttack(std::make_shared<std::vector<int>>());
  Step(tree);
  EXPECT_FALSE(trail->emitting);
}

// "Absorb" is on while the character carries an absorb value, whatever the value, and goes off with it.
TEST_F(AnimatorLinkTest, AbsorbBoolFollowsTheAbsorbBuff) {
  hero->AddBuffAbsorb(0.3f);
  Step(tree);
  EXPECT_TRUE(animator->GetBool("Absorb"));
  hero->ReplaceBuffAbsorb(0.6f);
  Step(tree);
  EXPECT_TRUE(animator->GetBool("Absorb"));
  hero->RemoveBuffAbsorb();
  Step(tree);
  EXPECT_FALSE(animator->GetBool("Absorb"));
}
