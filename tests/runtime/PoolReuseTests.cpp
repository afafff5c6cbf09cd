// Which object the pool hands out again, across every way an object becomes free or goes away.
#include <gtest/gtest.h>

#include <vector>

#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/engine/Objects.h"
#include "runtime/services/PoolService.h"
#include "runtime/view/EngineView.h"
#include "tests/runtime/RuntimeFixture.h"
#include "tests/support/AllocationCount.h"

using quarnel::Quaternion;
using quarnel::SceneObject;

class PoolReuseTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    h.WriteContent("Test/NoView.json", R"({"kind": "template", "root": {"name": "Plain"}})");
    ASSERT_TRUE(h.LoadScene("EmptyScene"));
    pool.InitPool();
  }
  SceneObject* Take(const std::string& path = "Test/Plain") {
    return &pool.GetObject(path, {}, Quaternion::identity());
  }
  std::vector<SceneObject*> TakeMany(int count, const std::string& path = "Test/Plain") {
    std::vector<SceneObject*> objects;
    for (int i = 0; i < count; ++i) objects.push_back(Take(path));
    return objects;
  }
  std::size_t Count(const std::string& path) { return contexts().game->pool()->poolObjs->at(path)->size(); }
  // Binds `object` to a new entity, as the view service does.
  GameEntity* Bind(SceneObject& object) {
    GameEntity* entity = contexts().game->CreateEntity();
    entity->AddId(nextId++);
    object.GetComponent<EngineView>()->InitView(contexts(), handBound, entity, "Test/Plain");
    return entity;
  }

  PoolService pool{Contexts::sharedInstance(), h.engine()};
  int nextId = 100;
};

TEST_F(PoolReuseTest, FreedObjectsComeBackInListOrderWhateverOrderTheyWereFreedIn) {
  for (const char* path : {"Test/Plain", "Test/NoView"}) {
    SCOPED_TRACE(path);
    const auto o = TakeMany(5, path);
    o[3]->SetActive(false);
    o[0]->SetActive(false);
    o[4]->SetActive(false);
    EXPECT_EQ(Take(path), o[0]);
    EXPECT_EQ(Take(path), o[3]);
    o[1]->SetActive(false);  // freed between two requests of the same frame
    EXPECT_EQ(Take(path), o[1]);
    EXPECT_EQ(Take(path), o[4]);
    SceneObject* fresh = Take(path);
    for (SceneObject* old : o) EXPECT_NE(fresh, old) << "every object is in use: a copy is made";
    EXPECT_EQ(Count(path), 6u);
  }
}

TEST_F(PoolReuseTest, AnObjectFreedRetakenAndFreedAgainIsHandedOutOnceEachTime) {
  const auto o = TakeMany(3);
  for (int round = 0; round < 3; ++round) {
    o[1]->SetActive(false);
    o[1]->SetActive(true);  // switched on again by its owner: in use, not free
    SceneObject* other = Take();
    EXPECT_NE(other, o[1]);
    o[1]->SetActive(false);
    EXPECT_EQ(Take(), o[1]);
    EXPECT_TRUE(o[1]->activeSelf());
    other->SetActive(false);
  }
  EXPECT_EQ(Count("Test/Plain"), 4u) << "one copy, reused every round";
}

TEST_F(PoolReuseTest, AnObjectSwitchedOffWhileHeldBecomesFreeWhenItsEntityGoes) {
  enum class Release { FullDestroy, EntityDestroyed };
  for (Release release : {Release::FullDestroy, Release::EntityDestroyed}) {
    pool.InitPool();
    const auto o = TakeMany(2);
    GameEntity* holder = Bind(*o[0]);
    o[0]->SetActive(false);  // culled: switched off, still held
    SceneObject* other = Take();
    EXPECT_NE(other, o[0]);
    other->SetActive(true);
    if (release == Release::FullDestroy)
      holder->isFullDestroy(true);
    else
      holder->Destroy();
    // No switch-off is reported this time: the pool still finds it, and before any later object.
    o[1]->SetActive(false);
    EXPECT_EQ(Take(), o[0]);
    EXPECT_EQ(Take(), o[1]);
  }
}

