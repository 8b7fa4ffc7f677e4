#pragma once

// Every option of tessaron-calc and of its translate command, each declared
// once: its names, its value, its help and the parser that reads its value.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tcalc {

enum class Opt : std::size_t {
  kLength,
  kDiameter,
  kFilm,
  kGas,
  kTemperature,
  kOneTemperature,
  kOven,
  kPressureProgram,
  kEvery,
  kPressure,
  kFlow,
  kVelocity,
  kHoldUpTime,
  kUnit,
  kSolve,
  kSplitRatio,
  kSplitFlow,
  kOutlet,
  kAmbient,
  kReferenceTemperature,
  kReferencePressure,
  kViscosity,
  kKeep,
  kToLength,
  kToDiameter,
  kToFilm,
  kToGas,
  kToOutlet,
  kToKeep,
  kSpeedGain,
  kToPressure,
  kToFlow,
  kToVelocity,
  kToHoldUpTime,
  kRetentionTimes,
  kSolutes,
  kFormat,
  kTranslateFormat,
  kWide,
  kCount
};
inline constexpr std::size_t kOptionCount = static_cast<std::size_t>(Opt::kCount);

// Which commands have the option: tessaron-calc itself, translate, predict.
enum Scope : unsigned {
  kCalc = 1,
  kTranslate = 2,
  kBoth = kCalc | kTranslate,
  kPredict = 4,
  kCalcPredict = kCalc | kPredict,
  kTranslatePredict = kTranslate | kPredict,
  kAll = kCalc | kTranslate | kPredict,
};

// The option's value as a one-line reason why its text cannot be read;
// empty when it can.
using TextCheck = std::string (*)(const std::string& text);

struct OptionRow {
  Opt id;
  Scope scope;
  const char* names;
  const char* valueName;  // null for a flag
  const char* group;
  const char* help;
  TextCheck check;
};

// Every option, in the order of --help.
std::span<const OptionRow> Options();
const OptionRow& RowOf(Opt id);

// The name that messages use: the long one ("--length").
std::string_view NameOf(Opt id);

// The row's help, with the gases of the gas table where it lists them.
std::string HelpOf(const OptionRow& row);

}  // namespace tcalc
