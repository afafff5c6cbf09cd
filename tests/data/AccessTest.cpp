/*
 * Checks the component accessors of the entity classes: adding, replacing, mutating and removing
 * records, flags, defaults, references and matchers. Records belong to a context, which pools
 * replaced ones for later adds, so a pointer to a record is good only until it is replaced.
 * Collectors are used to see whether a change was announced to watchers. The later tests cover
 * what is shared between contexts through concepts and how matchers select groups.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/ContextsRoot.h"
#include "data/generated/Audio/Audio.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Input/Input.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GameAiComponents.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "data/generated/components/GlobalComponents.h"

namespace {

class AccessTest : public ::testing::Test {
 protected:
  // Declared before the entity, because members are built in order of declaration and the entity
  // is created from it.
  Contexts contexts;
  GameEntity* entity = contexts.game->CreateEntity();
};

TEST_F(AccessTest, ReplaceAddsOnAnEmptySlotAndAddRefusesAFilledOne) {
  entity->ReplaceHealth(5, 10);
  ASSERT_TRUE(entity->hasHealth());
  EXPECT_FLOAT_EQ(entity->health()->value, 5);
  EXPECT_FLOAT_EQ(entity->health()->maxValue, 10);
  // Add is for empty slots only; the failed call leaves the choice of overwriting to Replace.
  // Reading or removing an empty slot throws as well.
  EXPECT_THROW(entity->AddHealth(1, 1), quarnel::ecs::AlreadyHasComponentError);
  entity->RemoveHealth();
  EXPECT_FALSE(entity->hasHealth());
  EXPECT_THROW(entity->health(), quarnel::ecs::MissingComponentError);
  EXPECT_THROW(entity->RemoveHealth(), quarnel::ecs::MissingComponentError);
}

TEST_F(AccessTest, ReplaceInstallsAnotherRecordAndPoolsTheOldOne) {
  entity->AddHealth(1, 2);
  // Kept on purpose beyond the Replace below, to recognise the same record when it comes back from
  // the pool.
  const HealthComponent* first = entity->health();
  entity->ReplaceHealth(3, 4);
  EXPECT_NE(entity->health(), first);
  // The next add of the slot, on any entity of the context, takes the pooled record and overwrites it.
  GameEntity* other = contexts.game->CreateEntity();
  other->AddHealth(7, 8);
  // The old pointer now shows another entity's health, 7 of 8. Code that holds a record across a
  // Replace would read such foreign values.
  EXPECT_EQ(other->health(), first);
  EXPECT_FLOAT_EQ(first->value, 7);
  EXPECT_FLOAT_EQ(first->maxValue, 8);
}

// Mutate replaces the record by itself: watchers see the change, the record stays where it was.
TEST_F(AccessTest, MutateEditsInPlaceAndIsSeenAsAnAddition) {
  auto collector = contexts.game->CreateCollector(GameMatcher::Health());
  entity->AddHealth(1, 2);
  // Drops the addition caused by AddHealth, so the count of 1 below can come only from the
  // mutation.
  collector->ClearCollectedEntities();
  const HealthComponent* record = entity->health();
  entity->MutateHealth([](HealthComponent& health) { health.value = 9; });
  EXPECT_EQ(collector->count(), 1);
  EXPECT_EQ(entity->health(), record);
  EXPECT_EQ(record->value, 9);
  EXPECT_EQ(record->maxValue, 2);
  GameEntity* other = contexts.game->CreateEntity();
  other->AddHealth(0, 0);
  // Had the mutation swapped records, the old one would be in the pool and this add would have
  // picked it up.
  EXPECT_NE(other->health(), record);  // nothing went to the pool
}

TEST_F(AccessTest, FlagSetterChangesOnlyOnAChangeOfState) {
  auto collector = contexts.game->CreateCollector(GameMatcher::Player());
  // Clearing a flag that is not set does nothing, not even an announcement.
  entity->isPlayer(false);
  EXPECT_FALSE(entity->isPlayer());
  entity->isPlayer(true);
  EXPECT_TRUE(entity->isPlayer());
  EXPECT_EQ(collector->count(), 1);
  collector->ClearCollectedEntities();
  entity->isPlayer(true);
  // Setting the flag again is not a change, so watchers are not woken.
  EXPECT_EQ(collector->count(), 0);
  // One record serves every entity that carries the flag.
  GameEntity* other = contexts.game->CreateEntity();
  other->isPlayer(true);
  // A flag holds no data, so one record can stand for it on both entities. Removing it from one
  // must leave the other's in place.
  EXPECT_EQ(other->GetComponent(GameComponentsLookup::Player),
            entity->GetComponent(GameComponentsLookup::Player));
  entity->isPlayer(false);
  EXPECT_FALSE(entity->isPlayer());
}

TEST_F(AccessTest, WeaponTakesPlainFieldsFirstThenItsStats) {
  // The first four arguments are plain fields: bullet speed, name, shots and scatter. The last
  // four go to the stats read through methods: damage, attack speed, crit chance and crit damage.
  entity->AddWeapon(12.5f, "Bullets/Ball", 3, 10, 20, 2, 0.25f, 1.5f);
  const WeaponComponent* w = entity->weapon();
  EXPECT_FLOAT_EQ(w->speedBullet, 12.5f);
  EXPECT_EQ(w->bulletName, "Bullets/Ball");
  EXPECT_EQ(w->countShots, 3);
  EXPECT_FLOAT_EQ(w->angleScatter, 10);
  EXPECT_FLOAT_EQ(w->Damage(), 20);
  EXPECT_FLOAT_EQ(w->SpeedAttack(), 2);
  EXPECT_FLOAT_EQ(w->CritChance(), 0.25f);
  EXPECT_FLOAT_EQ(w->CritDamage(), 1.5f);

  entity->AddMeleeWeapon(4, 1, 0.5f, 2);
  // Through the interface, the same code can change a melee weapon or a gun; here 4 is doubled to
  // 8.
  IWeapon& melee = *entity->mutableMeleeWeapon();
  melee.Damage(melee.Damage() * 2);
  EXPECT_FLOAT_EQ(entity->meleeWeapon()->Damage(), 8);
}

TEST_F(AccessTest, PropertyRecordsStoreTheirValue) {
  entity->AddPosition({1, 2, 3});
  IVectorValue& position = *entity->mutablePosition();
  position.Value({4, 5, 6});
  EXPECT_EQ(entity->position()->Value(), (quarnel::Vector3{4, 5, 6}));
  entity->AddRotation(quarnel::Quaternion(0, 1, 0, 0));
  EXPECT_EQ(entity->rotation()->Value(), quarnel::Quaternion(0, 1, 0, 0));

  GlobalEntity* profile = contexts.global->CreateEntity();
  profile->AddMoney(100);
  profile->AddPremium(3);
  // Written against the currency interface, so it works for both records: money goes from 100 to
  // 99 and premium from 3 to 2.
  auto spendOne = [](ICurrencyItem& currency) { currency.Value(currency.Value() - 1); };
  profile->MutateMoney(spendOne);
  profile->MutatePremium(spendOne);
  EXPECT_EQ(profile->money()->Value(), 99);
  EXPECT_EQ(profile->premium()->Value(), 2);
}

TEST(RecordDefaultsTest, NewRecordsHoldTheSpecifiedDefaults) {
  // These defaults differ from zero, so a record that was merely zeroed would fail here.
  EXPECT_EQ(CollectedRewardComponent().id, -1);
  EXPECT_FLOAT_EQ(TimeDeltaComponent().speed, -1.0f);
  EXPECT_FLOAT_EQ(BoosterChanceReflect().damageCoof, 1.0f);
  EXPECT_EQ(IllusionistComponent().lastState, -1);
  EXPECT_EQ(ShopComponent().purchasedFree, 5);
  EXPECT_EQ(LevelStatsComponent().upgrageLvl, 1);
  const ChildPositionComponent child;
  // The lists checked from here on exist from the start, so code can append to them without
  // creating them first. ArenaComponent's enemies, further down, start as null instead.
  ASSERT_TRUE(child.entities && child.entities->empty());
  ASSERT_TRUE(TriggerCollisionComponent().colliders);
  ASSERT_TRUE(CollisionInfoComponent().info);
  ASSERT_TRUE(WeaponRegisterBullets().bullets);
  ASSERT_TRUE(ChestProgressComponent().allElements);
  EXPECT_TRUE(WeaponsEquipComponent::Character().weapons.empty());
  // Everything else starts at zero, false or none.
  EXPECT_FALSE(ArenaComponent().enemies);
  EXPECT_EQ(GameStateComponent().state, GameStateComponent::EState::Game);
  EXPECT_FALSE(BuyComponent().onPurchase);
  EXPECT_EQ(BuyComponent().price.currency, EShopCurrency::Coins);
  EXPECT_FALSE(AnalyticsEventComponent().value.has_value());
  EXPECT_EQ(PositionComponent().Value(), quarnel::Vector3());
}

TEST_F(AccessTest, ListsPassedToAddAreStoredByReference) {
  auto ids = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
  entity->AddIdCollider(ids);
  // Added after the record was made, yet visible through it, because both hold the same list. A
  // caller that reuses its list also changes the component.
  ids->push_back(3);
  EXPECT_EQ(entity->idCollider()->value, ids);
  EXPECT_EQ(entity->idCollider()->value->size(), 3u);
}

TEST_F(AccessTest, EntityReferencesInRecordsTellADestroyedOrReusedEntity) {
  GameEntity* target = contexts.game->CreateEntity();
  entity->AddSetDamage(target, 4);
  EXPECT_EQ(entity->setDamage()->entity.get(), target);
  target->Destroy();
  // The reference notices the destruction by itself; the record is neither changed nor removed.
  EXPECT_FALSE(entity->setDamage()->entity.alive());
  GameEntity* reused = contexts.game->CreateEntity();
  ASSERT_EQ(reused, target);  // the store hands the object out again
  // The address is the same as before, so a bare pointer would wrongly name the new entity. The
  // reference also knows which life of the object it was made for and returns null.
  EXPECT_EQ(entity->setDamage()->entity.get(), nullptr);
}

// Code written once against a shared record's concept serves every entity class that holds the record.
template <IHealthEntity E>
void Wound(E* holder) {
  // The concept lets this compile for any entity class with health; below it runs on a game and a
  // total game entity.
  holder->AddHealth(3, 6);
}

template <IDestroyEntityEntity... E>
void MarkDestroyed(E*... holders) {
  (holders->isDestroyEntity(true), ...);
  // The fold joins the getters with &&, so one unset flag is enough to fail.
  EXPECT_TRUE((holders->isDestroyEntity() && ...));
}

TEST_F(AccessTest, SharedRecordsServeEveryContextThroughOneConcept) {
  TotalGameEntity* run = contexts.totalGame->CreateEntity();
  Wound(entity);
  Wound(run);
  EXPECT_EQ(entity->health()->maxValue, 6);
  EXPECT_EQ(run->health()->value, 3);
  MarkDestroyed(entity, run, contexts.ui->CreateEntity(), contexts.audio->CreateEntity(),
                contexts.input->CreateEntity(), contexts.global->CreateEntity());
  // A class that lacks the record does not satisfy its concept.
  static_assert(!IHealthEntity<UiEntity>);
  // Checked at compile time: a class that wrongly gained the record would stop the build.
  static_assert(!ISoundEntity<TotalGameEntity>);
}

TEST_F(AccessTest, MatchersAreCachedAndSelectTheirComponent) {
  // Comparing addresses shows that the second call returns the same matcher object, not an equal
  // copy.
  EXPECT_EQ(&GameMatcher::Health(), &GameMatcher::Health());
  EXPECT_EQ(GameMatcher::Health().ToString(), "AllOf(Health)");
  entity->AddHealth(1, 1);
  GameEntity* both = contexts.game->CreateEntity();
  both->AddHealth(1, 1);
  both->isPlayer(true);
  // There are now three entities: one with health, one with health and the flag, one with the
  // flag. So Health matches 2, both together 1, and either of them 3.
  contexts.game->CreateEntity()->isPlayer(true);
  EXPECT_EQ(contexts.game->GetGroup(GameMatcher::Health()).count(), 2);
  EXPECT_EQ(contexts.game->GetGroup(GameMatcher::AllOf(GameMatcher::Health(), GameMatcher::Player())).count(),
            1);
  EXPECT_EQ(contexts.game->GetGroup(GameMatcher::AnyOf(GameMatcher::Health(), GameMatcher::Player())).count(),
            3);
  // A matcher built from the index finds the same group as the cached one, so groups are shared by
  // what a matcher selects, not by which matcher object asks.
  EXPECT_EQ(&contexts.game->GetGroup(GameMatcher::AllOf(GameComponentsLookup::Health)),
            &contexts.game->GetGroup(GameMatcher::Health()));
  // Member-less components still have working matchers.
  EXPECT_EQ(contexts.game->GetGroup(GameMatcher::GameObj()).count(), 0);
  EXPECT_EQ(GameMatcher::Testttt().allOfIndices(), std::vector<int>{GameComponentsLookup::Testttt});
}

}  // namespace
