#pragma once

// What tessaron-calc prints: a table for people, csv and json for scripts.

#include <string>
#include <vector>

#include "method.h"
#include "options.h"

namespace tcalc {

// The whole output of a request's rows, in its format; `column` is the
// method's column as run (its length or diameter solved for).
std::string FormatRun(const Request& request, const method::Column& column,
                      const std::vector<method::Row>& rows);

// The whole output of a translation, in its format.
std::string FormatTranslation(const TranslateRequest& request,
                              const method::Translation& translation);

// The note for standard error when the translation changes the phase ratio.
std::string PhaseRatioNote(const method::Translation& translation);

// The warning for standard error when a temperature (degrees C, any order)
// lies outside the range that the viscosity model is valid for; empty when
// all lie inside.
std::string ViscosityWarning(gasnames::GasCode gas, calc::ViscosityModel model,
                             const std::vector<long double>& celsius);

}  // namespace tcalc
