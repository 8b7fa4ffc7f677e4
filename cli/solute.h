#pragma once

// The solute of the plate height on the command line: its options, read into
// the core's solute (core/separation/methodefficiency.h) and checked there, its texts,
// and the set point of translate --to-optimum.

#include <optional>
#include <string>
#include <string_view>

#include "efficiencytext.h"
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

// The line below a translation's table that names the optimum of its set
// point; empty without --to-optimum.
std::string OptimumNote(const TranslateRequest& request);

// --- texts ------------------------------------------------------------------------

using method::kSquareCentimetresPerSecond;

// An optimum's name as --to-optimum spells it ("efficiency").
std::string GoalName(method::Goal goal);

// The solute as given: its formula and rings, or its D1; and its k
// ("C8H10 with 1 ring, k = 3").
std::string SoluteText(const method::Solute& solute);

}  // namespace tcalc
