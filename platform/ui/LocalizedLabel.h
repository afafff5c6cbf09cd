#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Behaviour.h"

namespace quarnel::ui {

// Shows the text of a localisation key, in the current language of the shared table, on the label of
// its object; follows every change of language while enabled, and catches up when enabled again.
class LocalizedLabel final : public Behaviour {
 public:
  ~LocalizedLabel() override;

  const std::string& key() const { return key_; }
  void SetKey(std::string key);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void RegisterUiTypes();
  void Refresh();

  std::string key_;
  std::uint64_t subscription_ = 0;
};

}  // namespace quarnel::ui
