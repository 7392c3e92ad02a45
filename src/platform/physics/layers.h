#pragma once
// Layer masks for physics queries: bit n selects objects on layer n (GameObject::layer, 0..31).
#include <cstdint>

namespace eng {

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

constexpr uint32_t layerBit(int layer) {
  return 1u << static_cast<uint32_t>(layer);
}

constexpr bool layerInMask(int layer, uint32_t mask) {
  return (mask & layerBit(layer)) != 0;
}

}  // namespace eng
