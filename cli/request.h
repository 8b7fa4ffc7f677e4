#pragma once

// From the options as given to a checked request: the method they describe,
// and the first of the method's problems as a wrong command line.

#include "given.h"
#include "options.h"

namespace tcalc {

// Throw UsageError. `rows`: whether the method's rows are computed, so that
// their number counts.
Request RequestOf(const Given& given, bool rows = true);
TranslateRequest TranslateRequestOf(const Given& given);
EfficiencyRequest EfficiencyRequestOf(const Given& given);
PredictRequest PredictRequestOf(const Given& given);

// The file of --solutes, given (prediction.cpp).
std::string SolutesOf(const Given& given);

}  // namespace tcalc
