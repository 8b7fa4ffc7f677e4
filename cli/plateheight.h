#pragma once

// The plate height on the command line: the solute's options, tessaron-calc
// efficiency's output, and the set point of translate --to-optimum. The
// model is the core's (core/methodefficiency.h).

#include <optional>
#include <string>
#include <string_view>

#include "given.h"
#include "methodefficiency.h"
#include "options.h"

namespace tcalc {

// The first of the solute's options that was given, in the order of the table.
std::optional<Opt> AnySoluteOption(const Given& given);

// The solute of the options, checked; `command` names what needs one
// ("efficiency: needs --solute or --diffusion"). Throws UsageError.
method::Solute SoluteOf(const Given& given, std::string_view command);

// Sets the translation's new set point at the optimum it asks for, of the new
// column and gas; throws UsageError where that optimum is not found.
void SetToOptimum(TranslateRequest& request);

// The whole output of tessaron-calc efficiency, in its format. Throws
// UsageError for a --curve that the model refuses, before anything is
// written.
std::string FormatEfficiency(const EfficiencyRequest& request);

// The line below a translation's table that names the optimum of its set
// point; empty without --to-optimum.
std::string OptimumNote(const TranslateRequest& request);

}  // namespace tcalc
