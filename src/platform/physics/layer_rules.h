#pragma once
// Which layers meet in the simulation: solid contacts between colliders on two layers, and
// trigger events of a trigger on one layer with colliders on another. Every pair meets unless
// told otherwise. Queries (rays, sweeps, overlaps, character moves) never look at these rules:
// their own masks say what they see. A rigid body counts as on its own object's layer; an
// object moved to a layer with other rules is entered again at the next physics step.
#include <array>
#include <cstdint>

namespace eng {

class LayerRules {
 public:
  // Whether solid colliders on layers `a` and `b` push each other and report contacts.
  void setSolidsMeet(int a, int b, bool meet);
  // Whether a trigger on `triggerLayer` reports colliders on `otherLayer`. A pair of triggers
  // meets only when each accepts the other's layer.
  void setTriggerMeets(int triggerLayer, int otherLayer, bool meet);

  bool solidsMeet(int a, int b) const { return (solids_[index(a)] >> index(b)) & 1u; }
  bool triggerMeets(int triggerLayer, int otherLayer) const {
    return (triggers_[index(triggerLayer)] >> index(otherLayer)) & 1u;
  }
  // Whether objects on `a` and `b` meet exactly the same layers.
  bool sameRules(int a, int b) const;

 private:
  static uint32_t index(int layer) { return static_cast<uint32_t>(layer) & 31u; }

  std::array<uint32_t, 32> solids_ = filled();
  std::array<uint32_t, 32> triggers_ = filled();
  static constexpr std::array<uint32_t, 32> filled() {
    std::array<uint32_t, 32> rows{};
    rows.fill(0xFFFFFFFFu);
    return rows;
  }
};

// The rules every physics world follows; set once by the code defining the layers, at start.
LayerRules& layerRules();

}  // namespace eng
