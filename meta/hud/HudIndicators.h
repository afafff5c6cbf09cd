#pragma once

#include <memory>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/engine/Behaviour.h"

namespace quarnel {
class Sequence;
namespace ui {
class Image;
}  // namespace ui
}  // namespace quarnel

// The health bar over an enemy: the fill drops at once, the trailing fill waits 0.5 s and then drains to
// it in 0.5 s (game time); a new hit restarts the wait. Its world-space canvas is seen through the main
// camera, which the play scene switches on a frame after the bars may appear.
class GUIHealthEnemyBar final : public quarnel::Behaviour, public IGameHealthListener {
 public:
  static constexpr float kTrailWait = 0.5f;
  static constexpr float kTrailDrain = 0.5f;

  quarnel::ui::Image* image = nullptr;
  quarnel::ui::Image* lerpImage = nullptr;

  void OnHealth(GameEntity* entity, float value, float maxValue) override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<quarnel::Sequence> _currentSequence;
  float _trailFrom = 1;
  float _trailTo = 1;
};

// One icon of the run's booster row.
class HUDIcon final : public quarnel::Behaviour {
 public:
  quarnel::ui::Image* img = nullptr;
};

// The run's boosters, one icon each, listed whenever the row is shown. A row that stays shown (the one on
// the HUD) lists them again when the run gains a booster.
class HUDBoosterIcons final : public quarnel::Behaviour {
 public:
  // The first icon is the template copied when every icon is in use.
  std::vector<HUDIcon*> freeIcons;

  // An inactive icon, or a new copy of the template (kept in freeIcons, owned by its scene object). The
  // caller shows it. Fails without a template.
  HUDIcon& GetFree();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void List();
  void Clear();

  int _listed = 0;
};
