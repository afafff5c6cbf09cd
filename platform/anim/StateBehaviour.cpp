/*
 * Keeps the shared table of state behaviour makers and builds behaviours from it by name.
 */
#include "platform/anim/StateBehaviour.h"

namespace quarnel {

StateBehaviourTypes& StateBehaviourTypes::global() {
  // Built on the first call, so registering during static initialisation works.
  static StateBehaviourTypes types;
  return types;
}

std::unique_ptr<StateBehaviour> StateBehaviourTypes::Make(std::string_view name,
                                                          const nlohmann::ordered_json& fields) const {
  const auto it = types_.find(std::string(name));
  return it == types_.end() ? nullptr : it->second(fields);
}

}  // namespace quarnel
