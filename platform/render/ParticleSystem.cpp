/*
 * Simulates particles on the CPU and turns the live ones into draw items. Play starts the cycle
 * clock, simulate moves and expires particles and then calls emit for bursts and the steady rate,
 * and appendDrawItems reads the result. Particles are held in world space, so later moves of the
 * owner affect only new ones.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Primitives.h"

namespace quarnel::render {

// The fixed seed gives each system the same random sequence on every run.
ParticleSystem::ParticleSystem() : rng_(0x5eed) {}

void ParticleSystem::Play(bool withChildren) {
  // Room for the most there can be, before the first emit, so that simulating never grows the buffer.
  particles_.reserve(static_cast<size_t>(std::max(main.maxParticles, 0)));
  // Playing again while already playing keeps the clock and the emission remainder.
  if (!playing_) {
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
  }
  if (withChildren)
    for (auto* c : children) c->Play(false);
}

void ParticleSystem::Stop(bool withChildren) {
  playing_ = false;
  if (withChildren)
    for (auto* c : children) c->Stop(false);
}

void ParticleSystem::Clear(bool withChildren) {
  particles_.clear();
  if (withChildren)
    for (auto* c : children) c->Clear(false);
}

float ParticleSystem::random01() {
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_);
}

void ParticleSystem::emit(int count, const Matrix4& m) {
  Vector3 origin = TransformPoint(m, {});
  Vector3 forward = TransformDirection(m, Vector3::forward()).normalized();
  Vector3 right = TransformDirection(m, Vector3::right()).normalized();
  Vector3 up = Vector3::Cross(forward, right);
  float spread = std::clamp(main.spreadAngle, 0.0f, 180.0f) * kDeg2Rad;
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < main.maxParticles; ++i) {
    // A direction within the cone: uniform in the cap's cosine, uniform around the axis.
    float cosT = 1.0f - random01() * (1.0f - std::cos(spread));
    float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    float phi = random01() * 6.2831853f;
    Vector3 dir = forward * cosT + right * (sinT * std::cos(phi)) + up * (sinT * std::sin(phi));
    Vector3 offset =
        Vector3{random01() - 0.5f, random01() - 0.5f, random01() - 0.5f} * (2.0f * main.shapeRadius);
    particles_.push_back({origin + offset, dir * main.startSpeed, 0, main.startLifetime, main.startSize});
  }
}

void ParticleSystem::simulate(float dt, const Matrix4& m) {
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= main.gravity * dt;
    p.position += p.velocity * dt;
  }
  // Expiring before emission frees room under maxParticles for this step's new particles.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  // Comes after the movement, so live particles finish their life once the system has stopped.
  if (!playing_) return;
  bool cycleStart = time_ == 0;
  time_ += dt;
  if (!main.looping && time_ > main.duration) {
    playing_ = false;
    return;
  }
  if (main.looping && main.duration > 0 && time_ >= main.duration) {
    // Keeps the overshoot so cycles do not drift: with a duration of 1, a time of 1.03 becomes
    // 0.03.
    time_ = std::fmod(time_, main.duration);
    cycleStart = true;
  }
  if (!emissionEnabled) return;
  if (cycleStart && main.burst > 0) emit(main.burst, m);
  // Carries fractions between steps. At 20 per second and dt 0.016 the debt grows by 0.32; the
  // fourth step reaches 1.28, emits one and keeps 0.28.
  emitDebt_ += main.rateOverTime * dt;
  int n = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(n);
  emit(n, m);
}

void ParticleSystem::appendDrawItems(int layer, Quaternion cameraRotation, std::vector<DrawItem>& out) const {
  if (!sharedMaterial) return;
  const Mesh& quad = SharedPrimitive(PrimitiveType::Quad);
  for (const auto& p : particles_) {
    // Fraction of life spent, blending startColor into endColor; a zero lifetime counts as fully
    // spent and avoids dividing by zero.
    float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
    DrawItem item;
    item.mesh = &quad;
    item.material = sharedMaterial;
    item.model = TRS(p.position, cameraRotation, Vector3::one() * p.size);
    item.layer = layer;
    item.worldBounds = {p.position, Vector3::one() * (p.size * 0.5f)};
    item.tint = Color::Lerp(main.startColor, main.endColor, t);
    out.push_back(item);
  }
}

}  // namespace quarnel::render
