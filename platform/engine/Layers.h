#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace quarnel {

// The 32 object layers and their names. Built-in names: 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI"; content adds the rest in "Settings/Layers"
// ({"kind": "layers", "names": {"Player": 8, ...}}), read when the engine starts.
class Layers {
 public:
  static constexpr int kCount = 32;

  Layers();
  // -1 when no layer has that name.
  int NameToLayer(std::string_view name) const;
  // Empty when unnamed or out of range.
  const std::string& LayerToName(int layer) const;
  void SetName(int layer, std::string name);  // Error when out of range
  // Mask of the named layers; unknown names add nothing.
  std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;

 private:
  std::array<std::string, kCount> names_;
};

}  // namespace quarnel
