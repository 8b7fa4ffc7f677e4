#pragma once

// The output of tessaron-calc efficiency: the plate height at the set point
// and both optima, or the van Deemter curve, as a table, csv or json. The
// model is the core's (core/separation/methodefficiency.h).

#include <string>
#include <string_view>
#include <vector>

#include "methodtable.h"
#include "options.h"

namespace tcalc {

// The whole output, in the request's format. Throws UsageError for a
// --curve that the model refuses, before anything is written.
std::string FormatEfficiency(const EfficiencyRequest& request);

}  // namespace tcalc
