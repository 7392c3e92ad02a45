// Loading generated scene files of 1 to 16 MB: reading, parsing and validating them against the
// reflected components (target: at most 30 ms for 1 MB), preparing one again from the cache, and
// loading them into a world with every object built. The time per byte should not grow with the
// size.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>

#include "platform/runtime/component.h"
#include "platform/runtime/event_list.h"
#include "platform/runtime/world.h"
#include "platform/scene/scene_files.h"
#include "platform/scene/scene_library.h"

namespace {

// Generated items write this enum as the text "Blue"; the Marker template leaves the field out and
// so keeps Red.
ENGINE_ENUM(BenchTeam, Red, Blue)

struct BenchWave {
  int count = 0;
  float delay = 1;
  eng::Ref<eng::GameObject> spawnPoint;
  static void bind(eng::RecordBinder<BenchWave>& b) {
    b.field("count", &BenchWave::count);
    b.field("delay", &BenchWave::delay).positive();
    b.field("spawnPoint", &BenchWave::spawnPoint);
  }
};

// Items write all five bound fields, while the Marker template writes only label. Damage is bound
// because each item's onHit list calls it by that name with the argument 5.
class BenchTarget : public eng::Component {
  ENGINE_CLASS(BenchTarget, eng::Component)
  float health = 100;
  std::string label;
  glm::vec3 offset{0.0f};
  eng::Color tint;
  BenchTeam team = BenchTeam::Red;
  void Damage(float amount) { health -= amount; }
  static void bind(eng::Binder<BenchTarget>& b) {
    b.field("health", &BenchTarget::health).positive();
    b.field("label", &BenchTarget::label);
    b.field("offset", &BenchTarget::offset);
    b.field("tint", &BenchTarget::tint);
    b.field("team", &BenchTarget::team);
    b.method("Damage", &BenchTarget::Damage);
  }
};

// Holds the links between objects. The scene text spells a reference as a path, with
// ":BenchTarget" added where a component is meant instead of the object itself.
class BenchLink : public eng::Component {
  ENGINE_CLASS(BenchLink, eng::Component)
  eng::Ref<eng::GameObject> next;
  eng::Ref<BenchTarget> peer;
  std::vector<BenchWave> waves;
  eng::EventList onHit;
  static void bind(eng::Binder<BenchLink>& b) {
    b.field("next", &BenchLink::next);
    b.field("peer", &BenchLink::peer);
    b.field("waves", &BenchLink::waves);
    b.field("onHit", &BenchLink::onHit);
  }
};

}  // namespace

// The generated text gives these class names as "type", so renaming a class means changing item()
// or the Marker template as well.
ENGINE_REGISTER(BenchTarget)
ENGINE_REGISTER(BenchLink)

namespace {

// Sets the items written per group, the wrap of each item's next link and the object count
// reported by BM_LoadSceneIntoWorld.
constexpr int kItemsPerGroup = 10;

// Writes one object as JSON; doubled braces are fmt's escape for a single one. item(3, 9) gives
// position [9.5, 0, -3.25], rotation 324 and next "/Group3/Item0", since (9 + 1) % 10 wraps to the
// first item and so never names one that is absent. Peer, spawnPoint and the Damage target all
// point back at the item's own path.
std::string item(int group, int index) {
  std::string i = fmt::format("/Group{}/Item{}", group, index);
  return fmt::format(
      R"(        {{
          "name": "Item{1}",
          "tag": "Prop",
          "layer": {2},
          "position": [{1}.5, 0, -{0}.25],
          "rotation": [0, {3}, 0],
          "components": [
            {{"type": "BenchTarget", "health": 50, "label": "item {0}.{1}", "offset": [0, 1, 0],
             "tint": "#80FF40FF", "team": "Blue"}},
            {{
              "type": "BenchLink",
              "next": "/Group{0}/Item{4}",
              "peer": "{5}:BenchTarget",
              "waves": [{{"count": 3, "delay": 0.5, "spawnPoint": "{5}"}}],
              "onHit": [
                {{"target": "{5}:BenchTarget", "call": "Damage", "args": [5]}},
                {{"target": "/Group{0}/Item{4}", "call": "SetActive", "args": [false]}}
              ]
            }}
          ]
        }})",
      group, index, index % 32, index * 36, (index + 1) % kItemsPerGroup, i);
}

// Appends whole groups, ten items and a placed Marker each, until the text reaches targetBytes.
// The size is tested only between groups, so the result runs over by up to about one group but
// stays complete JSON.
std::string generatedScene(size_t targetBytes) {
  std::string text = "{\n  \"objects\": [\n";
  for (int group = 0; text.size() < targetBytes; ++group) {
    if (group > 0) text += ",\n";
    text += fmt::format("    {{\n      \"name\": \"Group{}\",\n      \"children\": [\n", group);
    for (int i = 0; i < kItemsPerGroup; ++i) text += (i ? ",\n" : "") + item(group, i);
    text += ",\n        {\"template\": \"Marker\", \"position\": [0, 2, 0]}\n      ]\n    }";
  }
  return text + "\n  ]\n}\n";
}