TEST_F(PoolReuseTest, AnObjectSwitchedOffUnderAnInactiveParentIsFound) {
  const auto o = TakeMany(2);
  SceneObject& shelf = quarnel::Objects::Create("Shelf");
  shelf.SetActive(false);
  o[0]->transform().SetParent(&shelf.transform(), true);  // leaves the active hierarchy while still on
  EXPECT_NE(Take(), o[0]) << "on: in use";
  o[0]->SetActive(false);  // no further switch-off callback comes now
  EXPECT_EQ(Take(), o[0]);
}

TEST_F(PoolReuseTest, AnObjectDestroyedByTheEngineWhileFreeIsNeverHandedOut) {
  const auto o = TakeMany(3);
  o[0]->SetActive(false);
  o[2]->SetActive(false);
  quarnel::Objects::Destroy(*o[0]);
  EXPECT_EQ(Take(), o[2]) << "still there until the frame ends, yet not handed out";
  h.Step();  // now it is gone
  o[1]->SetActive(false);
  EXPECT_EQ(Take(), o[1]);
  SceneObject* fresh = Take();
  EXPECT_NE(fresh, o[1]);
  EXPECT_NE(fresh, o[2]);
  fresh->SetActive(false);
  EXPECT_EQ(Take(), fresh);
}

TEST_F(PoolReuseTest, ASceneUnloadLeavesNoListOfTheOldScene) {
  const auto o = TakeMany(3);
  o[1]->SetActive(false);
  ASSERT_TRUE(h.LoadScene("EmptyScene"));  // the old objects go with their scene
  contexts().Reset();
  pool.InitPool();
  SceneObject* fresh = Take();
  EXPECT_TRUE(fresh->activeSelf());
  EXPECT_EQ(Count("Test/Plain"), 1u);
  fresh->SetActive(false);
  EXPECT_EQ(Take(), fresh);
}

// Objects bound to entities that then go, freed and taken again, round after round, as bullets and sparks
// are: once a few rounds with half of them are over, freeing and taking all of them at once allocates
// nothing.
TEST_F(PoolReuseTest, WarmObjectsFreedAndTakenAgainCostNoAllocation) {
  constexpr int kObjects = 12;
  const auto objects = TakeMany(kObjects);
  std::uint64_t allocations = 0;
  const auto round = [&](int count) {
    for (int i = 0; i < count; ++i) Bind(*objects[i])->Destroy();
    const std::uint64_t before = quarnel::testing::AllocationCount();
    for (int i = count - 1; i >= 0; --i) objects[i]->SetActive(false);
    for (int i = 0; i < count; ++i) EXPECT_EQ(Take(), objects[i]);
    allocations += quarnel::testing::AllocationCount() - before;
  };
  for (int warm = 0; warm < 3; ++warm) round(kObjects / 2);  // the other half stays in use
  allocations = 0;
  for (int measured = 0; measured < 20; ++measured) round(kObjects);
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(Count("Test/Plain"), static_cast<std::size_t>(kObjects));
}

// A view bound to a new entity is off the destroy listener list of its last one, even while that list lives
// on (in a pooled record, or held elsewhere): the old entity's end never reaches it.
TEST_F(PoolReuseTest, AViewBoundAgainLeavesItsLastEntitysListenerList) {
  SceneObject* object = Take();
  auto* view = object->GetComponent<EngineView>();
  GameEntity* first = Bind(*object);
  const auto list = first->gameDestroyEntityListener()->value;
  ASSERT_EQ(list->size(), 1u);
  first->Destroy();
  object->SetActive(false);
  ASSERT_EQ(Take(), object);
  GameEntity* second = Bind(*object);
  EXPECT_TRUE(list->empty());
  ASSERT_TRUE(second->hasGameDestroyEntityListener());
  EXPECT_EQ(second->gameDestroyEntityListener()->value->front(), view);
}

// Objects got ready ahead for a path (a weapon's bullets and effects) are bound for the first time in play,
// with a path longer than a string keeps inline: each already has room for it, so binding copies into room.
TEST_F(PoolReuseTest, ObjectsReadiedAheadHaveRoomForTheirPathBeforeTheirFirstBinding) {
  const std::string path = "Test/Effects/MuzzleFlashReadiedAhead";
  h.WriteContent(path + ".json", ViewTemplate("[]"));
  pool.AddObjects(path, 4);
  ASSERT_EQ(Count(path), 4u);
  for (SceneObject* object : *contexts().game->pool()->poolObjs->at(path)) {
    const auto* view = object->GetComponent<EngineView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->AssetPath().empty()) << "not bound yet";
    EXPECT_GE(view->AssetPath().capacity(), path.size());
  }
}
