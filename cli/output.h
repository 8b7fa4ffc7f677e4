#pragma once

// What tessaron-calc prints: a table for people, csv and json for scripts.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "answer.h"
#include "method.h"
#include "options.h"

namespace tcalc {

// Where the output goes, a piece at a time.
using Out = std::function<void(std::string_view text)>;

// The request's rows (method::Rows of its method) in its format: csv and
// json a row at a time, a table measured over all of them.
void WriteRun(const Request& request, const std::vector<method::Row>& rows, const Out& out);

// The rows already computed, as WriteRun writes them in json.
std::string RunJson(const method::Method& method, const std::vector<method::Row>& rows);

// The viscosity model in use, as the "Column:" line names it.
std::string ViscosityText(calc::ViscosityModel model, gasnames::GasCode gas);

// The lines above a table that name the method: its column, conditions,
// control and oven program.
std::string MethodHeader(const method::Method& method);

struct SideBySide;  // prediction.h

// The whole output of a translation, in its format, with the retention
// times predicted under both methods where there are.
std::string FormatTranslation(const TranslateRequest& request,
                              const method::Translation& translation,
                              const SideBySide* predicted = nullptr);

// Everything for standard error beside a translation: the viscosity
// warnings of the original's gas and of a new one over the original's
// program, the phase-ratio note and the gain warning.
std::string TranslationWarnings(const TranslateRequest& request,
                                const method::Translation& translation);

// A note of the core as a line for standard error: "tessaron-calc:
// warning: ..." or "tessaron-calc: note: ...", with the command line's
// options named where it names a control.
std::string NoteLine(const answer::Note& note);

// The warnings on a method's oven program (answer::OvenNotes), as lines.
std::string OvenWarnings(const method::Method& method);

// The viscosity warning of a method with an oven program over the
// temperatures of its steps, between which all of its own lie.
std::string ProgramViscosityWarning(const method::Method& method);

// The warning for standard error when a temperature (degrees C, any order)
// lies outside the range that the viscosity model is valid for; empty when
// all lie inside.
std::string ViscosityWarning(gasnames::GasCode gas, calc::ViscosityModel model,
                             const std::vector<long double>& celsius);

}  // namespace tcalc
