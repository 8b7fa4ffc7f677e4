#pragma once

// Runs the calculator over the temperatures of a request: the same
// recalculation as the window, fed through TCalculator::Enter.

#include <vector>

#include "calculator.h"
#include "options.h"

namespace tcalc {

// The calculator's values at one temperature of the program.
struct Row {
  long double temperature;  // degrees C, as entered
  calc::State state;
};

// One row per temperature. Throws UsageError for an input the calculator
// does not take (a length or diameter not above zero, a temperature at or
// below absolute zero, a value beyond the double range).
std::vector<Row> RunProgram(const Request& request);

}  // namespace tcalc
