#include "optiontable.h"

#include <iterator>
#include <string>
#include <variant>

#include "names.h"
#include "values.h"

namespace tcalc {

namespace {

using namespace values;  // the parsers of the option values

template <auto kParse>
std::optional<words::Refusal> Checked(const std::string& text) {
  const auto parsed = kParse(text);
  if (const auto* why = std::get_if<words::Refusal>(&parsed)) return *why;
  return std::nullopt;
}

// Where a help text lists the gases of the gas table.
constexpr std::string_view kGasList = "%GASES%";

constexpr const char* kColumn = "Column";
constexpr const char* kSet = "Set quantity (at most one; without any: --pressure 350)";
constexpr const char* kSplitGroup = "Split injector (at most one)";
constexpr const char* kConditions = "Conditions";
constexpr const char* kProgram = "Oven program";
constexpr const char* kTarget = "The new method (each defaults to the original's)";
constexpr const char* kTargetSet = "The new set point (at most one; default --speed-gain 1)";
constexpr const char* kSolute = "Solute (--solute or --diffusion)";
constexpr const char* kOutput = "Output";
constexpr const char* kSolutesGroup = "Compounds";

// Every option, in the order of --help.
constexpr OptionRow kOptions[] = {
    {Opt::kLength, kAll, "-l,--length", "M", kColumn, "Column length in m (default 100).",
     Checked<Number>},
    {Opt::kDiameter, kAll, "-d,--diameter", "MM", kColumn, "Inner diameter in mm (default 0.25).",
     Checked<Number>},
    {Opt::kFilm, kAll, "--film", "UM", kColumn,
     "Film thickness in um (default 0); the gas flows\n"
     "through the open bore, and the phase ratio is\n"
     "shown.",
     Checked<Number>},
    {Opt::kGas, kAll, "-g,--gas", "GAS", kColumn,
     "Carrier gas (default helium), in any case:\n%GASES%", Checked<Gas>},
    {Opt::kTemperature, kCalc, "-t,--temperature", "C|START:STOP:STEP", kProgram,
     "Column temperature in degrees C (default 35), or\n"
     "every temperature from START in steps of STEP\n"
     "(which may be negative) and STOP itself.",
     Checked<Sweep>},
    {Opt::kOneTemperature, kTranslate | kEfficiency, "-t,--temperature", "C", kProgram,
     "One column temperature in degrees C (default\n"
     "35).",
     Checked<Number>},
    {Opt::kOven, kMethodRun, "--oven", "T0:H0,R1:T1:H1,...", kProgram,
     "Oven program in time: T0 degrees C held for H0\n"
     "min, then at R1 degrees C/min to T1, held for H1\n"
     "min, and so on.",
     Checked<Oven>},
    {Opt::kPressureProgram, kMethodRun, "--pressure-program", "P0:H0,R1:P1:H1,...", kProgram,
     "Inlet pressure program in time beside --oven:\n"
     "P0 kPa gauge held for H0 min, then at R1 kPa/min\n"
     "to P1, held for H1 min, and so on; then its last\n"
     "pressure holds. In place of a set quantity and\n"
     "--keep.",
     Checked<PressureProgramOf>},
    {Opt::kEvery, kCalc, "--every", "MIN", kProgram,
     "Minutes between the rows of --oven (default 1);\n"
     "each start and end of a ramp or hold has a row.",
     Checked<Number>},
    {Opt::kPressure, kAll, "--pressure", "P[UNIT]", kSet,
     "Inlet pressure above ambient; a unit may follow\n"
     "(kPa, psi, bar, Pa, mbar, hPa, atm, MPa), else\n"
     "in --unit.",
     Checked<Pressure>},
    {Opt::kFlow, kAll, "--flow", "ML_MIN", kSet,
     "Column flow in ml/min at the reference\n"
     "conditions.",
     Checked<Number>},
    {Opt::kVelocity, kAll, "--velocity", "CM_S", kSet, "Mean linear velocity in cm/s.",
     Checked<Number>},
    {Opt::kHoldUpTime, kAll, "--hold-up-time", "MIN", kSet,
     "Hold-up time in min (of an unretained peak).", Checked<Number>},
    {Opt::kUnit, kAll, "--unit", "kPa|psi|bar", kSet,
     "Unit of a bare --pressure and of the pressures\n"
     "shown (default kPa; psi by its definition, about\n"
     "6894.757 Pa). csv and json give kPa.",
     Checked<DisplayUnit>},
    {Opt::kSolve, kCalc, "--solve", "length|diameter", kSet,
     "With --pressure and --hold-up-time: the column\n"
     "length or inner diameter that meets both.",
     Checked<KeywordOf<kSolveRows>>},
    {Opt::kSplitRatio, kCalc, "--split-ratio", "R", kSplitGroup,
     "Split ratio: split flow per unit of column flow.", Checked<Number>},
    {Opt::kSplitFlow, kCalc, "--split-flow", "ML_MIN", kSplitGroup,
     "Split flow in ml/min at the reference\n"
     "conditions.",
     Checked<Number>},
    {Opt::kOutlet, kAll, "--outlet", "atmosphere|vacuum|P", kConditions,
     "Absolute outlet pressure: atmosphere (the\n"
     "ambient pressure; default), vacuum (0, as into\n"
     "a mass spectrometer) or a pressure (kPa when\n"
     "bare).",
     Checked<OutletOf>},
    {Opt::kAmbient, kAll, "--ambient", "P", kConditions,
     "Absolute ambient pressure (default 101.325 kPa);\n"
     "the inlet pressure is above it.",
     Checked<Pressure>},
    {Opt::kReferenceTemperature, kAll, "--reference-temperature", "C", kConditions,
     "Temperature of the flows in degrees C (default\n"
     "24.85, which is 298 K).",
     Checked<Number>},
    {Opt::kReferencePressure, kAll, "--reference-pressure", "P", kConditions,
     "Absolute pressure of the flows (default 101.325\n"
     "kPa).",
     Checked<Pressure>},
    {Opt::kViscosity, kAll, "--viscosity", "reference|compatible", kConditions,
     "The gas's viscosity: reference (published\n"
     "dilute-gas correlations, within about 0.5 %;\n"
     "docs/accuracy.md; default) or compatible (the\n"
     "window's fit: the window's numbers).",
     Checked<KeywordOf<kViscosityRows>>},
    {Opt::kKeep, kMethodRun, "--keep", "pressure|flow|velocity", kProgram,
     "What stays fixed while the temperature changes\n"
     "(default: what was set; velocity for\n"
     "--hold-up-time): pressure (a manual regulator),\n"
     "flow (constant-flow control) or velocity.",
     Checked<KeywordOf<kKeepRows>>},
    {Opt::kToLength, kTranslate, "--to-length", "M", kTarget, "Column length in m.",
     Checked<Number>},
    {Opt::kToDiameter, kTranslate, "--to-diameter", "MM", kTarget, "Inner diameter in mm.",
     Checked<Number>},
    {Opt::kToFilm, kTranslate, "--to-film", "UM", kTarget, "Film thickness in um.",
     Checked<Number>},
    {Opt::kToGas, kTranslate, "--to-gas", "GAS", kTarget, "Carrier gas:\n%GASES%", Checked<Gas>},
    {Opt::kToOutlet, kTranslate, "--to-outlet", "atmosphere|vacuum|P", kTarget,
     "Absolute outlet pressure.", Checked<OutletOf>},
    {Opt::kToKeep, kTranslate, "--to-keep", "pressure|flow|velocity", kTarget,
     "What the new method keeps from its set point.\n"
     "Default: what keeps the speed gain the same all\n"
     "along the program: the velocity where the\n"
     "original keeps its velocity, else a pressure\n"
     "program.",
     Checked<KeywordOf<kKeepRows>>},
    {Opt::kSpeedGain, kTranslate, "--speed-gain", "G", kTargetSet,
     "The new hold-up time is the original's divided\n"
     "by G.",
     Checked<Number>},
    {Opt::kToPressure, kTranslate, "--to-pressure", "P[UNIT]", kTargetSet,
     "Inlet pressure above ambient.", Checked<Pressure>},
    {Opt::kToFlow, kTranslate, "--to-flow", "ML_MIN", kTargetSet, "Column flow in ml/min.",
     Checked<Number>},
    {Opt::kToVelocity, kTranslate, "--to-velocity", "CM_S", kTargetSet,
     "Mean linear velocity in cm/s.", Checked<Number>},
    {Opt::kToHoldUpTime, kTranslate, "--to-hold-up-time", "MIN", kTargetSet, "Hold-up time in min.",
     Checked<Number>},
    {Opt::kToOptimum, kTranslate, "--to-optimum", "efficiency|speed", kTargetSet,
     "The mean velocity of least plate height\n"
     "(efficiency) or least hold-up time per plate\n"
     "(speed) of the new column and gas, for the\n"
     "solute.",
     Checked<KeywordOf<kGoalRows>>},
    {Opt::kSolute, kTranslate | kEfficiency, "--solute", "FORMULA", kSolute,
     "Molecular formula of the solute (C12H26, CHCl3);\n"
     "its diffusion coefficient in the gas, D1, then\n"
     "comes from Fuller, Schettler & Giddings.",
     Checked<AnyText>},
    {Opt::kRings, kTranslate | kEfficiency, "--rings", "N", kSolute,
     "Aromatic or heterocyclic rings of --solute\n"
     "(default 0).",
     Checked<WholeNumber>},
    {Opt::kDiffusion, kTranslate | kEfficiency, "--diffusion", "D", kSolute,
     "D1 itself instead of --solute: cm2/s at 1 atm\n"
     "and the column temperature.",
     Checked<Number>},
    {Opt::kRetentionFactor, kTranslate | kEfficiency, "--retention-factor", "K", kSolute,
     "Retention factor k of the solute (default 5).", Checked<Number>},
    {Opt::kPhaseDiffusion, kTranslate | kEfficiency, "--phase-diffusion", "DS", kSolute,
     "Diffusion coefficient of the solute in the\n"
     "film, cm2/s (default 1e-6, an assumed order of\n"
     "magnitude, not a property of any one phase).",
     Checked<Number>},
    {Opt::kRetentionTimes, kTranslate, "--retention-times", "MIN,MIN,...", kOutput,
     "Retention times of the original method, in min,\n"
     "to translate.",
     Checked<Times>},
    {Opt::kCurve, kEfficiency, "--curve", "FROM:TO:STEP", kOutput,
     "The van Deemter curve instead: the plate height\n"
     "and plates at every mean velocity from FROM to\n"
     "TO cm/s in steps of STEP.",
     Checked<VelocityRange>},
    {Opt::kSolutes, kTranslate | kPredict, "--solutes", "FILE", kSolutesGroup,
     "CSV file of K-centric retention parameters:\n"
     "Name, Tchar (degrees C), thetachar, dCp, and\n"
     "optionally phase and beta_ref (default 250);\n"
     "- reads standard input.",
     Checked<AnyText>},
    {Opt::kFormat, kCalc | kEfficiency | kPredict, "--format", "table|csv|json", kOutput,
     "table (default), csv or json.", Checked<KeywordOf<kFormatRows>>},
    {Opt::kTranslateFormat, kTranslate, "--format", "table|json", kOutput,
     "table (default) or json.", Checked<KeywordOf<kTranslateFormatRows>>},
    {Opt::kWide, kCalc, "--wide", nullptr, kOutput, "The table shows every column that csv has.",
     nullptr},
    {Opt::kLogLevel, kAll, "--log-level", "N", kOutput,
     "Diagnostics up to level N (0 to 6, default 0, or\n"
     "TESSARON_LOG_LEVEL) on standard error.",
     Checked<LogLevel>},
};
static_assert(std::size(kOptions) == kOptionCount);
static_assert(
    [] {
      for (std::size_t i = 0; i < kOptionCount; ++i)
        if (static_cast<std::size_t>(kOptions[i].id) != i) return false;
      return true;
    }(),
    "kOptions is in the order of Opt");

}  // namespace

std::span<const OptionRow> Options() {
  return kOptions;
}

const OptionRow& RowOf(Opt id) {
  return kOptions[static_cast<std::size_t>(id)];
}

std::string_view NameOf(Opt id) {
  const std::string_view names = RowOf(id).names;
  return names.substr(names.rfind(',') + 1);
}

std::string HelpOf(const OptionRow& row) {
  std::string help = row.help;
  if (const std::size_t at = help.find(kGasList); at != std::string::npos) {
    const auto [names, formulas] = GasNames();
    help.replace(at, kGasList.size(), names + ",\nor " + formulas + ".");
  }
  return help;
}

}  // namespace tcalc
