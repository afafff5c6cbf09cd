#pragma once

#include <memory>
#include <string_view>
#include <vector>

// The class of the game state's root, without the contexts' own headers: include the context headers used
// ("data/generated/Game/Game.h"), or data/Contexts.h for all of them.

namespace quarnel::ecs {
class ContextBase;
}  // namespace quarnel::ecs

class AudioContext;
class GameContext;
class GameEntity;
class GlobalContext;
class InputContext;
class TotalGameContext;
class UiContext;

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

// Look-ups through the contexts' entity indices.
struct ContextsExtensions {
  // The Game entity whose Id value is `id`, or nullptr.
  static GameEntity* GetEntityWithId(GameContext* context, int id);
};
