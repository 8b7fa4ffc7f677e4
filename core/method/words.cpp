#include "words.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <variant>

#include "gases.h"
#include "methodtable.h"
#include "methodtext.h"
#include "numtext.h"
#include "textutil.h"
#include "viscref.h"

namespace words {

namespace {

using method::Input;
using method::Reason;

// A sentence in both languages; the one a face asked for.
struct Both {
  std::string_view english;
  std::string_view german;
  std::string In(Language language) const {
    return std::string(language == Language::kGerman ? german : english);
  }
};

std::string General(long double value, std::string_view separator) {
  return numtext::FormatGeneral(value, separator);
}

// The value of the input at fault.
long double ValueOf(const method::Problem& p, const method::Method& m,
                    const method::Change* change) {
  const method::Column& column = change != nullptr ? change->column : m.column;
  const method::Conditions& k = change != nullptr ? change->conditions : m.conditions;
  const auto* sweep = std::get_if<method::Sweep>(&m.program);
  const auto* oven = std::get_if<method::OvenProgram>(&m.program);
  const auto step = [&]() -> const method::OvenStep& { return oven->at(p.index); };
  const auto pressureStep = [&]() -> const method::PressureStep& {
    return m.pressureProgram->at(p.index);
  };
  switch (p.input) {
    case Input::kLength:
      return column.length;
    case Input::kDiameter:
      return column.diameter;
    case Input::kFilm:
      return column.film;
    case Input::kSetPoint:
      return change != nullptr && change->set ? change->set->value : m.set.value;
    case Input::kSplit:
      return m.split.value;
    case Input::kOutlet:
      return k.outletPressure.value;
    case Input::kAmbient:
      return k.ambient.value;
    case Input::kReferencePressure:
      return k.reference.value;
    case Input::kReferenceTemperature:
      return k.referenceTemperature;
    case Input::kSweepFrom:
      return sweep->from;
    case Input::kSweepTo:
      return sweep->to;
    case Input::kSweepStep:
      return sweep->step;
    case Input::kOvenTemperature:
      return step().temperature;
    case Input::kOvenRate:
      return step().rate;
    case Input::kOvenHold:
      return step().hold;
    case Input::kPressureProgramPressure:
      return pressureStep().pressure;
    case Input::kPressureProgramRate:
      return pressureStep().rate;
    case Input::kPressureProgramHold:
      return pressureStep().hold;
    case Input::kEvery:
      return m.every;
    case Input::kSolveHoldUpTime:
      return m.solve->holdUpTime;
    case Input::kSpeedGain:
      return change->speedGain;
    case Input::kRetentionTime:
      return change->retentionTimes.at(p.index);
    case Input::kOven:
    case Input::kPressureProgram:
    case Input::kKeep:
    case Input::kSolve:
      break;
  }
  return 0;
}

// Whether the input is one part of a program's or a sweep's value, which a
// sentence then names with its number.
bool IsPart(Input input) {
  switch (input) {
    case Input::kSweepFrom:
    case Input::kSweepTo:
    case Input::kSweepStep:
    case Input::kOvenTemperature:
    case Input::kOvenRate:
    case Input::kOvenHold:
    case Input::kPressureProgramPressure:
    case Input::kPressureProgramRate:
    case Input::kPressureProgramHold:
      return true;
    default:
      return false;
  }
}

bool German(Language language) {
  return language == Language::kGerman;
}

std::string Name(Face face, Language language, Control control) {
  return ControlName(control, face, language);
}

constexpr Both kOutOfRange{"out of range", "außerhalb des Zahlenbereichs"};

// The sentences about another control, of a method's problem and of a
// refusal alike; `other` as the face names it.
std::string OnlyWith(const std::string& other, Language language) {
  return (German(language) ? "nur mit " : "only with ") + other;
}
std::string CannotBeGivenWith(const std::string& other, Language language) {
  return (German(language) ? "nicht zusammen mit " : "cannot be given with ") + other;
}
std::string Needs(const std::string& other, Language language) {
  return (German(language) ? "braucht " : "needs ") + other;
}

}  // namespace

std::string ControlName(Control control, Face face, Language language) {
  const bool de = German(language);
  if (face == Face::kCommandLine) {
    switch (control) {
      case Control::kOven:
        return "--oven";
      case Control::kPressure:
        return "--pressure";
      case Control::kHoldUpTime:
        return "--hold-up-time";
      case Control::kPressureProgram:
        return "--pressure-program";
      case Control::kReferenceModel:
        return "--viscosity reference";
      case Control::kNewKeep:
        return "--to-keep";
      case Control::kNewWithoutFilm:
        return "a column without a film (--to-film 0)";
      case Control::kTemperatureSweep:
        return "--temperature";
      case Control::kSolve:
        return "--solve";
      case Control::kNewOptimum:
        return "--to-optimum";
      case Control::kFormula:
        return "--solute";
      case Control::kDiffusion:
        return "--diffusion";
      case Control::kFormulaOrDiffusion:
        return "--solute or --diffusion";
      case Control::kPressureAndHoldUpTime:
        return "--pressure and --hold-up-time";
      case Control::kOption:
        break;
    }
    return {};
  }
  switch (control) {
    case Control::kOven:
      return de ? "einem Ofenprogramm" : "an oven program";
    case Control::kPressure:
      return de ? "einen Eingangsdruck" : "an inlet pressure";
    case Control::kHoldUpTime:
      return de ? "eine Totzeit" : "a hold-up time";
    case Control::kPressureProgram:
      return de ? "einem Druckprogramm" : "a pressure program";
    case Control::kReferenceModel:
      return de ? "das Viskositätsmodell „Referenzkorrelationen“"
                : "the viscosity model “reference correlations”";
    case Control::kNewKeep:
      return de ? "eigene konstante Größe" : "a kept quantity of its own";
    case Control::kNewWithoutFilm:
      return de ? "eine Säule ohne Film" : "a column without a film";
    case Control::kTemperatureSweep:
      return de ? "einer Temperaturreihe" : "a temperature sweep";
    case Control::kSolve:
      return de ? "der gesuchten Säule" : "the column solved for";
    case Control::kNewOptimum:
      return de ? "der optimalen Geschwindigkeit als neuem Sollwert"
                : "the optimum velocity as the new set point";
    case Control::kFormula:
      return de ? "einer Summenformel" : "a formula";
    case Control::kDiffusion:
      return "D1";
    case Control::kFormulaOrDiffusion:
      return de ? "die Summenformel der Substanz oder D1 unter Bodenhöhe und optimale "
                  "Geschwindigkeit"
                : "the solute's formula or D1 under Plate height and optimum velocity";
    case Control::kPressureAndHoldUpTime:
      break;
    case Control::kOption:
      return {};
  }
  // Both set points, each as the page names it.
  return ControlName(Control::kPressure, face, language) + (de ? " und " : " and ") +
         ControlName(Control::kHoldUpTime, face, language);
}

std::string Escaped(std::string_view text) {
  return textutil::Escaped(text);
}

std::string Quoted(std::string_view text) {
  // Not "\"" + Escaped(text): GCC 12 warns (-Wrestrict, wrongly) at
  // "literal" + std::string once inlined into a Release build.
  std::string quoted(1, '"');
  quoted.append(Escaped(text)).append(1, '"');
  return quoted;
}

std::string Lead(answer::Weight weight, Language language) {
  const bool de = German(language);
  if (weight == answer::Weight::kWarning) return de ? "Warnung" : "warning";
  return de ? "Hinweis" : "note";
}

std::string Why(const method::Problem& p, const method::Method& m, const method::Change* change,
                Language language, std::string_view separator, Face face) {
  const bool de = German(language);
  const std::string shown = General(ValueOf(p, m, change), separator);
  const std::string part = IsPart(p.input) ? shown + " " : "";
  switch (p.reason) {
    case Reason::kNotANumber:
      return "\"" + shown + (de ? "\" ist keine Zahl" : "\" is not a number");
    case Reason::kOutOfRange:
      if (p.input == Input::kOven || p.input == Input::kPressureProgram)
        return de ? "seine Laufzeit liegt außerhalb des Zahlenbereichs"
                  : "its run time is out of range";
      if (IsPart(p.input)) return shown + (de ? " liegt " : " is ") + kOutOfRange.In(language);
      return kOutOfRange.In(language);
    case Reason::kNotAboveZero:
      if (p.input == Input::kOvenRate || p.input == Input::kPressureProgramRate)
        return de ? "eine Rate von " + shown + " ist nicht größer als null"
                  : "a rate of " + shown + " is not above zero";
      return de ? "muss größer als null sein" : "must be above zero";
    case Reason::kBelowZero:
      if (p.input == Input::kOvenHold || p.input == Input::kPressureProgramHold)
        return de ? "eine Haltezeit von " + shown + " ist negativ"
                  : "a hold of " + shown + " is below zero";
      return de ? "darf nicht negativ sein" : "must not be below zero";
    case Reason::kAtOrBelowAbsoluteZero:
      return shown +
             (de ? " liegt am oder unter dem absoluten Nullpunkt ("
                 : " is at or below absolute zero (") +
             General(-273.15L, separator) + ")";
    case Reason::kFillsBore:
      return (de ? "muss kleiner als der Radius sein, " : "must be below the radius, ") +
             General(p.bound, separator) + (de ? " µm" : " um");
    case Reason::kInletBelowOutlet:
      return part +
             (de ? "bringt den Eingangsdruck unter den Ausgangsdruck ("
                 : "puts the inlet below the outlet (") +
             General(p.bound / 1000, separator) + (de ? " kPa absolut)" : " kPa absolute)");
    case Reason::kInletNotAboveZero:
      return part + (de ? "bringt den Eingangsdruck auf oder unter den absoluten Nullpunkt"
                        : "puts the inlet at or below absolute zero");
    case Reason::kStepZero:
      return de ? "die Schrittweite ist null" : "the step is zero";
    case Reason::kStepLeadsAway: {
      const auto& s = std::get<method::Sweep>(m.program);
      const std::string step = General(s.step, separator);
      const std::string from = General(s.from, separator);
      const std::string to = General(s.to, separator);
      return de ? "eine Schrittweite von " + step + " führt nicht von " + from + " nach " + to
                : "a step of " + step + " does not lead from " + from + " to " + to;
    }
    case Reason::kTooManyRows: {
      const bool temperatures = p.input == Input::kSweepStep;
      return (de ? "mehr als " : "more than ") + General(p.bound, separator) +
             (temperatures ? (de ? " Temperaturen" : " temperatures") : (de ? " Zeilen" : " rows"));
    }
    case Reason::kEmpty:
      return de ? "hat keinen Schritt" : "has no step";
    case Reason::kHoldUpTimeNotKept:
      return de ? "die Totzeit kann nicht konstant gehalten werden"
                : "the hold-up time cannot be kept";
    case Reason::kNeedsPressure:
      return Needs(Name(face, language, Control::kPressureAndHoldUpTime), language);
    case Reason::kNoColumn:
      return de ? "keine Säule ergibt diese Totzeit bei diesem Druck"
                : "no column gives that hold-up time at that pressure";
    case Reason::kNeedsOvenProgram:
      return OnlyWith(Name(face, language, Control::kOven), language);
    case Reason::kPressureProgrammed:
      return CannotBeGivenWith(Name(face, language, Control::kPressureProgram), language);
    case Reason::kNoSuchColumn: {
      const bool length = p.input == Input::kLength;
      const bool low = ValueOf(p, m, change) < p.bound;
      const char* what = length ? (low ? (de ? "kürzer" : "shorter") : (de ? "länger" : "longer"))
                                : (low ? (de ? "enger" : "narrower") : (de ? "weiter" : "wider"));
      return (de ? "keine Säule ist " : "no column is ") + std::string(what) +
             (de ? " als " : " than ") + General(p.bound, separator) + (length ? " m" : " mm");
    }
  }
  return kOutOfRange.In(language);
}

std::string Why(const Refusal& r, Language language, std::string_view separator, Face face) {
  using Kind = Refusal::Kind;
  const bool de = German(language);
  const bool page = face == Face::kPage;
  const std::string quoted = Quoted(r.text);
  const std::string other =
      r.control == Control::kOption ? r.text : Name(face, language, r.control);
  switch (r.kind) {
    case Kind::kNotANumber:
      return quoted + (de ? " ist keine Zahl" : " is not a number");
    case Kind::kOutOfRange:
      return quoted + (de ? " liegt " : " is ") + kOutOfRange.In(language);
    case Kind::kNotOneOf:
      return quoted + (de ? " ist keines von " : " is not one of ") + r.detail;
    case Kind::kNotOfForm:
      return quoted + (de ? " hat nicht die Form " : " is not ") + r.detail;
    case Kind::kNotALevel:
      return quoted + (de ? " ist keine Stufe von 0 bis " : " is not a level from 0 to ") +
             General(r.value, separator);
    case Kind::kNotAWholeNumber:
      return quoted + (de ? " ist keine ganze Zahl" : " is not a whole number");
    case Kind::kTwice:
      return de ? "mehrfach angegeben" : "given more than once";
    case Kind::kNeedsValue:
      return de ? "braucht einen Wert" : "needs a value";
    case Kind::kOnlyWith:
      return OnlyWith(other, language);
    case Kind::kCannotBeGivenWith:
      // The page says what to do instead where its fields allow only one.
      if (page && r.control == Control::kSolve)
        return de ? "nicht, während die Säule gesucht wird" : "not while the column is solved for";
      if (page && r.control == Control::kFormula)
        return de ? "für D1 die Summenformel leeren" : "clear the formula to give D1";
      if (page && r.control == Control::kDiffusion)
        return de ? "für eine Summenformel D1 leeren" : "clear D1 to give a formula";
      return CannotBeGivenWith(other, language);
    case Kind::kNeeds:
      return Needs(other, language);
    case Kind::kNoFilm:
      return de ? "eine Säule ohne Film hält nichts zurück"
                : "a column without a film retains nothing";
    case Kind::kNotPredicted:
      if (page)
        return de ? "die Retentionszeiten lassen sich nicht vorhersagen"
                  : "the retention times cannot be predicted";
      return de ? "die Methode lässt sich nicht vorhersagen" : "the method cannot be predicted";
    case Kind::kNoHoldUpTimeAt:
      return de ? "die Methode hat bei " + General(r.value, separator) +
                      " min ihres Programms keine Totzeit"
                : "the method has no hold-up time at " + General(r.value, separator) +
                      " min of its program";
    case Kind::kTooManyRows:
      return (de ? "mehr als " : "more than ") + General(r.value, separator) +
             (de ? " Zeilen" : " rows") + (page ? (de ? " auf der Seite" : " on the page") : "");
    case Kind::kNoOptimum:
      if (de)
        return r.speed ? "die neue Säule hat kein Geschwindigkeitsoptimum"
                       : "die neue Säule hat kein Effizienzoptimum";
      return r.speed ? "the new column has no speed optimum"
                     : "the new column has no efficiency optimum";
    case Kind::kNoBoreForFilm: {
      const std::string um = page ? " \xC2\xB5m" : " um";
      if (de)
        return "lässt dem Film von " + General(r.value, separator) + um +
               " keine Bohrung (ein Radius von " + General(r.bound, separator) + um + ")";
      return "leaves no bore for the film of " + General(r.value, separator) + um +
             " (a radius of " + General(r.bound, separator) + um + ")";
    }
    case Kind::kOptimumBeyond: {
      const std::string limit = GaugePressure(static_cast<double>(r.value), language, separator);
      if (de)
        return std::string(r.speed ? "das Geschwindigkeitsoptimum" : "das Effizienzoptimum") +
               " der neuen Säule liegt jenseits eines Eingangsdrucks von " + limit;
      return std::string(r.speed ? "the speed" : "the efficiency") +
             " optimum of the new column lies beyond an inlet pressure of " + limit;
    }
  }
  return kOutOfRange.In(language);
}

namespace {

// The part of a method that an input belongs to, as a translation's
// failure names it.
std::string PartOf(Input input, Language language) {
  const bool de = German(language);
  switch (input) {
    case Input::kSetPoint:
      return de ? "ihr Sollwert" : "its set point";
    case Input::kOven:
    case Input::kOvenTemperature:
    case Input::kOvenRate:
    case Input::kOvenHold:
      return de ? "ihr Ofenprogramm" : "its oven program";
    case Input::kPressureProgram:
    case Input::kPressureProgramPressure:
    case Input::kPressureProgramRate:
    case Input::kPressureProgramHold:
      return de ? "ihr Druckprogramm" : "its pressure program";
    default:
      break;
  }
  return de ? "sie" : "it";
}

}  // namespace

Failure WhyNotTranslated(const method::TranslateFailure& failure, const method::Change& change,
                         Language language, std::string_view separator, Face face) {
  using Kind = method::TranslateFailure::Kind;
  const bool de = German(language);
  const std::string gain = General(failure.speedGain, separator);
  const Input target = change.set ? Input::kSetPoint : Input::kSpeedGain;
  switch (failure.kind) {
    case Kind::kNoHoldUpTime:
      return {std::nullopt, de ? "eine Methode ohne Totzeit lässt sich nicht übertragen"
                               : "a method without a hold-up time cannot be translated"};
    case Kind::kNewNoHoldUpTime:
      return {std::nullopt, de ? "die neue Methode hat bei ihrem Sollwert keine Totzeit"
                               : "the new method has no hold-up time at its set point"};
    case Kind::kProgramOutOfRange: {
      const std::string out =
          de ? " bringt das Programm aus dem Zahlenbereich" : " puts the program out of range";
      if (!change.set) return {target, gain + out};
      return {target, General(change.set->value, separator) + out +
                          (de ? " (ein Geschwindigkeitsgewinn von " : " (a speed gain of ") + gain +
                          ")"};
    }
    case Kind::kRetentionTimeOutOfRange:
      return {Input::kRetentionTime, General(change.retentionTimes.at(failure.index), separator) +
                                         (de ? " liegt bei einem Geschwindigkeitsgewinn von " +
                                                   gain + " außerhalb des Zahlenbereichs"
                                             : " is out of range at a speed gain of " + gain)};
    case Kind::kNoPressureProgram:
      return {target, de ? "kein Eingangsdruck der neuen Säule ergibt entlang des Programms die "
                           "Totzeit der ursprünglichen Methode geteilt durch den "
                           "Geschwindigkeitsgewinn, " +
                               gain
                         : "no inlet pressure of the new column gives the original's hold-up "
                           "time divided by the speed gain, " +
                               gain + ", along the program"};
    case Kind::kNewMethodRefused: {
      const method::Problem& p = failure.problems.front();
      return {target, (de ? "die neue Methode kann bei einem Geschwindigkeitsgewinn von " + gain +
                                " nicht laufen: "
                          : "the new method cannot run at a speed gain of " + gain + ": ") +
                          PartOf(p.input, language) + ": " +
                          Why(p, *failure.run, nullptr, language, separator, face)};
    }
    case Kind::kNoGainAlong:
      return {target, de ? "bei einem Geschwindigkeitsgewinn von " + gain +
                               " hat die neue Methode irgendwo entlang des Programms keine Totzeit"
                         : "at a speed gain of " + gain +
                               " the new method has no hold-up time somewhere along the program"};
    case Kind::kInvalid:
      break;
  }
  return {std::nullopt,
          de ? "die Methode lässt sich nicht übertragen" : "the method cannot be translated"};
}

// --- notes ---------------------------------------------------------------------------

// The gas's name in a sentence: "helium", "Helium".
std::string GasName(gasnames::GasCode gas, Language language) {
  if (German(language)) {
    switch (gas) {
      case gasnames::kNitrogen:
        return "Stickstoff";
      case gasnames::kHydrogen:
        return "Wasserstoff";
      default:
        break;
    }
  }
  const gases::Gas* row = gases::ByCode(gas);
  if (row == nullptr) return {};
  std::string word(row->option);
  if (German(language) && !word.empty()) word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return word;
}

namespace {

using answer::PhaseRatioChanges;
using answer::ViscosityOutside;

constexpr std::string_view kDegrees =
    " \xC2\xB0"
    "C";

std::string Text(const ViscosityOutside& n, Language language, std::string_view separator,
                 Face face) {
  const bool de = German(language);
  // The temperatures below the range and those above it, each from its
  // lowest to its highest; one temperature "lies", more "lie".
  std::string lying;
  int spans = 0;
  bool one = false;
  for (const std::optional<method::Span>& span : {n.range.below, n.range.above}) {
    if (!span) continue;
    if (spans++ > 0) lying += de ? " und " : " and ";
    lying += General(span->low, separator);
    if (span->high != span->low) lying += (de ? " bis " : " to ") + General(span->high, separator);
    lying += kDegrees;
    one = spans == 1 && span->high == span->low;
  }
  const std::string where =
      method::Text(method::Shown::kOvenTemperature, n.range.validLow, separator) +
      (de ? " bis " : " to ") +
      method::Text(method::Shown::kOvenTemperature, n.range.validHigh, separator) +
      std::string(kDegrees);
  const std::string gas = GasName(n.gas, language);
  if (de) {
    const std::string lead = lying + (one ? " liegt" : " liegen") + " außerhalb von " + where;
    if (n.model == calc::ViscosityModel::kReference)
      return lead + ", wo die Referenz-Viskosität von " + gas + " (" +
             std::string(viscref::ReferenceSource(n.gas)) + ") als gültig angegeben ist";
    return lead + ", wo die kompatible Viskosität von " + gas +
           " innerhalb 1 % der Referenz bleibt; " + Name(face, language, Control::kReferenceModel) +
           " ist genauer";
  }
  const std::string lead = lying + (one ? " lies" : " lie") + " outside " + where;
  if (n.model == calc::ViscosityModel::kReference)
    return lead + ", where the reference viscosity of " + gas + " (" +
           std::string(viscref::ReferenceSource(n.gas)) + ") is stated valid";
  return lead + ", where the compatible viscosity of " + gas +
         " stays within 1 % of the reference; " + Name(face, language, Control::kReferenceModel) +
         " is closer";
}

std::string Text(const PhaseRatioChanges& n, Language language, std::string_view separator,
                 Face face) {
  const bool de = German(language);
  const method::PhaseRatioChange& c = n.change;
  const auto ratio = [&](double beta) {
    return method::Text(method::Shown::kPhaseRatio, beta, separator);
  };
  const std::string pattern =
      de ? ", daher ändert sich das Elutionsmuster; " : ", so the elution pattern will change; ";
  const std::string film = de ? "ein Film von " + General(c.film, separator) + " µm hält es bei " +
                                    General(n.diameter, separator) + " mm"
                              : "a film of " + General(c.film, separator) + " um keeps it on " +
                                    General(n.diameter, separator) + " mm";
  if (std::isnan(c.before))
    return (de ? "die ursprüngliche Säule hat keinen Film, die neue ein Phasenverhältnis von "
               : "the original column has no film, the new one a phase ratio of ") +
           ratio(c.after) + pattern + Name(face, language, Control::kNewWithoutFilm) +
           (de ? " hält es" : " keeps it");
  if (std::isnan(c.after))
    return (de ? "die neue Säule hat keinen Film, die ursprüngliche ein Phasenverhältnis von "
               : "the new column has no film, the original a phase ratio of ") +
           ratio(c.before) + pattern + film;
  return (de ? "das Phasenverhältnis ändert sich von " : "the phase ratio changes from ") +
         ratio(c.before) + (de ? " auf " : " to ") + ratio(c.after) + pattern + film;
}

// "at constant pressure", "bei konstantem Druck".
std::string AtConstant(method::Quantity q, Language language) {
  const bool de = German(language);
  switch (q) {
    case method::Quantity::kPressure:
      return de ? "bei konstantem Druck" : "at constant pressure";
    case method::Quantity::kFlow:
      return de ? "bei konstantem Fluss" : "at constant flow";
    case method::Quantity::kVelocity:
      return de ? "bei konstanter Geschwindigkeit" : "at constant velocity";
    case method::Quantity::kHoldUpTime:
      return de ? "bei konstanter Totzeit" : "at constant hold-up time";
  }
  return {};
}

std::string Text(const method::TranslationWarning& n, Language language, std::string_view separator,
                 Face face) {
  const bool de = German(language);
  const auto gain = [&](long double g) {
    return method::Text(method::Shown::kSpeedGain, g, separator);
  };
  const std::string from = General(n.firstCelsius, separator) + std::string(kDegrees);
  const std::string to = General(n.lastCelsius, separator) + std::string(kDegrees);
  if (de)
    return AtConstant(n.kept, language) + " ändert sich der Geschwindigkeitsgewinn von " +
           gain(n.first) + " bei " + from + " auf " + gain(n.last) + " bei " + to +
           ", daher sind die durch ihn geteilten Retentionszeiten nur Näherungen; ohne " +
           Name(face, language, Control::kNewKeep) + " hält die neue Methode ihn konstant";
  return AtConstant(n.kept, language) + " the speed gain drifts from " + gain(n.first) + " at " +
         from + " to " + gain(n.last) + " at " + to +
         ", so that retention times divided by it are approximate; without " +
         Name(face, language, Control::kNewKeep) + " the new method keeps it the same";
}

std::string Text(const answer::OvenCools& n, Language language, std::string_view separator, Face) {
  const std::string ramp = std::to_string(n.ramp);
  const std::string from = General(n.from, separator) + std::string(kDegrees);
  const std::string to = General(n.to, separator) + std::string(kDegrees);
  if (German(language))
    return "Rampe " + ramp + " führt von " + from + " hinab auf " + to +
           ": ein Ofen kann nicht mit einer vorgegebenen Rate abkühlen, so lässt sich das "
           "Programm nicht wie angegeben fahren";
  return "ramp " + ramp + " runs down to " + to + " from " + from +
         ": an oven cannot cool at a set rate, so the program cannot be run as given";
}

std::string Text(const answer::InletBeyondInstruments& n, Language language,
                 std::string_view separator, Face) {
  // As the pressure's field shows it.
  const calc::Format shown = *calc::DisplayFormat(calc::Displayed::kPressure);
  const std::string kpa = numtext::FormatFixed(static_cast<long double>(n.gauge) / 1000.0L,
                                               shown.precision, shown.decimals, separator);
  const std::string most = General(answer::kMostInletGauge / 1000.0L, separator);
  const std::string at = General(n.celsius, separator) + std::string(kDegrees);
  if (German(language))
    return "ein Eingangsdruck von " + kpa + " kPa Überdruck bei " + at +
           " liegt über dem, was die Einlässe von Gaschromatographen liefern (etwa " + most +
           " kPa)";
  return "an inlet pressure of " + kpa + " kPa gauge at " + at +
         " is more than the inlets of gas chromatographs deliver (about " + most + " kPa)";
}

std::string Text(const answer::NearSonic& n, Language language, std::string_view separator, Face) {
  const std::string percent =
      method::Significant(static_cast<long double>(n.mach) * 100.0L, 2, separator);
  const std::string at = General(n.celsius, separator) + std::string(kDegrees);
  if (German(language))
    return "das Gas verlässt die Säule bei " + at + " mit " + percent +
           " % der Schallgeschwindigkeit: die langsame, laminare Strömung des Modells gilt dort "
           "nicht mehr, die Zahlen sind nicht verlässlich";
  return "the gas leaves the column at " + percent + " % of the speed of sound at " + at +
         ": the slow laminar flow of the model does not hold there, so the numbers cannot be "
         "trusted";
}

std::string Text(const answer::TcharLooksKelvin& n, Language language, std::string_view separator,
                 Face) {
  const std::string above = " 273" + std::string(kDegrees);
  const std::string lowest = General(n.lowest, separator);
  if (German(language))
    return "jedes Tchar der Substanzdatei liegt über" + above + " (das kleinste ist " + lowest +
           "): wahrscheinlich sind es Kelvin; dann überschreiben Sie die Spalte mit „Tchar (K)“";
  return "every Tchar of the solute file lies above" + above + " (the lowest is " + lowest +
         "): most likely they are kelvin; then head the column \"Tchar (K)\"";
}

}  // namespace

std::string NoteText(const answer::Note& note, Language language, std::string_view separator,
                     Face face) {
  return std::visit([&](const auto& n) { return Text(n, language, separator, face); }, note);
}

}  // namespace words
