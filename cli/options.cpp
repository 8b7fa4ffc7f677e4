#include "options.h"

#include <CLI/CLI.hpp>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "gases.h"
#include "numtext.h"
#include "reasons.h"
#include "solver.h"
#include "units.h"
#include "values.h"

#ifndef TESSARON_VERSION
#error "TESSARON_VERSION must be defined by the build"
#endif

namespace tcalc {

namespace {

using namespace values;  // the parsers of the option values

// --- name tables -------------------------------------------------------------

struct KeepRow {
  std::string_view name;
  Quantity quantity;
};
constexpr KeepRow kKeepRows[] = {
    {"pressure", Quantity::kPressure},
    {"flow", Quantity::kFlow},
    {"velocity", Quantity::kVelocity},
};

struct ViscosityRow {
  std::string_view name;
  calc::ViscosityModel model;
};
constexpr ViscosityRow kViscosityRows[] = {
    {"compatible", calc::ViscosityModel::kCompatible},
    {"reference", calc::ViscosityModel::kReference},
};

struct SolveRow {
  std::string_view name;
  Solve solve;
};
constexpr SolveRow kSolveRows[] = {{"length", Solve::kLength}, {"diameter", Solve::kDiameter}};

struct FormatRow {
  std::string_view name;
  OutputFormat format;
};
constexpr FormatRow kFormatRows[] = {
    {"table", OutputFormat::kTable},
    {"csv", OutputFormat::kCsv},
    {"json", OutputFormat::kJson},
};
constexpr FormatRow kTranslateFormatRows[] = {
    {"table", OutputFormat::kTable},
    {"json", OutputFormat::kJson},
};

// --- the options, each declared once -----------------------------------------------

enum class Opt : std::size_t {
  kLength,
  kDiameter,
  kFilm,
  kGas,
  kTemperature,
  kOneTemperature,
  kOven,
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
  kSpeedGain,
  kToPressure,
  kToFlow,
  kToVelocity,
  kToHoldUpTime,
  kRetentionTimes,
  kFormat,
  kTranslateFormat,
  kWide,
  kCount
};

// Which command has the option: tessaron-calc itself, translate, or both.
enum Scope : unsigned { kCalc = 1, kTranslate = 2, kBoth = 3 };

// The option's value as a one-line reason; empty when the value is good.
using Check = std::string (*)(const std::string& text);

template <auto kParse>
std::string Checked(const std::string& text) {
  const auto parsed = kParse(text);
  const std::string* why = std::get_if<std::string>(&parsed);
  return why != nullptr ? *why : std::string();
}

struct OptionRow {
  Opt id;
  Scope scope;
  const char* names;
  const char* valueName;  // null for a flag
  const char* group;
  const char* help;
  Check check;
};

// Where a help text lists the gases of the gas table.
constexpr std::string_view kGasList = "%GASES%";

constexpr const char* kColumn = "Column";
constexpr const char* kSet = "Set quantity (at most one; without any: --pressure 350)";
constexpr const char* kSplitGroup = "Split injector (at most one)";
constexpr const char* kConditions = "Conditions";
constexpr const char* kProgram = "Oven program";
constexpr const char* kTarget = "The new method (each defaults to the original's)";
constexpr const char* kTargetSet = "The new set point (at most one; default --speed-gain 1)";
constexpr const char* kOutput = "Output";

// Every option, in the order of --help.
constexpr OptionRow kOptions[] = {
    {Opt::kLength, kBoth, "-l,--length", "M", kColumn, "Column length in m (default 100).",
     Checked<Positive>},
    {Opt::kDiameter, kBoth, "-d,--diameter", "MM", kColumn, "Inner diameter in mm (default 0.25).",
     Checked<Millimetres>},
    {Opt::kFilm, kBoth, "--film", "UM", kColumn,
     "Film thickness in um (default 0); the gas flows\n"
     "through the open bore, and the phase ratio is\n"
     "shown.",
     Checked<Micrometres>},
    {Opt::kGas, kBoth, "-g,--gas", "GAS", kColumn,
     "Carrier gas (default helium), in any case:\n%GASES%", Checked<Gas>},
    {Opt::kTemperature, kCalc, "-t,--temperature", "C|START:STOP:STEP", kProgram,
     "Column temperature in degrees C (default 35), or\n"
     "every temperature from START in steps of STEP\n"
     "(which may be negative) and STOP itself.",
     Checked<Sweep>},
    {Opt::kOneTemperature, kTranslate, "-t,--temperature", "C", kProgram,
     "Column temperature in degrees C, without --oven\n"
     "(default 35).",
     Checked<Kelvin>},
    {Opt::kOven, kBoth, "--oven", "T0:H0,R1:T1:H1,...", kProgram,
     "Oven program in time: T0 degrees C held for H0\n"
     "min, then at R1 degrees C/min to T1, held for H1\n"
     "min, and so on.",
     Checked<Oven>},
    {Opt::kEvery, kCalc, "--every", "MIN", kProgram,
     "Minutes between the rows of --oven (default 1);\n"
     "each start and end of a ramp or hold has a row.",
     Checked<Positive>},
    {Opt::kPressure, kBoth, "--pressure", "P[UNIT]", kSet,
     "Inlet pressure above ambient; kPa, psi, bar or\n"
     "Pa may follow, else in --unit.",
     Checked<GaugePressure>},
    {Opt::kFlow, kBoth, "--flow", "ML_MIN", kSet,
     "Column flow in ml/min at the reference\n"
     "conditions.",
     Checked<NotNegative>},
    {Opt::kVelocity, kBoth, "--velocity", "CM_S", kSet, "Mean linear velocity in cm/s.",
     Checked<NotNegative>},
    {Opt::kHoldUpTime, kBoth, "--hold-up-time", "MIN", kSet,
     "Hold-up time in min (of an unretained peak).", Checked<Positive>},
    {Opt::kUnit, kBoth, "--unit", "kPa|psi|bar", kSet,
     "Unit of a bare --pressure and of the pressures\n"
     "shown (default kPa; 1 psi is 6894.757293168 Pa).\n"
     "csv and json give kPa.",
     Checked<DisplayUnit>},
    {Opt::kSolve, kCalc, "--solve", "length|diameter", kSet,
     "With --pressure and --hold-up-time: the column\n"
     "length or inner diameter that meets both.",
     Checked<KeywordOf<kSolveRows>>},
    {Opt::kSplitRatio, kCalc, "--split-ratio", "R", kSplitGroup,
     "Split ratio: split flow per unit of column flow.", Checked<NotNegative>},
    {Opt::kSplitFlow, kCalc, "--split-flow", "ML_MIN", kSplitGroup,
     "Split flow in ml/min at the reference\n"
     "conditions.",
     Checked<NotNegative>},
    {Opt::kOutlet, kBoth, "--outlet", "atmosphere|vacuum|P", kConditions,
     "Absolute outlet pressure: atmosphere (the\n"
     "ambient pressure; default), vacuum (0, as into\n"
     "a mass spectrometer) or a pressure (kPa when\n"
     "bare).",
     Checked<OutletOf>},
    {Opt::kAmbient, kBoth, "--ambient", "P", kConditions,
     "Absolute ambient pressure (default 101.325 kPa);\n"
     "the inlet pressure is above it.",
     Checked<AbsolutePressure>},
    {Opt::kReferenceTemperature, kBoth, "--reference-temperature", "C", kConditions,
     "Temperature of the flows in degrees C (default\n"
     "24.85, which is 298 K).",
     Checked<Kelvin>},
    {Opt::kReferencePressure, kBoth, "--reference-pressure", "P", kConditions,
     "Absolute pressure of the flows (default 101.325\n"
     "kPa).",
     Checked<AbsolutePressure>},
    {Opt::kViscosity, kBoth, "--viscosity", "compatible|reference", kConditions,
     "The gas's viscosity: compatible (the window's\n"
     "fit, default: the window's numbers) or reference\n"
     "(published dilute-gas correlations, within\n"
     "about 0.5 %; docs/accuracy.md).",
     Checked<KeywordOf<kViscosityRows>>},
    {Opt::kKeep, kCalc, "--keep", "pressure|flow|velocity", kProgram,
     "What stays fixed while the temperature changes\n"
     "(default: what was set; velocity for\n"
     "--hold-up-time): pressure (a manual regulator),\n"
     "flow (constant-flow control) or velocity.",
     Checked<KeywordOf<kKeepRows>>},
    {Opt::kToLength, kTranslate, "--to-length", "M", kTarget, "Column length in m.",
     Checked<Positive>},
    {Opt::kToDiameter, kTranslate, "--to-diameter", "MM", kTarget, "Inner diameter in mm.",
     Checked<Millimetres>},
    {Opt::kToFilm, kTranslate, "--to-film", "UM", kTarget, "Film thickness in um.",
     Checked<Micrometres>},
    {Opt::kToGas, kTranslate, "--to-gas", "GAS", kTarget, "Carrier gas:\n%GASES%", Checked<Gas>},
    {Opt::kToOutlet, kTranslate, "--to-outlet", "atmosphere|vacuum|P", kTarget,
     "Absolute outlet pressure.", Checked<OutletOf>},
    {Opt::kSpeedGain, kTranslate, "--speed-gain", "G", kTargetSet,
     "The new hold-up time is the original's divided\n"
     "by G.",
     Checked<Positive>},
    {Opt::kToPressure, kTranslate, "--to-pressure", "P[UNIT]", kTargetSet,
     "Inlet pressure above ambient.", Checked<GaugePressure>},
    {Opt::kToFlow, kTranslate, "--to-flow", "ML_MIN", kTargetSet, "Column flow in ml/min.",
     Checked<NotNegative>},
    {Opt::kToVelocity, kTranslate, "--to-velocity", "CM_S", kTargetSet,
     "Mean linear velocity in cm/s.", Checked<NotNegative>},
    {Opt::kToHoldUpTime, kTranslate, "--to-hold-up-time", "MIN", kTargetSet, "Hold-up time in min.",
     Checked<Positive>},
    {Opt::kRetentionTimes, kTranslate, "--retention-times", "MIN,MIN,...", kOutput,
     "Retention times of the original method, in min,\n"
     "to translate.",
     Checked<Times>},
    {Opt::kFormat, kCalc, "--format", "table|csv|json", kOutput, "table (default), csv or json.",
     Checked<KeywordOf<kFormatRows>>},
    {Opt::kTranslateFormat, kTranslate, "--format", "table|json", kOutput,
     "table (default) or json.", Checked<KeywordOf<kTranslateFormatRows>>},
    {Opt::kWide, kCalc, "--wide", nullptr, kOutput, "The table shows every column that csv has.",
     nullptr},
};
constexpr std::size_t kOptionCount = static_cast<std::size_t>(Opt::kCount);
static_assert(std::size(kOptions) == kOptionCount);
static_assert(
    [] {
      for (std::size_t i = 0; i < kOptionCount; ++i)
        if (static_cast<std::size_t>(kOptions[i].id) != i) return false;
      return true;
    }(),
    "kOptions is in the order of Opt");

const OptionRow& RowOf(Opt id) {
  return kOptions[static_cast<std::size_t>(id)];
}

// The name that messages use: the long one ("--length").
std::string_view NameOf(Opt id) {
  const std::string_view names = RowOf(id).names;
  return names.substr(names.rfind(',') + 1);
}

// The row's help, with the gases of the gas table where it lists them.
std::string HelpOf(const OptionRow& row) {
  std::string help = row.help;
  if (const std::size_t at = help.find(kGasList); at != std::string::npos) {
    const auto [names, formulas] = GasNames();
    help.replace(at, kGasList.size(), names + ",\nor " + formulas + ".");
  }
  return help;
}

UsageError Wrong(Opt id, const std::string& why) {
  return UsageError(std::string(NameOf(id)) + ": " + why);
}

// The options of one command as CLI11 read them. Each value was checked by
// its row's validator; what is left to check here is how they go together.
class Given {
 public:
  Given(CLI::App& app, Scope scope) {
    for (const OptionRow& row : kOptions) {
      if ((row.scope & scope) == 0) continue;
      CLI::Option*& option = options_[static_cast<std::size_t>(row.id)];
      if (row.valueName == nullptr) {
        option = app.add_flag(row.names, row.help)->group(row.group);
        continue;
      }
      // An option without a value is counted rather than rejected by CLI11,
      // and each is taken as often as it is given, so that both messages
      // are ours.
      option = app.add_option(row.names)
                   ->description(HelpOf(row))
                   ->type_name(row.valueName)
                   ->group(row.group)
                   ->expected(0, 1)
                   ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                   ->check(CLI::Validator(
                       [check = row.check](std::string& text) { return check(text); }, ""));
    }
  }

