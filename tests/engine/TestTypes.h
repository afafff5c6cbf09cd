#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/SceneObject.h"

namespace quarnel::testing {

// Every callback of every Recorder, as "<object>:<callback>".
std::vector<std::string>& Calls();

// Writes its callbacks to Calls(); an optional action runs inside one named callback.
class Recorder : public Behaviour {
 public:
  std::string actionOn;
  std::function<void(Recorder&)> action;
  bool recordFixed = false;  // fixed steps come at their own pace; most tests leave them out

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    if (recordFixed) Note("FixedUpdate");
  }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationFocus(bool f) override { Note(f ? "Focus(true)" : "Focus(false)"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  void Note(const char* callback);
};

// A component with one field of each kind, and references to parts of its own template.
struct Stats {
  int level = 1;
  std::string label = "none";
};

class Sample : public Behaviour {
 public:
  bool flag = false;
  int count = 7;
  float speed = 1.5f;
  double precise = 0.25;
  std::string title = "default";
  Vector3 offset{1, 2, 3};
  Quaternion turn;
  Color tint = Color::white();
  std::vector<int> values;
  Stats stats;
  std::vector<Stats> history;
  Transform* target = nullptr;
  SceneObject* other = nullptr;
  Sample* peer = nullptr;
  std::vector<Transform*> points;
  struct SampleConfig* config = nullptr;
};

struct SampleConfig {
  int waves = 3;
  std::vector<std::string> enemies;
  float delay = 0.5f;
};

// Registers the test types (idempotent).
void RegisterTestTypes();

}  // namespace quarnel::testing
