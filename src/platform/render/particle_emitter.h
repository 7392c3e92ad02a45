#pragma once
// A particle emitter's state: it emits continuously while its object is active and it is enabled,
// and keeps count of the particles alive. The window front end draws them.
#include <deque>

#include "platform/runtime/component.h"

namespace eng {

class ParticleEmitter : public Component {
  ENGINE_CLASS(ParticleEmitter, Component)

  float emissionRate = 10;  // particles per scaled second
  float lifetime = 1;       // scaled seconds each particle lives

  // Adds n particles at once; only while emitting (active and enabled).
  void Emit(int n);
  int emitted() const { return emitted_; }  // since the emitter was created
  int alive() const { return alive_; }

  static void bind(Binder<ParticleEmitter>& b);

 protected:
  void onFrame() override;
  void onDeactivate() override;

 private:
  struct Batch {
    double born;  // world game time
    int count;
  };
  void expire();
  void add(int n);

  std::deque<Batch> batches_;  // oldest first
  double pending_ = 0;         // fractional particles owed by the rate
  int emitted_ = 0;
  int alive_ = 0;
};

}  // namespace eng
