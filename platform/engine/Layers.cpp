/*
 * Keeps layer names in a fixed array indexed by layer number, so each lookup by name is a linear
 * scan from 0 and the lowest index wins when two layers share a name.
 */
#include "platform/engine/Layers.h"

#include "platform/core/Error.h"

namespace quarnel {

Layers::Layers() {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

int Layers::NameToLayer(std::string_view name) const {
  // Unnamed slots hold empty strings, so without this test an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names_[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) const {
  static const std::string none;
  return layer >= 0 && layer < kCount ? names_[layer] : none;
}

void Layers::SetName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount)
    throw Error("Layer " + std::to_string(layer) + " is out of range", "Layers are 0 to 31.");
  names_[layer] = std::move(name);
}

// For "Default" and "UI" the bits are 1 << 0 and 1 << 5, so the mask is 33.
std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) const {
  std::uint32_t mask = 0;
  for (std::string_view name : names)
    if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << static_cast<unsigned>(layer);
  return mask;
}

}  // namespace quarnel
