#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace quarnel {

class StateMachine;

// Code attached to an animator state, one instance per animator. Called during the animator step, after
// root motion and events: enter when the state starts playing, update each step while it plays (during a
// cross-fade too), exit when it has stopped playing.
class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  virtual void OnStateEnter(StateMachine& /*animator*/) {}
  virtual void OnStateUpdate(StateMachine& /*animator*/, float /*deltaTime*/) {}
  virtual void OnStateExit(StateMachine& /*animator*/) {}
};

// State behaviour types by the name descriptions use, each made from its authored fields.
class StateBehaviourTypes {
 public:
  using Create = std::function<std::unique_ptr<StateBehaviour>(const nlohmann::ordered_json& fields)>;

  static StateBehaviourTypes& global();

  void Register(std::string name, Create create) { types_[std::move(name)] = std::move(create); }
  // Null when the type is unknown.
  std::unique_ptr<StateBehaviour> Make(std::string_view name, const nlohmann::ordered_json& fields) const;

 private:
  std::unordered_map<std::string, Create> types_;
};

}  // namespace quarnel
