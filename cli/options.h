#pragma once

// The command line of tessaron-calc: what the user asked for, read from the
// options with CLI11 and checked before anything is computed.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calculator.h"
#include "gasnames.h"

namespace tcalc {

// A wrong command line. The text names the option and says what is wrong,
// on one line ("--length: must be above zero").
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class OutputFormat { kTable, kCsv, kJson };

// Where the column ends, as the user named it.
enum class OutletKind { kAtmosphere, kVacuum, kGiven };

// A value handed to the calculator as if typed into the field: in the
// field's unit (the pressure in kPa).
struct Entry {
  calc::Field field;
  long double value;
};

// A pressure unit of the command line. psi is converted with the exact
// factor, not with the window's reading factor.
struct PressureUnitRow {
  std::string_view name;
  calc::PressureUnit unit;
  long double paPerUnit;
};
const PressureUnitRow& UnitRowOf(calc::PressureUnit unit);

struct Request {
  long double length = 100;                      // m
  long double diameter = 0.25;                   // mm
  std::vector<long double> temperatures{35.0L};  // degrees C, in program order
  gasnames::GasCode gas = gasnames::kHelium;
  Entry set{calc::Field::kPres, 350};     // the quantity the user set
  std::optional<Entry> split;             // a split ratio or split flow
  calc::Field keep = calc::Field::kPres;  // held over the program
  calc::PressureUnit unit = calc::PressureUnit::kKPa;
  OutletKind outlet = OutletKind::kAtmosphere;
  calc::Conditions conditions;  // Pa and K, rounded to double as stored
  OutputFormat format = OutputFormat::kTable;
};

// The English name of a gas as the command line spells it ("helium").
std::string_view GasOptionName(gasnames::GasCode gas);

// The option that sets a field ("--length" for calc::Field::kLen).
std::string_view OptionOf(calc::Field field);

// The name of a kept quantity ("pressure", "flow", "velocity").
std::string_view KeepName(calc::Field keep);

// Reads the command line. Returns the request, or the text to print on
// standard output for --help and --version. Throws UsageError.
std::variant<Request, std::string> ParseCommandLine(int argc, const char* const* argv);

}  // namespace tcalc
