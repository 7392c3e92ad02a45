#include "platform/physics/layer_rules.h"

namespace eng {

namespace {

void setBit(uint32_t& row, uint32_t bit, bool on) {
  row = on ? row | (1u << bit) : row & ~(1u << bit);
}

}  // namespace

void LayerRules::setSolidsMeet(int a, int b, bool meet) {
  setBit(solids_[index(a)], index(b), meet);
  setBit(solids_[index(b)], index(a), meet);
}

void LayerRules::setTriggerMeets(int triggerLayer, int otherLayer, bool meet) {
  setBit(triggers_[index(triggerLayer)], index(otherLayer), meet);
}

bool LayerRules::sameRules(int a, int b) const {
  if (solids_[index(a)] != solids_[index(b)] || triggers_[index(a)] != triggers_[index(b)])
    return false;
  // Also as the other side of a pair: a trigger's row may name one layer and not the other.
  for (uint32_t row = 0; row < 32; ++row)
    if (((triggers_[row] >> index(a)) & 1u) != ((triggers_[row] >> index(b)) & 1u)) return false;
  return true;
}

LayerRules& layerRules() {
  static LayerRules rules;
  return rules;
}

}  // namespace eng
