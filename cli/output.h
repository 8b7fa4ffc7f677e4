#pragma once

// What tessaron-calc prints: a table for people, csv and json for scripts.

#include <string>
#include <vector>

#include "method.h"
#include "options.h"

namespace tcalc {

// The whole output of a request's rows, in its format.
std::string FormatRun(const Request& request, const Run& run);

// The whole output of a translation, in its format.
std::string FormatTranslation(const TranslateRequest& request, const Translation& translation);

// The note for standard error when the translation changes the phase ratio.
std::string PhaseRatioNote(const Translation& translation);

// The warning for standard error when a temperature of the program (degrees
// C, any order) lies outside the range that the chosen viscosity model is
// valid for; empty when all lie inside.
std::string ViscosityWarning(const Conditions& conditions, gasnames::GasCode gas,
                             const std::vector<long double>& celsius);

}  // namespace tcalc
