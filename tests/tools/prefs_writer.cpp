// Writes k0, k1, ... with the values 0, 1, ... to the preference store named on its command line
// and prints each value once its write has returned, so that a test can kill it at any moment and
// check that every printed write was kept. After the last write it keeps the store open until its
// standard input closes.
#include <cstdio>
#include <exception>

#include "platform/prefs/preference_store.h"
#include "platform/runtime/log.h"

namespace {
constexpr int32_t kKeys = 100000;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: prefs_writer <store file>\n");
    return 2;
  }
  eng::Log::setSink([](const eng::LogLine& line) {
    if (line.error()) std::fprintf(stderr, "%s\n", line.text.c_str());
  });
  try {
    auto store = eng::PreferenceStore::open(argv[1]);
    for (int32_t i = 0; i < kKeys; ++i) {
      store->setInt(fmt::format("k{}", i), i);
      std::printf("%d\n", i);
      std::fflush(stdout);
    }
    while (std::getchar() != EOF) {
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "prefs_writer: %s\n", e.what());
    return 1;
  }
}
