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

// The table output's parts: the lines above the table, its columns (the
// point's name first: "Set point", "Efficiency optimum", "Speed optimum";
// numbers with the decimal separator `separator`) and the lines below it
// (an optimum it cannot show). The table output lays them out with ".".
struct EfficiencyTable {
  std::string header;
  std::vector<method::TableColumn> columns;
  std::string unshown;
};
EfficiencyTable EfficiencyTableOf(const EfficiencyRequest& request, std::string_view separator);

}  // namespace tcalc
