#include <limits>
#include <memory>

#include "combat/skills/BuffSystems.h"
#include "combat/skills/SkillSystems.h"
#include "combat/skills/Skills.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Input/Input.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/engine/SceneObject.h"
#include "runtime/core/IView.h"
#include "runtime/core/SceneInterfaces.h"
#include "tests/combat/CombatFixture.h"

using std::make_shared;

namespace {
// A skill visual that only remembers its switch.
class Switch final : public IActive {
 public:
  bool Active() const override { return on; }
  void Active(bool value) override { on = value; }
  bool on = false;
};
}  // namespace

// The player with a chosen weapon, and the skill and buff systems in their features' order.
class SkillTest : public CombatFixture {
 protected:
  SkillTest() {
    player = Character({0, 0, 0}, "Player", 100);
    player->isPlayer(true);
    player->AddSkillCooldown(10, 10);
    weapon = game().CreateEntity();
    weapon->AddId(services.id->GetNextId());
    weapon->AddWeapon(20, "Bullets/PlayerBullet", 1, 0, 10, 4, 0, 2);
    player->AddWeaponChoosen(weapon->id()->value);
    rage = &player->view()->view->Go()->AddComponent<Switch>();
    player->AddRageGo(rage);
    skill.Add(make_shared<SkillCooldownSystem>(contexts()));
    skill.Add(make_shared<SkillCheckSystem>(contexts()));
    skill.Add(make_shared<UseSkillSystem>(contexts()));
    skill.Add(make_shared<RageVisualSystem>(contexts()));
    skill.Add(make_shared<SkillExplosionSystem>(contexts()));
    skill.Add(make_shared<UltiAddElectricSystem>(contexts(), services));
    skill.Add(make_shared<AttackSpeedBuff>(contexts()));
    skill.Add(make_shared<BuffAbsorbSystem>(contexts()));
    skill.Add(make_shared<BuffReflectSystem>(contexts()));
  }

  void Hero(int index) { contexts().global->ReplaceChoosenHero(index); }
  void Press() {
    contexts().input->isUltimateInput(true);
    Step(skill);
    contexts().input->isUltimateInput(false);
  }
  std::vector<GameEntity*> Buffs() {
    std::vector<GameEntity*> buffs;
    return game().GetGroup(GameMatcher::Buff()).GetEntities(buffs);
  }
  void End(GameEntity* buff) {
    buff->isDestroyEntity(true);
    Step(skill);
    buff->Destroy();
  }

  GameEntity* player = nullptr;
  GameEntity* weapon = nullptr;
  Switch* rage = nullptr;
  SystemTree skill{"Player"};
};

// The charge grows by game time until full, may pass the recharge time by part of a frame, and a press
// spends only a full charge.
TEST_F(SkillTest, ChargeAndPress) {
  Hero(5);  // no skill of its own: the charge is spent with no effect
  player->ReplaceSkillCooldown(10, 9.99f);
  SetFrameDelta(0.02f);
  Step(skill);
  EXPECT_NEAR(player->skillCooldown()->currentCooldown, 10.01f, 1e-4f);
  Step(skill);
  EXPECT_NEAR(player->skillCooldown()->currentCooldown, 10.01f, 1e-4f);

  Press();
  EXPECT_FLOAT_EQ(player->skillCooldown()->currentCooldown, 0);
  EXPECT_FALSE(player->isUseSkill());  // one pass only
  EXPECT_TRUE(Buffs().empty());
  Press();  // about 0 charged: ignored and not remembered
  EXPECT_NEAR(player->skillCooldown()->currentCooldown, 0.02f, 1e-4f);
  SetFrameDelta(0);
  player->ReplaceSkillCooldown(10, 10);
  Step(skill);
  EXPECT_FALSE(player->isUseSkill());
}

// Hero 0: attack speed 4 → 6 for the buff, exactly 4 again after it, the skill visual and the shake with it.
// The end is taken away once, even when the buff is gone without its mark.
TEST_F(SkillTest, AttackSpeedBuffIsTakenAwayExactlyOnce) {
  Hero(0);
  Press();
  auto buffs = Buffs();
  ASSERT_EQ(buffs.size(), 1u);
  EXPECT_FLOAT_EQ(buffs[0]->lifeTime()->time, 5);
  EXPECT_FLOAT_EQ(buffs[0]->shake()->magnitude, 0.5f);
  EXPECT_FLOAT_EQ(weapon->weapon()->SpeedAttack(), 6);
  EXPECT_TRUE(rage->on);
  Step(skill);
  EXPECT_FLOAT_EQ(weapon->weapon()->SpeedAttack(), 6);
  End(buffs[0]);
  EXPECT_FLOAT_EQ(weapon->weapon()->SpeedAttack(), 4);
  EXPECT_FALSE(rage->on);

  player->ReplaceSkillCooldown(10, 10);
  Press();
  Buffs()[0]->Destroy();  // a destroy that never marked it
  Step(skill);
  Step(skill);
  EXPECT_FLOAT_EQ(weapon->weapon()->SpeedAttack(), 4);
}