  // Each option at most once, with a value.
  void CheckCounts() const {
    for (const OptionRow& row : kOptions) {
      const CLI::Option* option = options_[static_cast<std::size_t>(row.id)];
      if (option == nullptr || option->count() == 0) continue;
      if (option->count() > 1) throw Wrong(row.id, reason::kTwice);
      if (row.valueName != nullptr &&
          (option->results().empty() || option->results().front().empty()))
        throw Wrong(row.id, reason::kNeedsValue);
    }
  }

  // The first option given, in the order of the table.
  std::optional<Opt> Any() const {
    for (const OptionRow& row : kOptions)
      if (Has(row.id)) return row.id;
    return std::nullopt;
  }

  bool Has(Opt id) const {
    const CLI::Option* option = options_[static_cast<std::size_t>(id)];
    return option != nullptr && option->count() > 0;
  }

  // The option's value as `parse` reads it; its validator has let it pass.
  template <class T>
  std::optional<T> Get(Opt id, Parsed<T> (*parse)(std::string_view)) const {
    if (!Has(id)) return std::nullopt;
    const Parsed<T> parsed = parse(options_[static_cast<std::size_t>(id)]->results().front());
    if (const auto* why = std::get_if<std::string>(&parsed)) throw Wrong(id, *why);
    return std::get<T>(parsed);
  }

