/*
 * Drives the systems that turn a character's saved or registered weapon into a weapon entity, and
 * the one that places the target mark. The fixture puts the configs into the services and adds
 * four systems to one tree. A test then prepares entities, calls Step, and reads what came out.
 * Holder and weapon are tied by ids both ways: weaponChoosen on the holder and entityOwner on the
 * weapon. New weapons also lead to PoolObj requests, which name the objects to prepare. The lock
 * test uses a tree of its own.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "combat/config/CombatConfig.h"
#include "combat/config/SCRPlayer.h"
#include "combat/config/SCRWeapons.h"
#include "combat/player/PlayerSystems.h"
#include "combat/weapon/WeaponCreationSystems.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/core/IView.h"
#include "tests/combat/CombatFixture.h"

using quarnel::Vector3;
using std::make_shared;

namespace {

// The weapons are handed down in the services only: the current catalogue has none, so a read of it fails.
class WeaponCreationTest : public CombatFixture {
 protected:
  WeaponCreationTest() {
    // The weapon with id 1 lists this blueprint by name, so its components, here SplitBullet with
    // one charge, end up on the created weapon entity.
    h.WriteContent("Blueprints/WeaponSplit.json",
                   R"({"Name": "WeaponSplit", "Context": "Game", "Components": {"SplitBullet": {"charges": 1,
                       "timer": 0.3, "angle": 20.0}}})");
    // There are two packs, and hero 0, chosen below, uses the first. Ids 0 and 1 belong to that
    // pack; id 100 sits in the second, which lets a test ask for a weapon that exists but not for
    // this hero.
    weapons = SCRWeapons::Parse(R"({"kind": "config", "type": "SCRWeapons", "fields": {"_weapons": [
        {"weapons": [{"kind": "shoot", "id": 0, "avgDamage": 10, "fireRate": 4, "objPath": "Pistol", "speedBullet": 25},
                     {"kind": "shoot", "id": 1, "avgDamage": 10, "fireRate": 2, "objPath": "Splitter",
                      "speedBullet": 20, "blueprints": ["WeaponSplit"], "shootSound": ["Shot"]}]},
        {"weapons": [{"kind": "melee", "id": 100, "type": 1, "objPath": "Sword"}]}]}})",
                                "Configs/CNFWeapons");
    players = SCRPlayer::Parse(R"({"kind": "config", "type": "SCRPlayer", "fields": {"players": [
        {"playerGo": "A", "health": 100}, {"playerGo": "B", "health": 140}]}})",
                               "Configs/CNFPlayers");
    services.content = std::make_shared<ContentCatalogue>();
    services.content->Put(weapons);
    services.content->Put(players);
    InstallCombatCatalogues(*services.content, *contexts().global);
    contexts().global->SetChoosenHero(0);
    // The 0.5 is the share added to damage, so 10 becomes 15. The 0.25 raises the rate of fire, so
    // 2 becomes 2.5.
    contexts().global->SetLevelStats(0.5, 0, 0, 0, 0, 0.25, 1, 0);
    // All four systems share one tree, so a single Step takes a hero from the saved record to a
    // finished weapon with its bullets requested.
    pass.Add(make_shared<PlayerWeaponSystem>(contexts(), services));
    pass.Add(make_shared<RegisterWeaponsSystem>(contexts(), services));
    pass.Add(make_shared<WeaponPreRegisterBullets>(contexts(), services));
    pass.Add(make_shared<WeaponShootDir>(contexts()));
  }

  // Saves one hero with one weapon. The hero sits at index 0 to match SetChoosenHero(0), and
  // equiped is an index into the weapon list, not a weapon id: it stays 0 while the record's id is
  // 1, 77 or 100. Replace rather than Add lets a loop call this again.
  void Equip(int weaponId, int level) {
    auto hero = std::make_shared<WeaponsEquipComponent::Character>();
    SaveControllerRecords::WeaponObj record;
    record.id = weaponId;
    record.level = level;
    hero->weapons.AddUnique(record);
    hero->equiped = 0;
    auto chars = std::make_shared<std::vector<std::shared_ptr<WeaponsEquipComponent::Character>>>();
    chars->push_back(hero);
    contexts().global->ReplaceWeaponsEquip(chars);
  }
  // A new hand object is made on each call and kept in the field, so expectations about parent and
  // position refer to the latest hero only.
  GameEntity* Hero() {
    GameEntity* p = Character({0, 0, 0}, "Player", 100);
    p->isPlayer(true);
    hand = &quarnel::Objects::Create("Hand").transform();
    hand->SetPosition({0.4f, 1, 0.3f});
    p->AddCharacter(nullptr, 5, nullptr, 500, 0, 0);
    p->AddWeaponHolder(hand);
    return p;
  }
  // The holder stores the weapon's id, not a pointer, so this works only after a Step has created
  // the weapon. Callers check the result for null before using it.
  GameEntity* Weapon(GameEntity* owner) {
    return ContextsExtensions::GetEntityWithId(&game(), owner->weaponChoosen()->choosenWeapon);
  }

  std::shared_ptr<SCRWeapons> weapons;
  std::shared_ptr<SCRPlayer> players;
  SystemTree pass{"pass"};
  quarnel::Transform* hand = nullptr;
};

}  // namespace

TEST_F(WeaponCreationTest, ThePlayersWeaponFromTheEquippedRecord) {
  Equip(1, 2);
  GameEntity* hero = Hero();
  Step(pass);
  ASSERT_TRUE(hero->hasWeaponChoosen());
  GameEntity* w = Weapon(hero);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->entityOwner()->owner, hero->id()->value);
  EXPECT_FLOAT_EQ(w->weapon()->Damage(), 14 + 14 * 0.5f);  // 10 at level 2, then the bonus
  // The configured fireRate of 2 plus a quarter of it.
  EXPECT_FLOAT_EQ(w->weapon()->SpeedAttack(), 2.5f);
  // The asset path is objPath behind the "Weapons/" folder.
  EXPECT_EQ(w->loadAsset()->asset, "Weapons/Splitter");
  EXPECT_EQ(w->loadAsset()->parent, hand);
  EXPECT_EQ(w->loadAsset()->position, (Vector3{0.4f, 1, 0.3f}));
  EXPECT_TRUE(w->isSelfSyncPos());
  ASSERT_TRUE(w->hasSplitBullet());  // from the blueprint
  EXPECT_EQ(w->splitBullet()->charges, 1);
  // This comes from the shootSound list in the config entry.
  ASSERT_TRUE(w->hasSoundShot());
  // The pool is filled with the weapon's bullets in the same pass.
  std::vector<GameEntity*> pools;
  game().GetGroup(GameMatcher::PoolObj()).GetEntities(pools);
  ASSERT_EQ(pools.size(), 1u);
  EXPECT_EQ(pools[0]->poolObj()->obj, "TestBullet");
  // The count is 15 per name and does not follow the weapon's own numbers; the next test expects
  // 15 for a weapon with a single shot too.
  EXPECT_EQ(pools[0]->poolObj()->count, 15);
}

// The effect a bullet leaves where it hits is made ready with the bullet: the bullet template names it.
TEST_F(WeaponCreationTest, ThePoolIsFilledWithTheBulletsHitEffect) {
  struct Case {
    const char* bullet;
    const char* content;  // the bullet's template file; none for no file
    // Written in sorted order, because the names found are sorted before they are compared.
    std::vector<std::string> prefilled;
  };
  const Case cases[] = {
      {"Bullets/WithHit",
       R"({"kind": "template", "root": {"name": "WithHit", "components": [{"type": "EngineView"},
           {"type": "BulletGenerComposer", "fields": {"hit": "Effects/Spark"}}]}})",
       {"Bullets/WithHit", "Effects/Spark"}},
      {"Bullets/WithoutHit",
       R"({"kind": "template", "root": {"name": "WithoutHit", "components": [{"type": "EngineView"}]}})",
       {"Bullets/WithoutHit"}},
      {"Bullets/Missing", nullptr, {"Bullets/Missing"}},
  };
  // Forgets what the reactive systems collected during setup, so that the first case starts from
  // its own weapon alone.
  pass.ClearReactiveSystems();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bullet);
    if (c.content) h.WriteContent(std::string(c.bullet) + ".json", c.content);
    std::vector<GameEntity*> pools;
    // Requests of the previous case would otherwise count towards this one. The loop walks the
    // copied list, since destroying an entity takes it out of the group. The earlier weapons are
    // not removed here, so the expected lists also show that they are not requested again.
    for (GameEntity* request : game().GetGroup(GameMatcher::PoolObj()).GetEntities(pools)) request->Destroy();
    // Bullet speed 20, the bullet's name, one shot, no scatter, then damage 10, attack speed 1,
    // crit chance 0 and crit damage 1. The weapon has no owner, so pool filling must not depend on
    // one.
    game().CreateEntity()->AddWeapon(20, c.bullet, 1, 0, 10, 1, 0, 1);
    Step(pass);
    std::vector<std::string> prefilled;
    for (GameEntity* request : game().GetGroup(GameMatcher::PoolObj()).GetEntities(pools)) {
      prefilled.push_back(request->poolObj()->obj);
      EXPECT_EQ(request->poolObj()->count, 15);
    }
    // Sorting keeps the check independent of the order in which the group returns its entities.
    std::sort(prefilled.begin(), prefilled.end());
    EXPECT_EQ(prefilled, c.prefilled);
  }
}

// A save naming a weapon the catalogue no longer has falls back to the pack's first weapon, logged.
TEST_F(WeaponCreationTest, AnUnknownSavedWeaponFallsBackToThePacksFirst) {
  for (int id : {77, 100}) {  // gone, and another hero's
    // Both calls are needed between the ids: pending changes are dropped, then the entities of the
    // last round go, so its hero cannot take part again.
    pass.ClearReactiveSystems();
    game().Reset();
    Equip(id, 3);
    GameEntity* hero = Hero();
    // Without this the warning from id 77 would satisfy the check for id 100.
    h.ClearLog();
    Step(pass);
    GameEntity* w = Weapon(hero);
    ASSERT_NE(w, nullptr) << id;
    EXPECT_EQ(w->loadAsset()->asset, "Weapons/Pistol") << id;
    // 10 + 10 * 0.5 = 15. The saved level 3 is dropped together with the unknown id; had it been
    // kept, the damage would be higher, as level 2 already gives 14 before the bonus.
    EXPECT_FLOAT_EQ(w->weapon()->Damage(), 15) << id;  // level 0 with the bonus
    EXPECT_TRUE(h.Logged(quarnel::LogType::Warning, "the pack's first weapon is used")) << id;
  }
}

TEST_F(WeaponCreationTest, AnEnemyGunAndTheAimOfTheHoldersFacing) {
  GameEntity* enemy = Character({2, 0, 2}, "Enemy", 10, true);
  quarnel::SceneObject& muzzle = quarnel::Objects::Create("Muzzle");
  // An enemy takes this route instead of a saved record: the object and its shoot point are handed
  // over directly, and no Equip call is made.
  enemy->AddRegisteCustomWeapon(&muzzle, &muzzle.transform());
  Step(pass);
  GameEntity* w = Weapon(enemy);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->entityOwner()->owner, enemy->id()->value);
  EXPECT_FLOAT_EQ(w->weaponCooldown()->currentCooldown, 0);
  EXPECT_EQ(w->weaponShootPoint()->shootPoint, &muzzle.transform());
  // The bullet leaves from the muzzle, but the direction is read from the enemy's own view object.
  EXPECT_EQ(w->weaponShootPoint()->look, &enemy->view()->view->Go()->transform());

  // A gun model's muzzle names itself as the aim; WeaponShootDir turns it to the holder's object.
  GameEntity* gun = game().CreateEntity();
  gun->AddEntityOwner(enemy->id()->value);
  // Shoot point and aim start out as the same transform. The owner id set above is what leads the
  // system to the holder.
  gun->AddWeaponShootPoint(&muzzle.transform(), &muzzle.transform());
  Step(pass);
  EXPECT_EQ(gun->weaponShootPoint()->look, &enemy->view()->view->Go()->transform());
}

TEST_F(WeaponCreationTest, TheLockMarkFollowsTheTarget) {
  SystemTree lock("Player");
  auto system = make_shared<LockTargetSystem>(contexts(), services);
  lock.Add(system);
  // The mark entity is made here, before there is a hero or a target, and starts out disabled. The
  // same entity is reused for the whole test.
  lock.Initialize();
  std::vector<GameEntity*> marks;
  game().GetGroup(GameMatcher::LockTarget()).GetEntities(marks);
  ASSERT_EQ(marks.size(), 1u);
  GameEntity* mark = marks[0];
  EXPECT_TRUE(mark->isDisable());
  EXPECT_EQ(mark->loadAsset()->asset, "GUI/LockTarget");

  GameEntity* hero = Hero();
  // -1 stands for no target; other values are entity ids.
  hero->AddCharacterTarget(-1);
  GameEntity* a = Character({3, 0, 0}, "Enemy", 10, true);
  GameEntity* b = Character({6, 0, 0}, "Enemy", 10, true);
  // An empty renderer list is enough for the enemies to be accepted as targets.
  for (GameEntity* e : {a, b})
    e->AddRenderer(std::make_shared<std::vector<quarnel::render::MeshRenderer*>>());
  hero->ReplaceCharacterTarget(a->id()->value);
  Step(lock);
  EXPECT_FALSE(mark->isDisable());
  EXPECT_TRUE(a->isLockTarget());
  EXPECT_EQ(mark->followObj()->followObj.get(), a);
  // Switching straight from one enemy to another must clear the old flag as well as set the new
  // one, or two enemies would count as locked.
  hero->ReplaceCharacterTarget(b->id()->value);
  Step(lock);
  EXPECT_FALSE(a->isLockTarget());
  EXPECT_TRUE(b->isLockTarget());
  EXPECT_EQ(mark->followObj()->followObj.get(), b);
  // Losing the target disables the mark without destroying it and takes the flag off the last
  // enemy.
  hero->ReplaceCharacterTarget(-1);
  Step(lock);
  EXPECT_TRUE(mark->isDisable());
  EXPECT_FALSE(b->isLockTarget());
}
