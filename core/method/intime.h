#pragma once

// The method in time, as the migration integral and a translation's control
// take it: the oven program as corners (min, K), with a corner at each corner
// of its pressure program, and the column's hold-up time at every moment, as
// the method's control sets it (the kept quantity at its value at the first
// temperature, or the pressure program's pressure).

#include <vector>

#include "method.h"
#include "timeline.h"

namespace method {

// The oven program as the integration takes it: each start and end of a
// ramp or hold (min, K), and a corner at each corner of the pressure program
// within it. None without an oven program.
std::vector<Corner> RetentionProgram(const Method& method);

// The method's hold-up time (min) at a time (min) and oven temperature (K):
// the engine's answer for the method's column at the pressure program's
// pressure at that time, or with the kept quantity at its value at the first
// temperature. Beyond the oven program's end the pressure program stays as it
// is there, as the final hold does. NaN where there is none. For a method that
// Check refuses (but for its number of rows) it gives NaN.
HoldUpTime HoldUpTimeAlong(const Method& method);

}  // namespace method
