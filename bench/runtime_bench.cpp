// The runtime's per-frame costs: dispatching onFrame, and advancing delayed calls.
#include <benchmark/benchmark.h>

#include "platform/runtime/component.h"
#include "platform/runtime/delayed_calls.h"

namespace {

class Spinner : public eng::Component {
  ENGINE_CLASS(Spinner, eng::Component)
  float angle = 0;

 protected:
  void onFrame() override { angle += 1.0f; }
};

class Sleeper : public eng::Component {
  ENGINE_CLASS(Sleeper, eng::Component)
  void Wake() {}
  static void bind(eng::Binder<Sleeper>& b) { b.method("Wake", &Sleeper::Wake); }
};

}  // namespace

ENGINE_REGISTER(Spinner)
ENGINE_REGISTER(Sleeper)

namespace {

constexpr int kBehaviours = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// One frame of 10,000 behaviours that each override onFrame; per_behaviour is the cost of one.
void FrameDispatch(benchmark::State& state) {
  eng::World world;
  for (int i = 0; i < kBehaviours; ++i) world.createObject("Spinner")->addComponent<Spinner>();
  world.step(kFrame);  // first frames out of the way
  for (auto _ : state) world.step(kFrame);
  state.counters["per_behaviour"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kBehaviours,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameDispatch)->Unit(benchmark::kMicrosecond);

// One frame with 10,000 delayed calls pending and none due.
void FrameWithPendingDelayedCalls(benchmark::State& state) {
  eng::World world;
  for (int i = 0; i < kBehaviours; ++i) {
    auto* sleeper = world.createObject("Sleeper")->addComponent<Sleeper>();
    sleeper->invoke("Wake", 1e9f + static_cast<float>(i));
  }
  world.step(kFrame);
  for (auto _ : state) world.step(kFrame);
  state.counters["pending"] = static_cast<double>(world.delayedCalls().pending());
}
BENCHMARK(FrameWithPendingDelayedCalls);

}  // namespace
