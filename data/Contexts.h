#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "data/Feature.h"
#include "data/generated/Audio/AudioComponentsLookup.h"
#include "data/generated/Audio/AudioContext.h"
#include "data/generated/Audio/AudioEventSystems.h"
#include "data/generated/Audio/AudioMatcher.h"
#include "data/generated/Game/GameComponentsLookup.h"
#include "data/generated/Game/GameContext.h"
#include "data/generated/Game/GameEventSystems.h"
#include "data/generated/Game/GameMatcher.h"
#include "data/generated/Global/GlobalComponentsLookup.h"
#include "data/generated/Global/GlobalContext.h"
#include "data/generated/Global/GlobalEventSystems.h"
#include "data/generated/Global/GlobalMatcher.h"
#include "data/generated/Input/InputComponentsLookup.h"
#include "data/generated/Input/InputContext.h"
#include "data/generated/Input/InputEventSystems.h"
#include "data/generated/Input/InputMatcher.h"
#include "data/generated/TotalGame/TotalGameComponentsLookup.h"
#include "data/generated/TotalGame/TotalGameContext.h"
#include "data/generated/TotalGame/TotalGameEventSystems.h"
#include "data/generated/TotalGame/TotalGameMatcher.h"
#include "data/generated/Ui/UiComponentsLookup.h"
#include "data/generated/Ui/UiContext.h"
#include "data/generated/Ui/UiEventSystems.h"
#include "data/generated/Ui/UiMatcher.h"

// The root of the game state: the six contexts, made once, in this order, and never replaced.
class Contexts {
 public:
  // Name of the Game context's entity index by Id.
  static constexpr std::string_view Id = "Id";

  // The shared root, made on first read.
  static Contexts& sharedInstance();

  Contexts();
  Contexts(const Contexts&) = delete;
  Contexts& operator=(const Contexts&) = delete;
  ~Contexts();

  AudioContext* audio = nullptr;
  GameContext* game = nullptr;
  GlobalContext* global = nullptr;
  InputContext* input = nullptr;
  TotalGameContext* totalGame = nullptr;
  UiContext* ui = nullptr;

  // A new list: audio, game, global, input, totalGame, ui.
  std::vector<quarnel::ecs::ContextBase*> allContexts() const;
  // Resets every context of allContexts, in that order.
  void Reset();

 private:
  void InitializeEntityIndices();

  std::unique_ptr<AudioContext> audio_;
  std::unique_ptr<GameContext> game_;
  std::unique_ptr<GlobalContext> global_;
  std::unique_ptr<InputContext> input_;
  std::unique_ptr<TotalGameContext> totalGame_;
  std::unique_ptr<UiContext> ui_;
};

struct ContextsExtensions {
  // The Game entity whose Id value is `id`, or nullptr.
  static GameEntity* GetEntityWithId(GameContext* context, int id);
};
