#include "request.h"

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "numtext.h"
#include "predict.h"
#include "reasons.h"
#include "solute.h"

namespace tcalc {

namespace {

using namespace values;  // the parsers of the option values

// The command line's viscosity: the published correlations. The window's
// fit (the window's numbers) is --viscosity compatible.
constexpr calc::ViscosityModel kDefaultViscosity = calc::ViscosityModel::kReference;

struct ColumnOptions {
  Opt length, diameter, film, gas;
};
constexpr ColumnOptions kColumnOptions{Opt::kLength, Opt::kDiameter, Opt::kFilm, Opt::kGas};
constexpr ColumnOptions kToColumnOptions{Opt::kToLength, Opt::kToDiameter, Opt::kToFilm,
                                         Opt::kToGas};

// The options of the four set quantities, in the order of method::Quantity.
using SetOptions = std::array<Opt, 4>;
constexpr SetOptions kSetOptions{Opt::kPressure, Opt::kFlow, Opt::kVelocity, Opt::kHoldUpTime};
constexpr SetOptions kToSetOptions{Opt::kToPressure, Opt::kToFlow, Opt::kToVelocity,
                                   Opt::kToHoldUpTime};

method::Column ColumnOf(const Given& given, const ColumnOptions& opt,
                        const method::Column& defaults) {
  method::Column c = defaults;
  if (const auto v = given.Get(opt.length, Number)) c.length = *v;
  if (const auto v = given.Get(opt.diameter, Number)) c.diameter = *v;
  if (const auto v = given.Get(opt.film, Number)) c.film = *v;
  if (const auto v = given.Get(opt.gas, Gas)) c.gas = *v;
  return c;
}

method::Conditions ConditionsOf(const Given& given, Opt outletOption,
                                const method::Conditions& defaults) {
  method::Conditions c = defaults;
  if (const auto p = given.Get(Opt::kAmbient, Pressure))
    c.ambient = WithUnit(*p, calc::kKiloPascals);
  if (const auto p = given.Get(Opt::kReferencePressure, Pressure))
    c.reference = WithUnit(*p, calc::kKiloPascals);
  if (const auto t = given.Get(Opt::kReferenceTemperature, Number)) c.referenceTemperature = *t;
  if (const auto outlet = given.Get(outletOption, OutletOf)) {
    c.outlet = outlet->kind;
    c.outletPressure = outlet->pressure;
  }
  return c;
}

// The set point of `option`, one of `options`; a bare pressure is in `unit`.
method::SetPoint SetPointOf(const Given& given, Opt option, const SetOptions& options,
                            calc::PressureUnit unit) {
  if (option == options[0]) {
    const calc::PressureUnitRow* row = calc::PressureUnitOf(unit);
    const method::Pressure p = WithUnit(*given.Get(option, Pressure), row->exact);
    return {method::Quantity::kPressure, p.value, p.unit};
  }
  const auto quantity = option == options[1]   ? method::Quantity::kFlow
                        : option == options[2] ? method::Quantity::kVelocity
                                               : method::Quantity::kHoldUpTime;
  return {quantity, *given.Get(option, Number), calc::kAsTyped};
}

// Where each of a method's inputs came from: the option that names it.
struct Sources {
  ColumnOptions column = kColumnOptions;
  Opt outlet = Opt::kOutlet;
  std::optional<Opt> set;  // nullopt: the default pressure
  Opt split = Opt::kSplitRatio;
  Opt program = Opt::kTemperature;
  bool every = false;  // --every given
  bool film = true;    // the film's option given (of a new column: else the original's)
  Opt keep = Opt::kKeep;
};

Opt OptionOf(const method::Problem& p, const Sources& s) {
  using method::Input;
  switch (p.input) {
    case Input::kLength:
      return s.column.length;
    case Input::kDiameter:
      return s.column.diameter;
    case Input::kFilm:
      return s.column.film;
    case Input::kSetPoint:
      return s.set.value_or(Opt::kPressure);
    case Input::kSplit:
      return s.split;
    case Input::kOutlet:
      return s.outlet;
    case Input::kAmbient:
      return Opt::kAmbient;
    case Input::kReferencePressure:
      return Opt::kReferencePressure;
    case Input::kReferenceTemperature:
      return Opt::kReferenceTemperature;
    case Input::kSweepFrom:
    case Input::kSweepTo:
    case Input::kSweepStep:
    case Input::kOven:
    case Input::kOvenTemperature:
    case Input::kOvenRate:
    case Input::kOvenHold:
      return s.program;
    case Input::kPressureProgram:
    case Input::kPressureProgramPressure:
    case Input::kPressureProgramRate:
    case Input::kPressureProgramHold:
      return Opt::kPressureProgram;
    case Input::kEvery:
      return s.every ? Opt::kEvery : s.program;
    case Input::kKeep:
      return s.keep;
    case Input::kSolve:
      return Opt::kSolve;
    case Input::kSolveHoldUpTime:
      return Opt::kHoldUpTime;
    case Input::kSpeedGain:
      return Opt::kSpeedGain;
    case Input::kRetentionTime:
      return Opt::kRetentionTimes;
  }
  return Opt::kLength;
}

// The first problem, as a wrong command line.
void Refuse(const std::vector<method::Problem>& problems, const Sources& sources,
            const method::Method& method, const method::Change* change = nullptr) {
  if (problems.empty()) return;
  const method::Problem& p = problems.front();
  std::string why = reason::Why(p, method, change);
  // A default at fault: the value given that meets it, and the default.
  if (p.input == method::Input::kSetPoint && !sources.set)
    why = "the default " + numtext::FormatGeneral(method.set.value, ".") + " kPa " + why;
  if (p.input == method::Input::kEvery && !sources.every) {
    const auto& oven = std::get<method::OvenProgram>(method.program);
    why = method::OvenText(oven, 6) + " has " + why + " at the default --every " +
          numtext::FormatGeneral(method.every, ".");
  }
  // The original's film on a new diameter that leaves it no bore: the
  // diameter is at fault.
  if (p.reason == method::Reason::kFillsBore && !sources.film)
    throw Wrong(sources.column.diameter, words::Refusal{words::Refusal::Kind::kNoBoreForFilm,
                                                        words::Control::kOption,
                                                        {},
                                                        {},
                                                        change->column.film,
                                                        false,
                                                        p.bound});
  UsageError error = Wrong(OptionOf(p, sources), why);
  error.problem = p;
  error.method = std::make_shared<const method::Method>(method);
  if (change != nullptr) error.change = std::make_shared<const method::Change>(*change);
  throw error;
}

// A pressure program sets the pressure at every moment of an oven program,
// in place of a set quantity and --keep.
void TakePressureProgram(const Given& given, method::Method& m) {
  const auto pressures = given.Get(Opt::kPressureProgram, PressureProgramOf);
  if (!pressures) return;
  if (!given.Has(Opt::kOven))
    throw Wrong(Opt::kPressureProgram, reason::OnlyWith(words::Control::kOven));
  for (const Opt other :
       {Opt::kPressure, Opt::kFlow, Opt::kVelocity, Opt::kHoldUpTime, Opt::kKeep, Opt::kSolve})
    if (given.Has(other))
      throw Wrong(other, reason::CannotBeGivenWith(words::Control::kPressureProgram));
  m.pressureProgram = *pressures;
}

// What every command reads alike: the column, the conditions, the
// viscosity model and the unit of the pressures.
void TakeColumnAndConditions(const Given& given, method::Method& m, calc::PressureUnit& unit) {
  m.column = ColumnOf(given, kColumnOptions, method::Column{});
  m.conditions = ConditionsOf(given, Opt::kOutlet, method::Conditions{});
  m.viscosity = kDefaultViscosity;
  if (const auto model = given.Get(Opt::kViscosity, KeywordOf<kViscosityRows>))
    m.viscosity = (*model)->model;
  if (const auto shown = given.Get(Opt::kUnit, DisplayUnit)) unit = *shown;
}

}  // namespace

Request RequestOf(const Given& given, bool rows) {
  given.CheckCounts();
  Request r;
  method::Method& m = r.method;
  Sources sources;
  TakeColumnAndConditions(given, m, r.unit);

  TakePressureProgram(given, m);
  if (const auto solve = given.Get(Opt::kSolve, KeywordOf<kSolveRows>)) {
    if (!given.Has(Opt::kPressure) || !given.Has(Opt::kHoldUpTime))
      throw Wrong(Opt::kSolve, reason::Needs(words::Control::kPressureAndHoldUpTime));
    if (const auto other = given.OneOf(std::array{Opt::kFlow, Opt::kVelocity}))
      throw Wrong(*other, reason::CannotBeGivenWith(words::Control::kSolve));
    m.set = SetPointOf(given, Opt::kPressure, kSetOptions, r.unit);
    sources.set = Opt::kPressure;
    m.solve = method::SolveFor{(*solve)->unknown, *given.Get(Opt::kHoldUpTime, Number)};
  } else if (const auto set = given.OneOf(kSetOptions)) {
    m.set = SetPointOf(given, *set, kSetOptions, r.unit);
    sources.set = *set;
  }
  if (const auto split = given.OneOf(std::array{Opt::kSplitRatio, Opt::kSplitFlow})) {
    m.split = {*split == Opt::kSplitRatio ? calc::SplitKind::kRatio : calc::SplitKind::kFlow,
               *given.Get(*split, Number)};
    sources.split = *split;
  }
  if (const auto keep = given.Get(Opt::kKeep, KeywordOf<kKeepRows>)) m.keep = (*keep)->quantity;

  if (const auto oven = given.Get(Opt::kOven, Oven)) {
    if (given.Has(Opt::kTemperature))
      throw Wrong(Opt::kOven, reason::CannotBeGivenWith(words::Control::kTemperatureSweep));
    m.program = *oven;
    sources.program = Opt::kOven;
    if (const auto every = given.Get(Opt::kEvery, Number)) m.every = *every;
    sources.every = given.Has(Opt::kEvery);
  } else {
    if (given.Has(Opt::kEvery)) throw Wrong(Opt::kEvery, reason::OnlyWith(words::Control::kOven));
    if (const auto sweep = given.Get(Opt::kTemperature, Sweep)) m.program = *sweep;
  }
  if (const auto format = given.Get(Opt::kFormat, KeywordOf<kFormatRows>))
    r.format = (*format)->format;
  r.wide = given.Has(Opt::kWide);
  r.logLevel = given.Get(Opt::kLogLevel, LogLevel);
  Refuse(rows ? method::Check(m) : method::CheckTranslatable(m), sources, m);
  return r;
}

TranslateRequest TranslateRequestOf(const Given& given) {
  given.CheckCounts();
  TranslateRequest r;
  method::Method& m = r.original;
  Sources sources;
  TakeColumnAndConditions(given, m, r.unit);
  TakePressureProgram(given, m);
  if (const auto set = given.OneOf(kSetOptions)) {
    m.set = SetPointOf(given, *set, kSetOptions, r.unit);
    sources.set = *set;
  }
  if (const auto keep = given.Get(Opt::kKeep, KeywordOf<kKeepRows>)) m.keep = (*keep)->quantity;
  if (const auto oven = given.Get(Opt::kOven, Oven)) {
    if (given.Has(Opt::kOneTemperature))
      throw Wrong(Opt::kOven, reason::CannotBeGivenWith(words::Control::kTemperatureSweep));
    m.program = *oven;
    sources.program = Opt::kOven;
  } else {
    m.program = method::At(given.Get(Opt::kOneTemperature, Number).value_or(35.0L));
    sources.program = Opt::kOneTemperature;
  }

  method::Change& change = r.change;
  Sources to{kToColumnOptions, Opt::kToOutlet, std::nullopt, Opt::kSplitRatio, sources.program};
  to.film = given.Has(Opt::kToFilm);
  to.keep = Opt::kToKeep;
  change.column = ColumnOf(given, kToColumnOptions, m.column);
  change.conditions = ConditionsOf(given, Opt::kToOutlet, m.conditions);
  if (const auto target =
          given.OneOf(std::array{Opt::kSpeedGain, Opt::kToPressure, Opt::kToFlow, Opt::kToVelocity,
                                 Opt::kToHoldUpTime, Opt::kToOptimum})) {
    if (*target == Opt::kSpeedGain) {
      change.speedGain = *given.Get(Opt::kSpeedGain, Number);
    } else if (*target == Opt::kToOptimum) {
      r.optimum = (*given.Get(Opt::kToOptimum, KeywordOf<kGoalRows>))->goal;
    } else {
      change.set = SetPointOf(given, *target, kToSetOptions, r.unit);
      to.set = *target;
      r.target = NameOf(*target);
    }
  }
  if (const auto times = given.Get(Opt::kRetentionTimes, Times)) change.retentionTimes = *times;
  if (const auto keep = given.Get(Opt::kToKeep, KeywordOf<kKeepRows>))
    change.keep = (*keep)->quantity;
  if (given.Has(Opt::kSolutes)) r.solutes = SolutesOf(given);
  if (const auto format = given.Get(Opt::kTranslateFormat, KeywordOf<kTranslateFormatRows>))
    r.format = (*format)->format;
  r.logLevel = given.Get(Opt::kLogLevel, LogLevel);
  // The solute's options go with --to-optimum.
  if (!r.optimum) {
    if (const auto solute = AnySoluteOption(given))
      throw Wrong(*solute, reason::OnlyWith(words::Control::kNewOptimum));
  } else {
    r.solute = SoluteOf(given, "--to-optimum");
  }
  Refuse(method::CheckTranslatable(m), sources, m);
  Refuse(method::CheckChange(m, change), to, m, &change);
  // Retention times need time to elute in, and a film on both columns.
  if (!r.solutes.empty()) {
    if (!given.Has(Opt::kOven)) throw Wrong(Opt::kSolutes, reason::OnlyWith(words::Control::kOven));
    if (std::isnan(method::TablePhaseRatio(m)))
      throw Wrong(Opt::kFilm, words::Refusal{words::Refusal::Kind::kNoFilm});
    method::Method translated = m;
    translated.column = change.column;
    if (std::isnan(method::TablePhaseRatio(translated)))
      throw Wrong(given.Has(Opt::kToFilm) ? Opt::kToFilm : Opt::kFilm,
                  words::Refusal{words::Refusal::Kind::kNoFilm});
  }
  if (r.optimum) SetToOptimum(r);
  return r;
}

EfficiencyRequest EfficiencyRequestOf(const Given& given) {
  given.CheckCounts();
  EfficiencyRequest r;
  method::Method& m = r.method;
  Sources sources;
  TakeColumnAndConditions(given, m, r.unit);
  if (const auto set = given.OneOf(kSetOptions)) {
    m.set = SetPointOf(given, *set, kSetOptions, r.unit);
    sources.set = *set;
  }
  m.program = method::At(given.Get(Opt::kOneTemperature, Number).value_or(35.0L));
  sources.program = Opt::kOneTemperature;
  r.curve = given.Get(Opt::kCurve, VelocityRange);
  if (const auto format = given.Get(Opt::kFormat, KeywordOf<kFormatRows>))
    r.format = (*format)->format;
  r.solute = SoluteOf(given, "efficiency");
  r.assumedPhaseDiffusion = !given.Has(Opt::kPhaseDiffusion);
  r.logLevel = given.Get(Opt::kLogLevel, LogLevel);
  Refuse(method::Check(m), sources, m);
  return r;
}

}  // namespace tcalc
