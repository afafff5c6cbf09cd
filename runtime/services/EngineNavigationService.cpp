/*
 * Answers path and position queries on the engine's navigation world. SetRandomPosition picks a
 * point around a centre and passes it through SamplePosition, which tries a nearby sample first
 * and the closest edge second.
 */
#include "runtime/services/EngineNavigationService.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/navigation/Navigation.h"

using quarnel::Vector3;

namespace {
constexpr float kSampleDistance = 10.0f;
// The edge search has no limit of its own; this covers any level the builder makes.
constexpr float kEdgeSearchDistance = 1000.0f;
}  // namespace

EngineNavigationService::EngineNavigationService(Contexts& contexts, quarnel::Engine& engine)
    : Service(contexts), world_(quarnel::navigation::Navigation::Of(engine).world()) {}

bool EngineNavigationService::CalculatePath(Vector3 from, Vector3 to, quarnel::navigation::Path& path) {
  return world_.CalculatePath(from, to, &path);
}

bool EngineNavigationService::SamplePosition(Vector3 position, Vector3& result) {
  result = Vector3::zero();
  Vector3 found;
  if (world_.SamplePosition(position, kSampleDistance, &found)) {
    result = found;
    return true;
  }
  if (world_.ClosestEdge(position, kEdgeSearchDistance, &found)) {
    quarnel::Log::Message("Pos Edge");
    result = found;
    return true;
  }
  return false;
}

bool EngineNavigationService::SetRandomPosition(Vector3 center, float minRadius, float maxRadius,
                                                Vector3& result) {
  auto& random = quarnel::Random::global();
  quarnel::Vector2 direction = random.InsideUnitCircle();
  // Only the direction of the draw counts: (0.3, 0.4) has length 0.5 and becomes (0.6, 0.8), which
  // at distance 10 is an offset of (6, 0, 8). A zero-length draw falls back to +X, avoiding a
  // division by zero.
  direction = direction.magnitude() > 0 ? direction / direction.magnitude() : quarnel::Vector2{1, 0};
  const float distance = random.Range(minRadius, maxRadius);
  // The radii bound the point before it is moved onto the mesh, so result can lie outside them.
  return SamplePosition(center + Vector3{direction.x, 0, direction.y} * distance, result);
}