// Hero 1: overlapping absorb buffs add up and the component goes with the last; reflect is shared with a
// booster, whose factor stays; the lightning aura lives while any absorb buff does.
TEST_F(SkillTest, AbsorbReflectAndAuraFollowTheLivingBuffs) {
  Hero(1);
  weapon->RemoveWeapon();
  weapon->AddMeleeWeapon(30, 1.5f, 0, 2);
  weapon->AddRadiusUlti(4, 0.5f);
  player->AddBoosterChanceReflect(0.1f, 2);  // a reflect booster

  Press();
  GameEntity* first = Buffs()[0];
  EXPECT_FLOAT_EQ(first->lifeTime()->time, 6);
  EXPECT_FLOAT_EQ(player->buffAbsorb()->buffAbsorb, 0.3f);
  EXPECT_NEAR(player->boosterChanceReflect()->value, 0.75f, 1e-5f);
  EXPECT_FLOAT_EQ(player->boosterChanceReflect()->damageCoof, 2);
  Step(skill);  // the aura follows the absorb component a pass later
  ASSERT_TRUE(player->hasRadiusDamage());
  EXPECT_FLOAT_EQ(player->radiusDamage()->radius, 4);
  EXPECT_EQ(player->radiusDamage()->damage, 15);
  EXPECT_EQ(player->radiusDamage()->layer, 1 << Layer("Enemy"));

  player->ReplaceSkillCooldown(10, 10);
  Press();
  EXPECT_NEAR(player->buffAbsorb()->buffAbsorb, 0.6f, 1e-5f);
  End(first);
  EXPECT_NEAR(player->buffAbsorb()->buffAbsorb, 0.3f, 1e-5f);
  EXPECT_NEAR(player->boosterChanceReflect()->value, 0.75f, 1e-5f);
  Step(skill);
  EXPECT_TRUE(player->hasRadiusDamage());
  End(Buffs()[0]);
  EXPECT_FALSE(player->hasBuffAbsorb());
  EXPECT_NEAR(player->boosterChanceReflect()->value, 0.1f, 1e-5f);
  EXPECT_FLOAT_EQ(player->boosterChanceReflect()->damageCoof, 2);
  Step(skill);
  EXPECT_FALSE(player->hasRadiusDamage());

  player->RemoveBoosterChanceReflect();  // without a booster the buff's own factor, then nothing
  player->ReplaceSkillCooldown(10, 10);
  Press();
  EXPECT_NEAR(player->boosterChanceReflect()->value, 0.65f, 1e-5f);
  EXPECT_FLOAT_EQ(player->boosterChanceReflect()->damageCoof, 5);
  End(Buffs()[0]);
  EXPECT_FALSE(player->hasBoosterChanceReflect());
}

// A melee damage past the int range or NaN gives an aura of the saturated or zero amount.
TEST_F(SkillTest, AuraDamageSaturates) {
  Hero(1);
  weapon->RemoveWeapon();
  weapon->AddMeleeWeapon(30, 1.5f, 0, 2);
  weapon->AddRadiusUlti(4, 0.5f);
  struct Case {
    float damage;
    int aura;
  };
  for (const Case c :
       {Case{1e20f, std::numeric_limits<int>::max()}, {std::numeric_limits<float>::quiet_NaN(), 0}}) {
    weapon->ReplaceMeleeWeapon(c.damage, 1.5f, 0, 2);
    player->ReplaceSkillCooldown(10, 10);
    Press();
    Step(skill);
    ASSERT_TRUE(player->hasRadiusDamage());
    EXPECT_EQ(player->radiusDamage()->damage, c.aura) << c.damage;
    End(Buffs()[0]);
    Step(skill);
  }
}

// With explosion boosters each use blasts: E 16 at level 2 gives 20.8 within 3, sparing the user's layer.
TEST_F(SkillTest, ExplosionBoosterBlastsOnEveryUse) {
  Hero(5);
  contexts().global->ReplaceLevel(2, 0);
  player->AddBoosterExplosion(16);
  Press();
  std::vector<GameEntity*> blasts;
  game().GetGroup(GameMatcher::DamageArea()).GetEntities(blasts);
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_NEAR(blasts[0]->damageArea()->damage, 20.8f, 1e-4f);
  EXPECT_FLOAT_EQ(blasts[0]->damageArea()->radiusDamage, 3);
  EXPECT_FLOAT_EQ(blasts[0]->collider()->radius, 3);
  EXPECT_EQ(blasts[0]->collider()->layerMask & (1 << Layer("Player")), 0);
  EXPECT_NE(blasts[0]->collider()->layerMask & (1 << Layer("Enemy")), 0);
  EXPECT_EQ(blasts[0]->loadAsset()->asset, "Effects/Explosion");
}

// The revive's immunity: one 3 s buff with the immunity flag.
TEST_F(SkillTest, ImmunityBuffLastsThreeSeconds) {
  Skills::ImmunDamage(player, contexts());
  auto buffs = Buffs();
  ASSERT_EQ(buffs.size(), 1u);
  EXPECT_TRUE(buffs[0]->isBuffImmun());
  EXPECT_EQ(buffs[0]->buff()->to, player->id()->value);
  EXPECT_FLOAT_EQ(buffs[0]->lifeTime()->time, 3);
  EXPECT_FLOAT_EQ(buffs[0]->time()->value, 0);
}
