// Parsing a generated scene-like JSON document of 1 to 16 MB (and freeing it): objects with names,
// transforms, flags and nested component settings, spread over many lines like a hand-edited file.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <variant>

#include "platform/scene/json.h"

namespace {

// Appends whole objects until the text reaches targetBytes, then closes the array, so the document
// runs slightly over the target and is never cut mid-object. The content depends only on the
// index, so a given size yields the same bytes on every run.
std::string sceneDocument(size_t targetBytes) {
  std::string text = "{\n  \"name\": \"generated\",\n  \"objects\": [\n";
  for (int i = 0; text.size() < targetBytes; ++i) {
    if (i > 0) text += ",\n";
    std::string n = std::to_string(i);
    text += "    {\n";
    text += "      \"name\": \"crate_" + n + "\",\n";
    text += "      \"tag\": \"prop\\t\\\"wooden\\\" \\u00e9\",\n";
    // Object 12 gets [12.25, -12.5, 1.0e-2]: a fraction, a negative and an exponent.
    text += fmt::format("      \"position\": [{0}.25, -{0}.5, 1.0e-2],\n", n);
    text += "      \"rotation\": [0, 0.7071067811865476, 0, 0.7071067811865476],\n";
    text +=
        "      \"active\": true, \"parent\": null, \"layer\": " + std::to_string(i % 32) + ",\n";
    text += "      \"components\": [{\"type\": \"Body\", \"mass\": 12.5, \"kinematic\": false},\n";
    text += "                     {\"type\": \"Mesh\", \"asset\": \"models/crate.mesh\"}]\n";
    text += "    }";
  }
  return text + "\n  ]\n}\n";
}

void BM_ParseSceneDocument(benchmark::State& state) {
  // Built once, outside the timed loop; the shift turns megabytes into bytes, 4 becoming
  // 4,194,304.
  const std::string text = sceneDocument(static_cast<size_t>(state.range(0)) << 20);
  for (auto _ : state) {
    // Scoped to the iteration, so destroying the result is timed too.
    auto result = eng::json::parse(text);
    if (!std::holds_alternative<eng::json::Document>(result))
      throw std::runtime_error(std::get<eng::json::ParseError>(result).message);
    benchmark::DoNotOptimize(result);
  }
  // Uses the real length, since the text overshoots the requested size.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseSceneDocument)
    ->ArgName("MB")
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond);

}  // namespace
