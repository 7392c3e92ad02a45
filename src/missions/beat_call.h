#pragma once
// Beats are reached by name (the dispatch tables, the intro's landing): an operation without
// arguments that the script declared in its bind.
#include <string_view>

namespace eng {
class Component;
}

// Runs `script`'s beat `beat`; false, with a logged error naming both, when it has none.
bool runBeat(eng::Component& script, std::string_view beat);
