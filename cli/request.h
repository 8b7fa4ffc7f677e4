#pragma once

// From the options as given to a checked request: the method they describe,
// and the first of the method's problems as a wrong command line.

#include "given.h"
#include "options.h"

namespace tcalc {

// Throw UsageError.
Request RequestOf(const Given& given);
TranslateRequest TranslateRequestOf(const Given& given);
EfficiencyRequest EfficiencyRequestOf(const Given& given);

}  // namespace tcalc
