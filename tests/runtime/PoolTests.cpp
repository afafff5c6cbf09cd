// The object pool and the id counter.
#include <gtest/gtest.h>

#include <functional>

#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/core/Error.h"
#include "platform/engine/Objects.h"
#include "runtime/core/IdService.h"
#include "runtime/services/PoolService.h"
#include "runtime/view/EngineView.h"
#include "tests/runtime/RuntimeFixture.h"

using quarnel::Quaternion;
using quarnel::SceneObject;
using quarnel::Vector3;

// Exercises the pool that keeps one list of objects per path and one holder of that name under
// __Pool. An object becomes free by being switched off, with no call to the pool, unless a live
// entity still holds its view; a request takes a free object or makes a copy. The tests therefore
// take an object, switch it off or bind it, take again and compare addresses. Each pool test
// starts in an empty scene with InitPool() run before any request. The id counter is checked last.
class PoolTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    h.WriteContent("Test/Off.json", ViewTemplate("[]", false));
    ASSERT_TRUE(h.LoadScene("EmptyScene"));
    pool.InitPool();
  }
  // Null when either the root or the holder is missing, so tests check it before they read through
  // it.
  SceneObject* Holder(const std::string& path) {
    SceneObject* root = quarnel::Objects::Find("__Pool");
    if (!root) return nullptr;
    for (std::size_t i = 0; i < root->childCount(); ++i)
      if (root->child(i).name() == path) return &root->child(i);
    return nullptr;
  }
  // Counts objects in use and free ones alike. The path must already have a list, as at() makes
  // none.
  std::size_t Count(const std::string& path) { return contexts().game->pool()->poolObjs->at(path)->size(); }

  PoolService pool{Contexts::sharedInstance(), h.engine()};
};

TEST_F(PoolTest, ObjectsAreReusedOnceSwitchedOff) {
  SceneObject& first = pool.GetObject("Test/Plain", {1, 0, 0}, Quaternion::identity());
  ASSERT_NE(Holder("Test/Plain"), nullptr);
  EXPECT_EQ(first.parent(), Holder("Test/Plain"));
  EXPECT_TRUE(first.activeSelf());
  SceneObject& second = pool.GetObject("Test/Plain", {2, 0, 0}, Quaternion::identity());
  EXPECT_NE(&second, &first);
  EXPECT_EQ(second.transform().position(), (Vector3{2, 0, 0}));
  first.SetActive(false);
  const auto turned = Quaternion::Euler(0, 90, 0);
  SceneObject& again = pool.GetObject("Test/Plain", {5, 0, 5}, turned);
  EXPECT_EQ(&again, &first);
  EXPECT_TRUE(again.activeSelf());
  EXPECT_EQ(again.transform().position(), (Vector3{5, 0, 5}));
  EXPECT_LT(quarnel::Quaternion::Angle(again.transform().rotation(), turned), 0.1f);  // degrees
  EXPECT_EQ(Count("Test/Plain"), 2u);
}

TEST_F(PoolTest, TheFirstObjectOfANewPathKeepsItsTemplatesActiveState) {
  SceneObject& first = pool.GetObject("Test/Off", {1, 0, 0}, Quaternion::identity());
  EXPECT_FALSE(first.activeSelf()) << "made for a new path: as its template is authored";
  EXPECT_EQ(first.transform().position(), (Vector3{1, 0, 0}));
  // Being off, it is free: the next request takes it and switches it on.
  SceneObject& again = pool.GetObject("Test/Off", {2, 0, 0}, Quaternion::identity());
  EXPECT_EQ(&again, &first);
  EXPECT_TRUE(again.activeSelf());
  EXPECT_EQ(again.transform().position(), (Vector3{2, 0, 0}));
  EXPECT_TRUE(pool.GetObject("Test/Plain", {}, Quaternion::identity()).activeSelf());
}

TEST_F(PoolTest, AnObjectSwitchedOffButHeldByALiveEntityIsNotFree) {
  SceneObject& object = pool.GetObject("Test/Plain", {}, Quaternion::identity());
  GameEntity* holder = contexts().game->CreateEntity();
  holder->AddId(7);
  object.GetComponent<EngineView>()->InitView(contexts(), handBound, holder, "Test/Plain");
  object.SetActive(false);  // culled, as a sleeping enemy is
  // The copy made here stays on, so the request below cannot get it and has to return the held
  // object.
  EXPECT_NE(&pool.GetObject("Test/Plain", {}, Quaternion::identity()), &object);
  holder->isFullDestroy(true);  // on its way out: the object may go to the next entity
  EXPECT_EQ(&pool.GetObject("Test/Plain", {}, Quaternion::identity()), &object);
}

TEST_F(PoolTest, PreWarming) {
  pool.AddObjects("Test/Plain", 15);
  EXPECT_EQ(Count("Test/Plain"), 15u);
  for (SceneObject* o : *contexts().game->pool()->poolObjs->at("Test/Plain")) EXPECT_FALSE(o->activeSelf());
  // The number is a total to reach, not an amount to add: 15 are there, so asking for 10 makes
  // none.
  pool.AddObjects("Test/Plain", 10);
  EXPECT_EQ(Count("Test/Plain"), 15u);
}

TEST_F(PoolTest, PreWarmingLeavesAnObjectInUseOn) {
  SceneObject& inUse = pool.GetObject("Test/Plain", {}, Quaternion::identity());
  // The object in use counts towards the three, so only two are made.
  pool.AddObjects("Test/Plain", 3);
  EXPECT_TRUE(inUse.activeSelf());
  EXPECT_EQ(Count("Test/Plain"), 3u);
}

namespace {
// Only quarnel::Error is caught; another exception would fail the test. The fixed text for no
// error keeps a missing throw visible in the comparisons.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const quarnel::Error& e) {
    return e.message();
  }
  return "(no error)";
}
}  // namespace

TEST_F(PoolTest, AFailedLoadKeepsItsHolderAndTheNextRequestTriesAgain) {
  const std::string engineFailure = ErrorOf([&] { pool.AddObjects("Test/Late", 3); });
  EXPECT_NE(engineFailure.find("Test/Late"), std::string::npos) << engineFailure;
  EXPECT_EQ(engineFailure.find("::"), std::string::npos) << "pre-warming passes the failure on as it is";
  // A request wraps the same failure, adding "::" and the path, which tells the two entry points
  // apart.
  EXPECT_EQ(ErrorOf([&] { pool.GetObject("Test/Late", {}, Quaternion::identity()); }),
            engineFailure + "::Test/Late");
  h.Step();
  SceneObject* holder = Holder("Test/Late");
  ASSERT_NE(holder, nullptr) << "the empty holder stays";
  EXPECT_EQ(holder->childCount(), 0u);

  h.WriteContent("Test/Late.json", ViewTemplate("[]"));
  SceneObject& object = pool.GetObject("Test/Late", {}, Quaternion::identity());
  EXPECT_EQ(object.parent(), holder) << "the holder made for the failed request is used";
  EXPECT_EQ(quarnel::Objects::Find("__Pool")->childCount(), 1u);
  // One entry, although two calls failed before: a failed load leaves nothing in the list.
  EXPECT_EQ(Count("Test/Late"), 1u);
}

TEST(IdServiceTest, IdsStartAtZeroAndNeverRepeat) {
  // The contexts are shared between tests, so a count left in them by an earlier one would break
  // the start at 0.
  IdService ids(Contexts::sharedInstance());
  EXPECT_EQ(ids.GetNextId(), 0);
  EXPECT_EQ(ids.GetNextId(), 1);
  EXPECT_EQ(ids.GetNextId(), 2);
}
