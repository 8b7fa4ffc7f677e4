#pragma once

// The command line of tessaron-calc: what the user asked for, read from the
// options with CLI11 into a method (core/method.h) and checked by it before
// anything is computed.

#include <stdexcept>
#include <string>
#include <variant>

#include "method.h"
#include "names.h"
#include "units.h"

namespace tcalc {

// A wrong command line. The text names the option and says what is wrong,
// on one line ("--length: must be above zero").
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// tessaron-calc itself: one column over a sweep of temperatures or an oven
// program in time.
struct Request {
  method::Method method;
  calc::PressureUnit unit = calc::PressureUnit::kKPa;  // of the pressures shown
  OutputFormat format = OutputFormat::kTable;
  bool wide = false;
};

// tessaron-calc translate: an original method and what changes.
struct TranslateRequest {
  method::Method original;  // a single temperature is a sweep of one
  method::Change change;
  std::string target = "--speed-gain";                 // the option of the new set point
  calc::PressureUnit unit = calc::PressureUnit::kKPa;  // of the pressures shown
  OutputFormat format = OutputFormat::kTable;
  std::string solutes;  // a solute file to predict under both methods; "-" standard input
};

// tessaron-calc predict: the retention times of the compounds of a solute
// file under one method.
struct PredictRequest {
  method::Method method;  // with an oven program
  std::string solutes;    // the file's name; "-" for standard input
  OutputFormat format = OutputFormat::kTable;
};

// Reads the command line. Returns the request, checked, or the text to print
// on standard output for --help and --version. Throws UsageError.
std::variant<Request, TranslateRequest, PredictRequest, std::string> ParseCommandLine(
    int argc, const char* const* argv);

}  // namespace tcalc