// A scenes directory holding a generated scene of `megabytes` MB and the template it places.
struct GeneratedScenes {
  // The process id and the size in the name keep parallel runs and different sizes from sharing a
  // directory.
  std::filesystem::path directory;
  // Length of Big.json alone, without the template; the throughput figures are based on it.
  size_t bytes = 0;
  explicit GeneratedScenes(int64_t megabytes)
      : directory(std::filesystem::temp_directory_path() /
                  fmt::format("fps_scene_bench_{}_{}", getpid(), megabytes)) {
    std::filesystem::create_directories(directory / "templates");
    // The shift turns megabytes into bytes: 4 becomes 4,194,304.
    std::string scene = generatedScene(static_cast<size_t>(megabytes) << 20);
    bytes = scene.size();
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything reads it.
    std::ofstream(directory / "Big.json") << scene;
    std::ofstream(directory / "templates" / "Marker.json")
        << R"({"name": "Marker", "components": [{"type": "BenchTarget", "label": "marker"}]})";
  }
  // The destructor deletes the directory, so a copy going out of scope would remove files the
  // other object still refers to.
  GeneratedScenes(const GeneratedScenes&) = delete;
  GeneratedScenes& operator=(const GeneratedScenes&) = delete;
  ~GeneratedScenes() { std::filesystem::remove_all(directory); }
};

// Generates each size once, on first request, and shares it between benchmarks. try_emplace builds
// the entry in place, which the deleted copy constructor requires, and map entries do not move, so
// returned references stay valid until the program exits and the directories are removed.
const GeneratedScenes& scenes(int64_t megabytes = 1) {
  static std::map<int64_t, GeneratedScenes> generated;
  return generated.try_emplace(megabytes, megabytes).first->second;
}

// Call after the timed loop, when iterations() holds the final count: 10 iterations over 1,048,576
// bytes report 10,485,760.
void countBytes(benchmark::State& state, size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["bytes"] = static_cast<double>(bytes);
}

// Throws on the first error, so that a scene that fails to validate is not timed as if it had
// loaded.
void expectValid(const std::vector<eng::SceneError>& errors) {
  if (!errors.empty()) throw std::runtime_error(errors.front().format());
}

void BM_PrepareSceneFromDisk(benchmark::State& state) {
  const GeneratedScenes& generated = scenes(state.range(0));
  for (auto _ : state) {
    // A new library per iteration starts without a prepared scene; its construction and
    // destruction are part of the time.
    eng::SceneLibrary library(generated.directory);
    expectValid(library.prepare("Big"));
  }
  countBytes(state, generated.bytes);
}
BENCHMARK(BM_PrepareSceneFromDisk)
    ->ArgName("MB")
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond);

void BM_PrepareCachedScene(benchmark::State& state) {
  eng::SceneLibrary library(scenes().directory);
  // This untimed call fills the cache, so the loop measures only repeated requests.
  expectValid(library.prepare("Big"));
  for (auto _ : state) benchmark::DoNotOptimize(library.prepare("Big").size());
}
BENCHMARK(BM_PrepareCachedScene)->Unit(benchmark::kMicrosecond);

void BM_LoadSceneIntoWorld(benchmark::State& state) {
  const GeneratedScenes& generated = scenes(state.range(0));
  // One world serves all iterations, so from the second on, load works on a world that has already
  // loaded the scene.
  eng::World world;
  for (auto _ : state) {
    eng::SceneFiles::of(world).setDirectory(
        generated.directory);  // a fresh library: nothing cached
    std::string error;
    if (!world.scenes().load("Big", &error)) throw std::runtime_error(error);
  }
  countBytes(state, generated.bytes);
  // Each root is a group of 12 objects: itself, ten items and one Marker. 100 roots give 1,200.
  state.counters["objects"] = static_cast<double>(world.sceneRoots().size() * (kItemsPerGroup + 2));
}
// Runs 1, 2, 4, 8 and 16 MB.
BENCHMARK(BM_LoadSceneIntoWorld)
    ->ArgName("MB")
    ->RangeMultiplier(2)
    ->Range(1, 16)
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The count is cumulative for the whole process, so callers take the difference of two readings.
long minorPageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// Where a load's time goes, one step timed per benchmark (the others run untimed): 0 prepare
// (read, parse, validate), 1 build the prepared scene into an empty world, 2 free the built
// objects (the world's end, as an unload does), 3 free the prepared description. The counter
// `faults` is the step's minor page faults: memory the allocator took from the system afresh.
void BM_SceneLoadStep(benchmark::State& state) {
  const int64_t timed = state.range(0);
  const GeneratedScenes& generated = scenes(state.range(1));
  using Clock = std::chrono::steady_clock;
  double faults = 0;
  for (auto _ : state) {
    auto library = std::make_unique<eng::SceneLibrary>(generated.directory);
    auto world = std::make_unique<eng::World>();
    // The order is fixed: build needs the prepared library, and the world is freed while the
    // library still exists. The lambdas capture by reference, so the resets in steps 2 and 3 empty
    // the loop's own pointers and nothing is left to free at the end of the iteration.
    const std::function<void()> steps[] = {[&] { expectValid(library->prepare("Big")); },
                                           [&] { expectValid(library->build(*world, "Big")); },
                                           [&] { world.reset(); }, [&] { library.reset(); }};
    for (int64_t step = 0; step < 4; ++step) {
      // Faults are read before the clock starts and again after it stops, which keeps the
      // getrusage calls out of the measured time.
      const long faultsBefore = minorPageFaults();
      const Clock::time_point start = Clock::now();
      steps[step]();
      // Steps other than the timed one still run, as later steps depend on them.
      if (step != timed) continue;
      state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
      faults += static_cast<double>(minorPageFaults() - faultsBefore);
    }
  }
  // Average per iteration, so runs of different lengths compare.
  state.counters["faults"] = faults / static_cast<double>(state.iterations());
}
// Four steps by five sizes make 20 runs. UseManualTime makes the reported time come from
// SetIterationTime; otherwise all four steps would be counted.
BENCHMARK(BM_SceneLoadStep)
    ->ArgNames({"step", "MB"})
    ->ArgsProduct({{0, 1, 2, 3}, {1, 2, 4, 8, 16}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
