#pragma once
// The mistakes a class's `bind` can make that compile but would be silently wrong at run time.
#include <string>
#include <vector>

#include "platform/runtime/reflection.h"

namespace eng::detail {

// One line per mistake in `info`'s declaration, checked against its base and against the classes
// `registered` before it.
std::vector<std::string> declarationErrorsOf(const ClassInfo& info,
                                             const std::vector<ClassInfo*>& registered);

}  // namespace eng::detail
