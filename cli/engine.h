#pragma once

// The one door of tessaron-calc to the engine: a column, its conditions, a
// temperature and a set point in the command line's terms, every result out.

#include <optional>

#include "method.h"
#include "options.h"

namespace tcalc::engine {

// The results at `celsius` with `set` met there. A film narrows the bore.
Values Solve(const Column& column, const Conditions& conditions, long double celsius,
             const SetPoint& set, const std::optional<Split>& split);

}  // namespace tcalc::engine
