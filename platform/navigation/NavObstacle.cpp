#include "platform/navigation/NavObstacle.h"

#include <DetourTileCache.h>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/navigation/Convert.h"
#include "platform/navigation/NavigationWorld.h"

namespace quarnel::navigation {
namespace {

// A body standing still still settles by hairs from step to step; carving again for that rebuilds its tile
// every frame for a surface that would come out the same. Moves are measured from the carved place, so that
// drift adds up and is carved once it counts.
constexpr float kCarveMove = 0.02f;

// Box pieces as shares of a tile: along the axes, and turned off them.
constexpr float kSquarePiece = 0.9f;
constexpr float kTurnedPiece = 0.35f;

std::size_t PiecesAlong(float length, float piece) {
  return static_cast<std::size_t>(std::max(1, static_cast<int>(std::ceil(length / piece))));
}

}  // namespace

NavObstacle::NavObstacle(NavigationWorld& world, ObstacleShape shape, Vector3 size)
    : world_(world), shape_(shape), size_(size) {
  // The world's list is taken in order of first switch on; the room for it is taken now.
  if (world_.obstacles_.capacity() < ++world_.obstaclesMade_)
    world_.obstacles_.reserve(2 * world_.obstaclesMade_);
  placed_.reserve(MostPieces());
  touched_.reserve(world_.meshes_.size());
}

NavObstacle::~NavObstacle() {
  enabled_ = false;
  Uncarve();
  std::erase(world_.obstacles_, this);
  --world_.obstaclesMade_;
}

std::size_t NavObstacle::MostPieces() const {
  std::size_t most = 0;
  for (const auto& mesh : world_.meshes_) {
    if (shape_ == ObstacleShape::Cylinder) {
      ++most;
      continue;
    }
    // A turned box is cut finer than one along the axes, so its count bounds both.
    const float piece = mesh->settings().tileCells * mesh->settings().cellSize * kTurnedPiece;
    most += PiecesAlong(size_.x, piece) * PiecesAlong(size_.z, piece);
  }
  return most;
}

void NavObstacle::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  if (enabled && !std::exchange(listed_, true)) world_.obstacles_.push_back(this);
  enabled_ = enabled;
  dirty_ = true;
  if (!enabled) Uncarve();
}

void NavObstacle::Uncarve() {
  // At once: an agent switched on where its own obstacle stood must find the surface under it.
  touched_.clear();
  for (const auto& [mesh, ref] : placed_)
    if (std::find(touched_.begin(), touched_.end(), mesh) == touched_.end()) touched_.push_back(mesh);
  Sync();
  for (NavMesh* mesh : touched_) mesh->UpdateTiles();
}

void NavObstacle::SetPose(Vector3 center, float yawDegrees) {
  // A cylinder carves the same whichever way it faces: an enemy turning on the spot rebuilds nothing.
  if (shape_ == ObstacleShape::Cylinder) yawDegrees = yaw_;
  if ((center - center_).sqrMagnitude() < kCarveMove * kCarveMove && yawDegrees == yaw_) return;
  center_ = center;
  yaw_ = yawDegrees;
  dirty_ = enabled_ || !placed_.empty();
}

void NavObstacle::SetSize(Vector3 size) {
  if (size == size_) return;
  size_ = size;
  dirty_ = enabled_ || !placed_.empty();
}

void NavObstacle::Forget(const NavMesh& mesh) {
  std::erase_if(placed_, [&](const auto& p) { return p.first == &mesh; });
}

void NavObstacle::Sync() {
  // The cache queues a bounded number of requests; whatever does not fit is tried again next update.
  while (!placed_.empty()) {
    if (dtStatusFailed(placed_.back().first->tiles().removeObstacle(placed_.back().second))) return;
    placed_.pop_back();
  }
  dirty_ = false;
  if (!enabled_) return;
  const Vector3 half = size_ * 0.5f;
  const float reach = shape_ == ObstacleShape::Box ? std::max(half.x, half.z) * 1.4143f : half.x;
  for (const auto& mesh : world_.meshes_) {
    const Vector3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
    if (center_.x + reach < lo.x || center_.x - reach > hi.x || center_.z + reach < lo.z ||
        center_.z - reach > hi.z || center_.y + half.y < lo.y || center_.y - half.y > hi.y)
      continue;
    if (!(shape_ == ObstacleShape::Box ? PlaceBox(*mesh) : PlaceCylinder(*mesh))) {
      dirty_ = true;
      return;
    }
  }
}

bool NavObstacle::Add(NavMesh& mesh, dtStatus status, unsigned int ref) {
  if (dtStatusFailed(status)) return false;
  placed_.emplace_back(&mesh, ref);
  return true;
}

bool NavObstacle::PlaceCylinder(NavMesh& mesh) {
  const auto base = ToDt(center_ - Vector3{0, size_.y * 0.5f, 0});
  dtObstacleRef ref = 0;
  const dtStatus status = mesh.tiles().addObstacle(base.data(), size_.x * 0.5f, size_.y, &ref);
  return Add(mesh, status, ref);
}

bool NavObstacle::PlaceBox(NavMesh& mesh) {
  // The cache rebuilds at most a few tiles per obstacle, so long boxes go in as pieces of under a tile each.
  const float tile = mesh.settings().tileCells * mesh.settings().cellSize;
  const float turns = yaw_ / 90.0f;
  const bool square = std::fabs(turns - std::round(turns)) < 1e-3f;
  const bool across = square && (static_cast<long>(std::lround(turns)) % 2 != 0);
  const float piece = tile * (square ? kSquarePiece : kTurnedPiece);
  const Vector3 size = across ? Vector3{size_.z, size_.y, size_.x} : size_;
  const int nx = static_cast<int>(PiecesAlong(size.x, piece));
  const int nz = static_cast<int>(PiecesAlong(size.z, piece));
  const Vector3 part{size.x / nx, size.y, size.z / nz};
  const Quaternion turn = square ? Quaternion::identity() : Quaternion::AngleAxis(yaw_, Vector3::up());
  for (int i = 0; i < nx; ++i) {
    for (int k = 0; k < nz; ++k) {
      const Vector3 offset{(i + 0.5f) * part.x - size.x * 0.5f, 0, (k + 0.5f) * part.z - size.z * 0.5f};
      const Vector3 c = center_ + turn * offset;
      dtObstacleRef ref = 0;
      dtStatus status;
      if (square) {
        const auto lo = ToDt(c - part * 0.5f), hi = ToDt(c + part * 0.5f);
        status = mesh.tiles().addBoxObstacle(lo.data(), hi.data(), &ref);
      } else {
        const auto at = ToDt(c), h = ToDt(part * 0.5f);
        // Detour turns boxes the other way round from our yaw.
        status = mesh.tiles().addBoxObstacle(at.data(), h.data(), -yaw_ * kDeg2Rad, &ref);
      }
      if (!Add(mesh, status, ref)) return false;
    }
  }
  return true;
}

}  // namespace quarnel::navigation
