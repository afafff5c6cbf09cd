// The object pool and the id counter.
#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/engine/Objects.h"
#include "runtime/services/IdService.h"
#include "runtime/services/PoolService.h"
#include "runtime/view/EngineView.h"
#include "tests/runtime/RuntimeFixture.h"

using quarnel::Quaternion;
using quarnel::SceneObject;
using quarnel::Vector3;

class PoolTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    h.WriteContent("Test/Off.json", ViewTemplate("[]", false));
    ASSERT_TRUE(h.LoadScene("EmptyScene"));
    pool.InitPool();
  }
  SceneObject* Holder(const std::string& path) {
    SceneObject* root = quarnel::Objects::Find("__Pool");
    if (!root) return nullptr;
    for (std::size_t i = 0; i < root->childCount(); ++i)
      if (root->child(i).name() == path) return &root->child(i);
    return nullptr;
  }
  std::size_t Count(const std::string& path) { return contexts().game->pool()->poolObjs->at(path)->size(); }

  PoolService pool{Contexts::sharedInstance()};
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

TEST_F(PoolTest, ATemplateAuthoredOffIsHandedOutOnAndNeverTwice) {
  SceneObject& first = pool.GetObject("Test/Off", {}, Quaternion::identity());
  EXPECT_TRUE(first.activeSelf());
  SceneObject& second = pool.GetObject("Test/Off", {}, Quaternion::identity());
  EXPECT_NE(&first, &second);
}

TEST_F(PoolTest, AnObjectSwitchedOffButHeldByALiveEntityIsNotFree) {
  SceneObject& object = pool.GetObject("Test/Plain", {}, Quaternion::identity());
  GameEntity* holder = contexts().game->CreateEntity();
  holder->AddId(7);
  object.GetComponent<EngineView>()->InitView(contexts(), holder, "Test/Plain");
  object.SetActive(false);  // culled, as a sleeping enemy is
  EXPECT_NE(&pool.GetObject("Test/Plain", {}, Quaternion::identity()), &object);
  holder->isFullDestroy(true);  // on its way out: the object may go to the next entity
  EXPECT_EQ(&pool.GetObject("Test/Plain", {}, Quaternion::identity()), &object);
}

TEST_F(PoolTest, PreWarming) {
  pool.AddObjects("Test/Plain", 15);
  EXPECT_EQ(Count("Test/Plain"), 15u);
  for (SceneObject* o : *contexts().game->pool()->poolObjs->at("Test/Plain")) EXPECT_FALSE(o->activeSelf());
  pool.AddObjects("Test/Plain", 10);
  EXPECT_EQ(Count("Test/Plain"), 15u);
}

TEST_F(PoolTest, PreWarmingLeavesAnObjectInUseOn) {
  SceneObject& inUse = pool.GetObject("Test/Plain", {}, Quaternion::identity());
  pool.AddObjects("Test/Plain", 3);
  EXPECT_TRUE(inUse.activeSelf());
  EXPECT_EQ(Count("Test/Plain"), 3u);
}

TEST_F(PoolTest, AMissingTemplateFailsWithThePathAndLeavesNoHolder) {
  try {
    pool.GetObject("Test/Missing", {}, Quaternion::identity());
    FAIL() << "no error";
  } catch (const quarnel::Error& e) {
    EXPECT_NE(e.message().find("::Test/Missing"), std::string::npos) << e.message();
  }
  EXPECT_THROW(pool.AddObjects("Test/Missing", 3), quarnel::Error);
  h.Step();
  EXPECT_EQ(Holder("Test/Missing"), nullptr);
}

TEST(IdServiceTest, IdsStartAtZeroAndNeverRepeat) {
  IdService ids(Contexts::sharedInstance());
  EXPECT_EQ(ids.GetNextId(), 0);
  EXPECT_EQ(ids.GetNextId(), 1);
  EXPECT_EQ(ids.GetNextId(), 2);
}
