#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

namespace quarnel {
class Transform;
namespace render {
class LineRendererComponent;
}
}  // namespace quarnel

// A jagged lightning line between two transforms: the ends follow every frame, the inner points jump to a
// new random shape (and the texture slides) at most once per timerTimeOut seconds.
class Electric final : public quarnel::Behaviour {
 public:
  int half = 2;               // divisor that places the inner points: 2 puts them at the midpoints
  quarnel::Vector3 offset{};  // added to both ends, in the line's space
  float scale = 1;            // texture repeats: scale x line length / point count
  std::string mainTexture = "_MainTex";
  // The line points for the two ends (A, E), the middle (C) and the quarter points (B, D).
  int pointIndexA = 0, pointIndexB = 1, pointIndexC = 2, pointIndexD = 3, pointIndexE = 4;
  int pointsCount = 5;
  float timerTimeOut = 0.05f;  // seconds of game time between new shapes
  quarnel::Transform* transformPointA = nullptr;
  quarnel::Transform* transformPointB = nullptr;

  const std::vector<quarnel::Vector3>& points() const { return points_; }
  quarnel::Vector2 textureOffset() const { return mainTextureOffset_; }
  quarnel::Vector2 textureScale() const { return mainTextureScale_; }
  float randomness() const { return randomness_; }

 protected:
  void Start() override;
  void OnEnable() override { timer_ = 999; }
  void LateUpdate() override;

 private:
  bool Ready() const;
  quarnel::Vector3 End(quarnel::Transform& t, bool worldSpace) const;
  void Refresh(quarnel::Vector3 a, quarnel::Vector3 e);
  void Set(int index, quarnel::Vector3 p);

  quarnel::render::LineRendererComponent* lRend_ = nullptr;
  std::vector<quarnel::Vector3> points_;
  quarnel::Vector2 mainTextureOffset_{1, 1};
  quarnel::Vector2 mainTextureScale_{1, 1};
  float randomness_ = 0;
  float timer_ = 999;
};
