/*
 * Counts particles without simulating them, as batches sharing a birth time. Each frame expires
 * old batches, then turns the emission rate into whole new particles; Emit() adds a burst the same
 * way. The sum of the batch counts must stay equal to alive_.
 */
#include "platform/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER(eng::ParticleEmitter)

namespace eng {

namespace {
// Keeps a rate that should give a whole number of particles from losing one to float rounding.
constexpr double kRoundingTolerance = 1e-6;
}  // namespace

void ParticleEmitter::bind(Binder<ParticleEmitter>& b) {
  b.field("emissionRate", &ParticleEmitter::emissionRate);
  b.field("lifetime", &ParticleEmitter::lifetime);
  b.method("Emit", &ParticleEmitter::Emit);
  b.method("emitted", &ParticleEmitter::emitted);
  b.method("alive", &ParticleEmitter::alive);
}

void ParticleEmitter::expire() {
  const double now = world().time.gameTime;
  // Batches are queued in birth order, so the first one still young enough ends the search.
  while (!batches_.empty() && now - batches_.front().born >= lifetime) {
    alive_ -= batches_.front().count;
    batches_.pop_front();
  }
}

void ParticleEmitter::add(int n) {
  if (n <= 0) return;
  const double now = world().time.gameTime;
  if (!batches_.empty() && batches_.back().born == now) {
    batches_.back().count += n;
  } else {
    batches_.push_back({now, n});
  }
  alive_ += n;
  emitted_ += n;
}

void ParticleEmitter::Emit(int n) {
  if (!isActiveAndEnabled()) return;
  expire();
  add(n);
}

void ParticleEmitter::onFrame() {
  expire();
  // At rate 10 and 0.016 s frames this adds 0.16; the seventh frame reaches 1.12, emits one and
  // carries 0.12.
  pending_ += std::max(static_cast<double>(emissionRate), 0.0) * world().time.scaledFrameTime;
  const double whole = std::floor(pending_ + kRoundingTolerance);
  if (whole < 1) return;
  pending_ -= whole;
  add(static_cast<int>(whole));
}

// Drops the living particles and the owed fraction, but emitted_ keeps its total.
void ParticleEmitter::onDeactivate() {
  batches_.clear();
  alive_ = 0;
  pending_ = 0;
}

}  // namespace eng
