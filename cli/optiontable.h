#pragma once

// Every option of tessaron-calc and of its translate and efficiency
// commands, each declared once: its names, its value, its help and the
// parser that reads its value.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "words.h"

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
  kToOptimum,
  kSolute,
  kRings,
  kDiffusion,
  kRetentionFactor,
  kPhaseDiffusion,
  kRetentionTimes,
  kCurve,
  kSolutes,
  kFormat,
  kTranslateFormat,
  kWide,
  kLogLevel,
  kCount
};
inline constexpr std::size_t kOptionCount = static_cast<std::size_t>(Opt::kCount);

// Which commands have the option, one bit each: tessaron-calc itself,
// translate, efficiency and predict, and the unions the table names.
enum Scope : unsigned {
  kCalc = 1,
  kTranslate = 2,
  kEfficiency = 4,
  kPredict = 8,
  kMethodRun = kCalc | kTranslate | kPredict,  // the commands that run an oven program
  kAll = kCalc | kTranslate | kEfficiency | kPredict,
};
constexpr Scope operator|(Scope a, Scope b) {
  return static_cast<Scope>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// Why the option's text cannot be read as its value; nullopt when it can.
using TextCheck = std::optional<words::Refusal> (*)(const std::string& text);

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
