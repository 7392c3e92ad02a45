#pragma once
// Scene data names the layers a device's ray may hit as a list of layer numbers (0..31); the
// physics queries take them as a bit mask.
#include <cstdint>
#include <vector>

#include "platform/physics/layers.h"

inline uint32_t layerMaskOf(const std::vector<int>& layers) {
  uint32_t mask = 0;
  for (int layer : layers) mask |= eng::layerBit(layer);
  return mask;
}
