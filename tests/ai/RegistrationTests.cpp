/*
 * Checks that the AI's parts can be made by name from a registry and work once made, and that the
 * agent sync follows a physics body. The first test fills a registry, makes members through it and
 * runs an enemy on the resulting state feature. The second builds its system directly and executes
 * it once, with no tree around it.
 */
#include <memory>

#include "ai/RegisterAi.h"
#include "ai/core/AiStateFeature.h"
#include "ai/core/AiStateSystems.h"
#include "ai/navigation/NavigationFeature.h"
#include "data/generated/Game/Game.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CharacterController.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/roots/TreeBuilder.h"
#include "tests/ai/AiFixture.h"

using quarnel::Vector3;

namespace {

using RegistrationTest = AiFixture;

TEST_F(RegistrationTest, RegisterAiBuildsItsTreeMembers) {
  GameRegistry members;
  RegisterAi(members);
  EXPECT_NO_THROW(CheckRegisteredMembers(members));  // no name the runtime builds itself
  RegisterAiArenaMembers(members);
  // The pointer cast gives null for a member of another type, so each check covers the type behind
  // the name as well as the making of it.
  EXPECT_TRUE(
      std::dynamic_pointer_cast<AiStateFeature>(members.Make("AiStateFeature", "ai", contexts(), services)));
  EXPECT_TRUE(std::dynamic_pointer_cast<NavigationFeature>(
      members.Make("NavigationFeature", "ai", contexts(), services)));
  EXPECT_TRUE(std::dynamic_pointer_cast<SyncAgentCharSystem>(
      members.Make("SyncAgentCharSystem", "ai", contexts(), services)));
  EXPECT_TRUE(std::dynamic_pointer_cast<DisabledEnemyClearSystem>(
      members.Make("DisabledEnemyClearSystem", "ai", contexts(), services)));

  // The registered state feature runs the types' features: a spawned common enemy gets its first state.
  auto state = members.Make("AiStateFeature", "ai", contexts(), services);
  auto& tree = dynamic_cast<AiStateFeature&>(*state);
  Player({0, 0, 20});
  GameEntity* e = Enemy("AiCommonType", {0, 0, 0}, 5, false);
  // The enemy is made asleep: this pass lets its type's feature take it in, and the pass after
  // activation gives it Scout.
  Pass(tree);
  e->isAIActivated(true);
  Pass(tree);
  EXPECT_TRUE(e->isAiScoutingState());
}

// Each physics step the agent takes up the body's velocity and, along the mesh, its position.
TEST_F(RegistrationTest, SyncAgentCharPutsTheAgentOnTheBody) {
  SyncAgentCharSystem sync(contexts());
  GameEntity* e = Enemy("", {0, 0, 0}, 1);
  quarnel::SceneObject& body = quarnel::Objects::Create("Body");
  // The enemy stands at the origin and the body about 3.6 away, so an agent that stayed with its
  // enemy would fail. Height is not compared, as the position is taken along the mesh.
  body.transform().SetPosition({3, 0, 2});
  auto& controller = body.AddComponent<quarnel::physics::CharacterController>();
  e->ReplaceCharacter(&controller, 3, nullptr, 360, 0, 0);
  static_cast<quarnel::ecs::IExecuteSystem&>(sync).Execute();
  const Vector3 next = AgentOf(e).nextPosition();
  EXPECT_NEAR(next.x, 3, 0.05f);
  EXPECT_NEAR(next.z, 2, 0.05f);
  EXPECT_EQ(AgentOf(e).velocity(), controller.velocity());
}

}  // namespace
