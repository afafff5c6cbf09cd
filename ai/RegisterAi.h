#pragma once

class GameRegistry;

// Registers the AI's tree members ("AiStateFeature", "NavigationFeature", "SyncAgentCharSystem"), the five
// regular enemy types' features, and the AI's composers and animator state behaviour with the type
// registries. The registry must outlive the trees built from it.
void RegisterAi(GameRegistry& registry);

// DisabledEnemyClearSystem, a member of the arenas' "Arena" feature. Apart from RegisterAi because the
// start-up check refuses a registered name that no tree layout lists, and the arena feature's members are
// not listed yet.
void RegisterAiArenaMembers(GameRegistry& registry);

// The component and behaviour types alone, with the developers' TestEnemy (safe to call again).
void RegisterAiTypes();