  // The first of `ids` that was given; throws when a second one was too.
  std::optional<Opt> OneOf(std::span<const Opt> ids) const {
    std::optional<Opt> given;
    for (const Opt id : ids) {
      if (!Has(id)) continue;
      if (given) throw Wrong(id, reason::CannotBeGivenWith(NameOf(*given)));
      given = id;
    }
    return given;
  }

 private:
  std::array<CLI::Option*, kOptionCount> options_{};
};

// --- from the options to a request -----------------------------------------------

struct ColumnOptions {
  Opt length, diameter, film, gas;
};

Column ColumnOf(const Given& given, const ColumnOptions& opt, const Column& defaults) {
  Column c = defaults;
  if (const auto v = given.Get(opt.length, Positive)) c.length = *v;
  if (const auto v = given.Get(opt.diameter, Millimetres)) c.diameter = *v;
  if (const auto v = given.Get(opt.film, Micrometres)) c.film = *v;
  if (const auto v = given.Get(opt.gas, Gas)) c.gas = *v;
  const std::optional<double> diameter = calc::Store(c.diameter, calc::kMillimetres);
  const std::optional<double> film = calc::Store(c.film, calc::kMicrometres);
  if (c.film > 0 && !(diameter && film && !std::isnan(calc::PhaseRatio(*diameter, *film)))) {
    const long double radius = diameter.value_or(0) / 2.0L / calc::kMicrometres.factor;
    throw Wrong(opt.film,
                "must be below the radius, " + numtext::FormatGeneral(radius, ".") + " um");
  }
  return c;
}

Conditions ConditionsOf(const Given& given, Opt outletOption, const Conditions& defaults) {
  Conditions c = defaults;
  calc::Conditions& k = c.stored;
  if (const auto pa = given.Get(Opt::kAmbient, AbsolutePressure)) k.ambientPressure = *pa;
  if (const auto pa = given.Get(Opt::kReferencePressure, AbsolutePressure))
    k.referencePressure = *pa;
  if (const auto t = given.Get(Opt::kReferenceTemperature, Kelvin)) k.referenceTemperature = *t;
  if (const auto outlet = given.Get(outletOption, OutletOf)) {
    c.outlet = outlet->kind;
    k.outletPressure = outlet->pressure;
  }
  if (c.outlet == OutletKind::kAtmosphere) k.outletPressure = k.ambientPressure;
  if (const auto model = given.Get(Opt::kViscosity, KeywordOf<kViscosityRows>))
    c.viscosity = (*model)->model;
  return c;
}

Unit UnitOf(const Given& given) {
  const calc::PressureUnitRow* row = calc::PressureUnitOf(calc::PressureUnit::kKPa);
  if (const auto unit = given.Get(Opt::kUnit, DisplayUnit)) row = *unit;
  for (const calc::NamedPressureUnit& defined : calc::DefinedPressureUnits())
    if (defined.name == row->name) return {row, &defined};
  return {row, nullptr};  // not reached: each of the window's units is defined
}

// The set point of `option`, one of the pressure, flow, velocity and
// hold-up time options in `options`. A pressure comes in Pa above ambient;
// it must not put the inlet below the outlet.
SetPoint SetPointOf(const Given& given, Opt option, const std::array<Opt, 4>& options,
                    const Unit& unit, const Conditions& c) {
  if (option == options[0]) {
    const std::optional<double> pa = Pascal(*given.Get(option, GaugePressure), *unit.defined);
    if (!pa) throw Wrong(option, reason::kOutOfRange);
    if (*pa < 0) throw Wrong(option, reason::kNotBelowZero);
    const calc::Conditions& k = c.stored;
    if (k.ambientPressure + *pa < k.outletPressure)
      throw Wrong(option,
                  "puts the inlet below the outlet (" +
                      numtext::FormatGeneral(k.outletPressure / calc::kKiloPascals.factor, ".") +
                      " kPa absolute)");
    return {Quantity::kPressure, *pa};
  }
  const Quantity quantity = option == options[1]   ? Quantity::kFlow
                            : option == options[2] ? Quantity::kVelocity
                                                   : Quantity::kHoldUpTime;
  return {quantity, *given.Get(option, NotNegative)};
}

constexpr std::array<Opt, 4> kSetOptions{Opt::kPressure, Opt::kFlow, Opt::kVelocity,
                                         Opt::kHoldUpTime};
constexpr std::array<Opt, 4> kToSetOptions{Opt::kToPressure, Opt::kToFlow, Opt::kToVelocity,
                                           Opt::kToHoldUpTime};
constexpr ColumnOptions kColumnOptions{Opt::kLength, Opt::kDiameter, Opt::kFilm, Opt::kGas};

Request RequestOf(const Given& given) {
  given.CheckCounts();
  Request r;
  r.column = ColumnOf(given, kColumnOptions, Column{});
  r.conditions = ConditionsOf(given, Opt::kOutlet, Conditions{});
  r.unit = UnitOf(given);

  if (const auto solve = given.Get(Opt::kSolve, KeywordOf<kSolveRows>)) {
    r.solve = (*solve)->solve;
    if (!given.Has(Opt::kPressure) || !given.Has(Opt::kHoldUpTime))
      throw Wrong(Opt::kSolve, reason::Needs("--pressure and --hold-up-time"));
    if (const auto other = given.OneOf(std::array{Opt::kFlow, Opt::kVelocity}))
      throw Wrong(*other, reason::CannotBeGivenWith("--solve"));
    r.set = SetPointOf(given, Opt::kPressure, kSetOptions, r.unit, r.conditions);
    r.solveHoldUpTime = *given.Get(Opt::kHoldUpTime, Positive);
  } else if (const auto set = given.OneOf(kSetOptions)) {
    r.set = SetPointOf(given, *set, kSetOptions, r.unit, r.conditions);
  }
  if (const auto split = given.OneOf(std::array{Opt::kSplitRatio, Opt::kSplitFlow}))
    r.split = Split{*split == Opt::kSplitRatio ? SplitKind::kRatio : SplitKind::kFlow,
                    *given.Get(*split, NotNegative)};

  r.keep = r.set.quantity == Quantity::kHoldUpTime ? Quantity::kVelocity : r.set.quantity;
  if (const auto keep = given.Get(Opt::kKeep, KeywordOf<kKeepRows>)) r.keep = (*keep)->quantity;

  if (const auto oven = given.Get(Opt::kOven, Oven)) {
    if (given.Has(Opt::kTemperature))
      throw Wrong(Opt::kOven, reason::CannotBeGivenWith("--temperature"));
    r.oven = *oven;
    if (const auto every = given.Get(Opt::kEvery, Positive)) r.every = *every;
    if (Points(*r.oven, r.every).size() > kMaxPoints)
      throw Wrong(Opt::kEvery, "more than " + std::to_string(kMaxPoints) + " rows");
  } else {
    if (given.Has(Opt::kEvery)) throw Wrong(Opt::kEvery, reason::OnlyWith("--oven"));
    if (const auto sweep = given.Get(Opt::kTemperature, Sweep)) r.temperatures = *sweep;
  }
  if (const auto format = given.Get(Opt::kFormat, KeywordOf<kFormatRows>))
    r.format = (*format)->format;
  r.wide = given.Has(Opt::kWide);
  return r;
}

TranslateRequest TranslateRequestOf(const Given& given) {
  given.CheckCounts();
  TranslateRequest r;
  r.from = ColumnOf(given, kColumnOptions, Column{});
  r.fromConditions = ConditionsOf(given, Opt::kOutlet, Conditions{});
  r.unit = UnitOf(given);
  if (const auto set = given.OneOf(kSetOptions))
    r.set = SetPointOf(given, *set, kSetOptions, r.unit, r.fromConditions);

  if (const auto oven = given.Get(Opt::kOven, Oven)) {
    if (given.Has(Opt::kOneTemperature))
      throw Wrong(Opt::kOven, reason::CannotBeGivenWith("--temperature"));
    r.oven = *oven;
  } else {
    const std::optional<long double> t = given.Get(Opt::kOneTemperature, Number);
    r.oven = {OvenStep{0, t.value_or(35.0L), 0}};
  }

  r.to = ColumnOf(given, {Opt::kToLength, Opt::kToDiameter, Opt::kToFilm, Opt::kToGas}, r.from);
  r.toConditions = ConditionsOf(given, Opt::kToOutlet, r.fromConditions);
  if (const auto target = given.OneOf(std::array{Opt::kSpeedGain, Opt::kToPressure, Opt::kToFlow,
                                                 Opt::kToVelocity, Opt::kToHoldUpTime})) {
    if (*target == Opt::kSpeedGain)
      r.speedGain = *given.Get(Opt::kSpeedGain, Positive);
    else
      r.toSet = SetPointOf(given, *target, kToSetOptions, r.unit, r.toConditions);
  }
  if (const auto times = given.Get(Opt::kRetentionTimes, Times)) r.retentionTimes = *times;
  if (const auto format = given.Get(Opt::kTranslateFormat, KeywordOf<kTranslateFormatRows>))
    r.format = (*format)->format;
  return r;
}

// The first argument that no option took, as a one-line message.
void RefuseExtras(const std::vector<std::string>& extras) {
  if (extras.empty()) return;
  const std::string& first = extras.front();
  throw UsageError(reason::Escaped(first) + (first.size() > 1 && first[0] == '-'
                                                 ? ": unknown option"
                                                 : ": unexpected argument"));
}

constexpr const char* kDescription =
    "tessaron-calc: carrier-gas flow through an open capillary column of a gas\n"
    "chromatograph. From the column, the gas and one set quantity it computes the\n"
    "inlet pressure, column flow, mean linear velocity, hold-up time and split, at\n"
    "one temperature, over a sweep of temperatures or over an oven program in time.";

constexpr const char* kFooter =
    "Over a program the quantity that is set is met at the first temperature. That\n"
    "fixes the quantity named by --keep at its value there; it is held at every\n"
    "later temperature and the others follow. A split ratio or split flow stays as\n"
    "given; the other split value follows. A value that cannot be computed is empty\n"
    "(null in json). csv and json give every number as the shortest text that reads\n"
    "back as the same double. Exit status: 0, or 2 for a wrong command line.";

constexpr const char* kTranslateDescription =
    "translate: moves a method to another column or carrier gas.";

constexpr const char* kTranslateFooter =
    "The original method is met at the first temperature of its program, and so is\n"
    "the new set point. The new method runs G times as fast, G being the original\n"
    "hold-up time over the new one: the temperatures stay, every rate is multiplied\n"
    "by G, every hold and retention time divided by it. This is the classic method\n"
    "translation, exact when the phase ratio is kept; when the two phase ratios\n"
    "differ by more than 1 %, a note on standard error names the film that keeps\n"
    "it. Exit status: 0, or 2 for a wrong command line.";

}  // namespace

std::string_view ViscosityModelName(calc::ViscosityModel model) {
  for (const ViscosityRow& row : kViscosityRows)
    if (row.model == model) return row.name;
  return {};
}

std::string_view GasOptionName(gasnames::GasCode gas) {
  const gases::Gas* row = gases::ByCode(gas);
  return row != nullptr ? row->option : "";
}

std::string_view QuantityName(Quantity quantity) {
  for (const KeepRow& row : kKeepRows)
    if (row.quantity == quantity) return row.name;
  return "hold-up time";
}

std::variant<Request, TranslateRequest, std::string> ParseCommandLine(int argc,
                                                                      const char* const* argv) {
  CLI::App app(kDescription, "tessaron-calc");
  app.footer(kFooter);
  app.set_help_flag("-h,--help", "Print this help and exit.");
  app.set_version_flag("--version", std::string("tessaron-calc ") + TESSARON_VERSION,
                       "Print the version and exit.");
  app.get_formatter()->column_width(32);
  // Unknown arguments are collected, not rejected, so that the message is ours.
  app.allow_extras();
  const Given given(app, kCalc);

  CLI::App* translate = app.add_subcommand("translate", kTranslateDescription);
  translate->footer(kTranslateFooter);
  translate->set_help_flag("-h,--help", "Print this help and exit.");
  translate->allow_extras();
  const Given translateGiven(*translate, kTranslate);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return app.help();
  } catch (const CLI::CallForVersion&) {
    return std::string("tessaron-calc ") + TESSARON_VERSION + "\n";
  } catch (const CLI::ParseError& e) {
    // A validator's reason, already "--option: reason".
    throw UsageError(e.what());
  }
  RefuseExtras(app.remaining());
  if (translate->parsed()) {
    RefuseExtras(translate->remaining());
    if (const auto misplaced = given.Any()) throw Wrong(*misplaced, "belongs after translate");
    return TranslateRequestOf(translateGiven);
  }
  return RequestOf(given);
}

}  // namespace tcalc
