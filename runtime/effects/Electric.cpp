/*
 * Draws a jagged line between two transforms. Start finds the renderer and sizes the points;
 * LateUpdate then moves the two ends every frame and calls Refresh each time timerTimeOut is
 * exceeded. Refresh spaces the inner points, adjusts the texture and shakes the points between the
 * ends, which hold their places until the next refresh.
 */
#include "runtime/effects/Electric.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/RenderComponents.h"

using quarnel::Vector3;

void Electric::Start() {
  lRend_ = object().GetComponent<quarnel::render::LineRendererComponent>();
  if (!lRend_) quarnel::Log::Error("Electric on \"" + object().name() + "\" has no line renderer");
  // A count of zero or less leaves no points, which Ready treats as nothing to draw.
  points_.assign(pointsCount > 0 ? pointsCount : 0, Vector3{});
  if (lRend_) lRend_->setPositionCount(static_cast<int>(points_.size()));
}

bool Electric::Ready() const {
  return lRend_ && transformPointA && transformPointB && !points_.empty();
}

Vector3 Electric::End(quarnel::Transform& t, bool worldSpace) const {
  // The ends must be in the space the renderer draws in, so its useWorldSpace setting picks the
  // position.
  return (worldSpace ? t.position() : t.localPosition()) + offset;
}

void Electric::Set(int index, Vector3 p) {
  // An index outside the list is ignored, so a small pointsCount drops the points that do not fit.
  if (index >= 0 && index < static_cast<int>(points_.size())) points_[index] = p;
}

void Electric::LateUpdate() {
  if (!Ready()) return;
  timer_ += quarnel::Time::deltaTime();
  const Vector3 a = End(*transformPointA, lRend_->useWorldSpace);
  const Vector3 e = End(*transformPointB, lRend_->useWorldSpace);
  Set(pointIndexA, a);
  Set(pointIndexE, e);
  if (timer_ > timerTimeOut) {
    timer_ = 0;
    Refresh(a, e);
  }
  // Sent every frame, not only after a refresh, so the ends keep following their transforms.
  lRend_->SetPositions(points_);
}

void Electric::Refresh(Vector3 a, Vector3 e) {
  auto& random = quarnel::Random::global();
  const float divisor = static_cast<float>(half);
  // If half is 2, ends at x 0 and 8 put c at 4, b at 2 and d at 6.
  const Vector3 c = (a + e) / divisor;
  Set(pointIndexC, c);
  Set(pointIndexB, (a + c) / divisor);
  Set(pointIndexD, (c + e) / divisor);

  const auto count = static_cast<float>(points_.size());
  mainTextureScale_.x = scale * (a - e).magnitude() / count;
  mainTextureOffset_.x = random.Range(-randomness_, randomness_);  // the previous refresh's amplitude
  if (quarnel::render::Material* material = lRend_->sharedMaterial) {
    material->SetTextureScale(mainTexture, {mainTextureScale_.x, 1});
    material->SetTextureOffset(mainTexture, {mainTextureOffset_.x, 1});
  }
  randomness_ = mainTextureScale_.x / (divisor * count);

  // Dividing by scale cancels the factor in mainTextureScale_, leaving length / (divisor * count *
  // count): length 10, 5 points and divisor 2 give 0.2.
  const float jitter = randomness_ / scale;
  for (int i = 0; i < static_cast<int>(points_.size()); ++i) {
    // The ends are skipped so that the line stays attached to its transforms.
    if (i == pointIndexA || i == pointIndexE) continue;
    Vector3& p = points_[i];
    p.x += random.Range(-jitter, jitter);
    p.y += random.Range(-jitter, jitter);
    p.z += random.Range(-jitter, jitter);
  }
}
