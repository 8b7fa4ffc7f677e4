#pragma once

// The command line of tessaron-calc: what the user asked for, read from the
// options with CLI11 and checked before anything is computed.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "gasnames.h"
#include "program.h"
#include "solver.h"
#include "units.h"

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

// The quantity that sets the flow; the hold-up time sets the velocity.
enum class Quantity { kPressure, kFlow, kVelocity, kHoldUpTime };

// A set point: the value as the user gave it (the pressure already stored,
// in Pa above ambient; the others in ml/min, cm/s or min).
struct SetPoint {
  Quantity quantity;
  long double value;
};

enum class SplitKind { kRatio, kFlow };
struct Split {
  SplitKind kind;
  long double value;  // split flow per column flow, or ml/min
};

// A column with its carrier gas, as the user gave it.
struct Column {
  long double length = 100;     // m
  long double diameter = 0.25;  // mm
  long double film = 0;         // um
  gasnames::GasCode gas = gasnames::kHelium;
};

// The pressures and the reference temperature of the flow equations, as
// stored (Pa absolute, K), and how the user named the outlet.
struct Conditions {
  OutletKind outlet = OutletKind::kAtmosphere;
  calc::Conditions stored;  // the window's by default
  calc::ViscosityModel viscosity = calc::ViscosityModel::kCompatible;
};

// The name of a viscosity model as --viscosity spells it ("compatible").
std::string_view ViscosityModelName(calc::ViscosityModel model);

// The unit of --unit: the window's row (its name and display digits) and
// the defined factor that bare pressures are read and shown with.
struct Unit {
  const calc::PressureUnitRow* row;
  const calc::NamedPressureUnit* defined;
};

enum class Solve { kNothing, kLength, kDiameter };

// tessaron-calc itself: one column over a sweep of temperatures or an oven
// program in time.
struct Request {
  Column column;
  Conditions conditions;
  SetPoint set{Quantity::kPressure, 350000};  // met at the first temperature (350 kPa)
  Solve solve = Solve::kNothing;              // the column's length or diameter
  long double solveHoldUpTime = 0;            // min, with solve
  std::optional<Split> split;
  Quantity keep = Quantity::kPressure;           // held over the program; never kHoldUpTime
  std::vector<long double> temperatures{35.0L};  // degrees C, without oven
  std::optional<OvenProgram> oven;
  long double every = 1;  // min between the oven program's rows
  Unit unit{};            // of the pressures shown
  OutputFormat format = OutputFormat::kTable;
  bool wide = false;
};

// tessaron-calc translate: an original method and what changes.
struct TranslateRequest {
  Column from;
  Conditions fromConditions;
  SetPoint set{Quantity::kPressure, 350000};
  OvenProgram oven;  // a single temperature is a program of one hold of 0
  Column to;
  Conditions toConditions;
  std::optional<SetPoint> toSet;  // without it, the speed gain
  long double speedGain = 1;
  std::vector<long double> retentionTimes;  // min
  Unit unit{};                              // of the pressures shown
  OutputFormat format = OutputFormat::kTable;
};

// The English name of a gas as the command line spells it ("helium").
std::string_view GasOptionName(gasnames::GasCode gas);

// The name of a quantity as --keep spells it ("pressure").
std::string_view QuantityName(Quantity quantity);

// Reads the command line. Returns the request, or the text to print on
// standard output for --help and --version. Throws UsageError.
std::variant<Request, TranslateRequest, std::string> ParseCommandLine(int argc,
                                                                      const char* const* argv);

}  // namespace tcalc
