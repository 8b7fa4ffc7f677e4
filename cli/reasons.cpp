#include "reasons.h"

#include <cstdio>
#include <variant>

#include "numtext.h"

namespace tcalc::reason {

std::string Escaped(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (byte < 0x20 || byte == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      out += hex;
    } else {
      out += ch;
    }
  }
  return out;
}

std::string Quoted(std::string_view text) {
  // Not "\"" + Escaped(text): GCC 12 warns (-Wrestrict, wrongly) at
  // "literal" + std::string once inlined into a Release build.
  std::string quoted(1, '"');
  quoted.append(Escaped(text)).append(1, '"');
  return quoted;
}

std::string NotANumber(std::string_view text) {
  return Quoted(text) + " is not a number";
}

std::string NotOneOf(std::string_view text, std::string_view choices) {
  return Quoted(text) + " is not one of " + std::string(choices);
}

std::string NotOfForm(std::string_view text, std::string_view form) {
  return Quoted(text) + " is not " + std::string(form);
}

std::string AtOrBelowAbsoluteZero(std::string_view text) {
  return std::string(text) + " is at or below absolute zero (-273.15)";
}

std::string CannotBeGivenWith(std::string_view option) {
  return "cannot be given with " + std::string(option);
}

std::string OnlyWith(std::string_view option) {
  return "only with " + std::string(option);
}

std::string Needs(std::string_view option) {
  return "needs " + std::string(option);
}

namespace {

using method::Input;
using method::Reason;

std::string General(long double value) {
  return numtext::FormatGeneral(value, ".");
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

// Whether the input is one part of its option's value (a sweep's, an oven
// program's), which a message then names.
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

// The part of a method that an input belongs to, as a translation's
// failure names it.
std::string PartOf(Input input) {
  switch (input) {
    case Input::kSetPoint:
      return "its set point";
    case Input::kOven:
    case Input::kOvenTemperature:
    case Input::kOvenRate:
    case Input::kOvenHold:
      return "its oven program";
    case Input::kPressureProgram:
    case Input::kPressureProgramPressure:
    case Input::kPressureProgramRate:
    case Input::kPressureProgramHold:
      return "its pressure program";
    default:
      break;
  }
  return "it";
}

}  // namespace

std::string Why(const method::Problem& p, const method::Method& m, const method::Change* change) {
  const long double value = ValueOf(p, m, change);
  const std::string shown = General(value);
  switch (p.reason) {
    case Reason::kNotANumber:
      return NotANumber(shown);
    case Reason::kOutOfRange:
      if (p.input == Input::kOven || p.input == Input::kPressureProgram)
        return "its run time is out of range";
      return IsPart(p.input) ? shown + " is out of range" : kOutOfRange;
    case Reason::kNotAboveZero:
      if (p.input == Input::kOvenRate || p.input == Input::kPressureProgramRate)
        return "a rate of " + shown + " is not above zero";
      return kAboveZero;
    case Reason::kBelowZero:
      if (p.input == Input::kOvenHold || p.input == Input::kPressureProgramHold)
        return "a hold of " + shown + " is below zero";
      return kNotBelowZero;
    case Reason::kAtOrBelowAbsoluteZero:
      return AtOrBelowAbsoluteZero(shown);
    case Reason::kFillsBore:
      return "must be below the radius, " + General(p.bound) + " um";
    case Reason::kInletBelowOutlet:
      return (IsPart(p.input) ? shown + " " : "") + "puts the inlet below the outlet (" +
             General(p.bound / 1000) + " kPa absolute)";
    case Reason::kInletNotAboveZero:
      return (IsPart(p.input) ? shown + " " : "") + "puts the inlet at or below absolute zero";
    case Reason::kStepZero:
      return "the step is zero";
    case Reason::kStepLeadsAway: {
      const auto& s = std::get<method::Sweep>(m.program);
      return "a step of " + General(s.step) + " does not lead from " + General(s.from) + " to " +
             General(s.to);
    }
    case Reason::kTooManyRows:
      return "more than " + General(p.bound) +
             (p.input == Input::kSweepStep ? " temperatures" : " rows");
    case Reason::kEmpty:
      return "has no step";
    case Reason::kHoldUpTimeNotKept:
      return "the hold-up time cannot be kept";
    case Reason::kNeedsPressure:
      return Needs("--pressure and --hold-up-time");
    case Reason::kNoColumn:
      return "no column gives that hold-up time at that pressure";
    case Reason::kNeedsOvenProgram:
      return OnlyWith("--oven");
    case Reason::kPressureProgrammed:
      return CannotBeGivenWith("--pressure-program");
  }
  return kOutOfRange;
}

std::string TranslateFailure(const method::TranslateFailure& failure, const method::Change& change,
                             std::string_view target) {
  using Kind = method::TranslateFailure::Kind;
  const std::string gain = General(failure.speedGain);
  switch (failure.kind) {
    case Kind::kNoHoldUpTime:
      return "translate: a method without a hold-up time cannot be translated";
    case Kind::kNewNoHoldUpTime:
      return "translate: the new method has no hold-up time at its set point";
    case Kind::kProgramOutOfRange:
      if (!change.set) return std::string(target) + ": " + gain + " puts the program out of range";
      return std::string(target) + ": " + General(change.set->value) +
             " puts the program out of range (a speed gain of " + gain + ")";
    case Kind::kRetentionTimeOutOfRange:
      return "--retention-times: " + General(change.retentionTimes.at(failure.index)) +
             " is out of range at a speed gain of " + gain;
    case Kind::kNoPressureProgram:
      return std::string(target) +
             ": no inlet pressure of the new column gives the original's hold-up time divided "
             "by the speed gain, " +
             gain + ", along the program";
    case Kind::kNewMethodRefused: {
      const method::Problem& p = failure.problems.front();
      return std::string(target) + ": the new method cannot run at a speed gain of " + gain + ": " +
             PartOf(p.input) + ": " + Why(p, *failure.run, nullptr);
    }
    case Kind::kNoGainAlong:
      return std::string(target) + ": at a speed gain of " + gain +
             " the new method has no hold-up time somewhere along the program";
    case Kind::kInvalid:
      break;
  }
  return "translate: the method cannot be translated";
}

}  // namespace tcalc::reason
