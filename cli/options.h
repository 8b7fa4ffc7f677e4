#pragma once

// The command line of tessaron-calc: what the user asked for, read from the
// options with CLI11 into a method (core/method/method.h) and checked by it before
// anything is computed.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include "method.h"
#include "methodefficiency.h"
#include "names.h"
#include "optiontable.h"
#include "units.h"
#include "words.h"

namespace tcalc {

// A wrong command line. The text names the option and says what is wrong,
// on one line ("--length: must be above zero").
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  UsageError(const std::string& text, Opt option) : std::runtime_error(text), option(option) {}

  // The option at fault, where one is.
  std::optional<Opt> option;
  // The method's problem behind it, where the method refused it, with the
  // method (and the change of a translation) that another face words it of.
  std::optional<method::Problem> problem;
  std::shared_ptr<const method::Method> method;
  std::shared_ptr<const method::Change> change;
  // The typed reason of a check of the command line's, which another face
  // words in its own language (words::Why).
  std::optional<words::Refusal> refusal;
  // The reason in another face's language and decimal separator, where the
  // core words it (a solute's problem).
  std::function<std::string(words::Language, std::string_view)> worded;
};

// tessaron-calc itself: one column over a sweep of temperatures or an oven
// program in time.
struct Request {
  method::Method method;
  calc::PressureUnit unit = calc::PressureUnit::kKPa;  // of the pressures shown
  OutputFormat format = OutputFormat::kTable;
  bool wide = false;
  std::optional<int> logLevel;  // --log-level, over TESSARON_LOG_LEVEL
};

// tessaron-calc translate: an original method and what changes.
struct TranslateRequest {
  method::Method original;  // a single temperature is a sweep of one
  method::Change change;
  std::string target = "--speed-gain";                 // the option of the new set point
  std::optional<method::Goal> optimum;                 // --to-optimum: the set point's
  method::Solute solute;                               // of --to-optimum
  calc::PressureUnit unit = calc::PressureUnit::kKPa;  // of the pressures shown
  OutputFormat format = OutputFormat::kTable;
  std::string solutes;          // a solute file to predict under both methods; "-" standard input
  std::optional<int> logLevel;  // --log-level, over TESSARON_LOG_LEVEL
};

// tessaron-calc efficiency: the plate height of a solute on one column at
// one temperature, and its optima, or the van Deemter curve.
struct EfficiencyRequest {
  method::Method method;  // a sweep of one temperature
  method::Solute solute;
  bool assumedPhaseDiffusion = true;  // D_s not given
  std::optional<method::VelocityRange> curve;
  calc::PressureUnit unit = calc::PressureUnit::kKPa;  // of the pressures shown
  OutputFormat format = OutputFormat::kTable;
  std::optional<int> logLevel;  // --log-level, over TESSARON_LOG_LEVEL
};

// tessaron-calc predict: the retention times of the compounds of a solute
// file under one method.
struct PredictRequest {
  method::Method method;  // with an oven program
  std::string solutes;    // the file's name; "-" for standard input
  OutputFormat format = OutputFormat::kTable;
  std::optional<int> logLevel;  // --log-level, over TESSARON_LOG_LEVEL
};

// Reads the command line. Returns the request, checked, or the text to print
// on standard output for --help and --version. Throws UsageError.
std::variant<Request, TranslateRequest, EfficiencyRequest, PredictRequest, std::string>
ParseCommandLine(int argc, const char* const* argv);

}  // namespace tcalc
