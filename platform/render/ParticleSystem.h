#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Matrix.h"
#include "platform/render/Renderer.h"

namespace quarnel::render {

class Material;

// CPU particles drawn as camera-facing quads, all of one system in one instanced draw.
// children: every system below this one (set by the owner from its object hierarchy); calls
// "with children" reach each of them once.
class ParticleSystem {
 public:
  struct Settings {
    float duration = 1.0f;  // seconds a cycle lasts
    bool looping = true;
    float startLifetime = 1.0f;  // seconds; constant, also its maximum
    float startSpeed = 2.0f;     // world units per second
    float startSize = 0.3f;      // world units
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    float gravity = 0.0f;        // world units per second squared, downwards
    float rateOverTime = 20.0f;  // particles per second while emitting
    int burst = 0;               // particles at each start of a cycle
    int maxParticles = 256;
    float shapeRadius = 0.1f;   // world units; particles start inside this sphere
    float spreadAngle = 25.0f;  // degrees around the owner's forward axis; 180: all directions
    bool playOnAwake = true;
  };

  Settings main;
  Material* sharedMaterial = nullptr;  // not owned
  std::vector<ParticleSystem*> children;

  ParticleSystem();

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);   // stops emitting; live particles finish their life
  void Clear(bool withChildren = true);  // removes live particles
  bool isPlaying() const { return playing_; }
  bool emissionEnabled = true;
  int particleCount() const { return static_cast<int>(particles_.size()); }

  // Advances by dt seconds with the owner's placement: emits, moves and ages particles.
  void simulate(float dt, const Matrix4& localToWorld);
  void appendDrawItems(int layer, Quaternion cameraRotation, std::vector<DrawItem>& out) const;

 private:
  struct Particle {
    Vector3 position, velocity;
    float age, lifetime, size;
  };
  void emit(int count, const Matrix4& localToWorld);
  float random01();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0;
  float emitDebt_ = 0;
  std::minstd_rand rng_;
};

}  // namespace quarnel::render
