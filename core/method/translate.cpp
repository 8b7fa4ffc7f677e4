// Translate: a method moved to another column or carrier gas, with the
// control that runs it (control.cpp).

#include <cmath>

#include "method.h"
#include "methodsolve.h"

namespace method {

namespace {

// The program of a translation: an oven program as it is, a sweep as a hold
// of nothing at its first temperature.
OvenProgram OvenOf(const Method& m) {
  if (const auto* oven = std::get_if<OvenProgram>(&m.program)) return *oven;
  return {OvenStep{0, std::get<Sweep>(m.program).from, 0}};
}

// Whether each value fits a double once stored.
bool Storable(long double value) {
  return !detail::StoreChecked(value, calc::kAsTyped).fault;
}
// Whether each rate, hold and the run time fit a double, and each rate stays
// above zero once stored (a rate slowed below the double range does not).
bool Storable(const OvenProgram& oven) {
  for (std::size_t i = 0; i < oven.size(); ++i) {
    const OvenStep& s = oven[i];
    if (!Storable(s.rate) || !Storable(s.hold)) return false;
    if (i > 0 && !(calc::Store(s.rate, calc::kAsTyped).value_or(0) > 0)) return false;
  }
  return Storable(RunTime(oven));
}

MethodAt At(const Method& m, const Column& column, const detail::EngineSet& set,
            const OvenProgram& oven) {
  const calc::Conditions stored = Stored(m.conditions);
  return {column,
          m.conditions,
          PhaseRatio(column),
          detail::SolveAt(m, column, stored, oven.front().temperature, set),
          oven,
          RunTime(oven)};
}

// Two phase ratios more than 1 % apart, or a film on one column only.
std::optional<PhaseRatioChange> PhaseRatioChangeOf(const MethodAt& original,
                                                   const MethodAt& translated) {
  const double before = original.phaseRatio, after = translated.phaseRatio;
  if (std::isnan(before) && std::isnan(after)) return std::nullopt;
  if (!std::isnan(before) && !std::isnan(after) && std::fabs(after - before) <= 0.01 * before)
    return std::nullopt;
  long double film = 0;
  if (!std::isnan(before))
    film = calc::FilmForPhaseRatio(Diameter(translated.column), before) / calc::kMicrometres.factor;
  return PhaseRatioChange{before, after, film};
}

}  // namespace

std::variant<Translation, TranslateFailure> Translate(const Method& original,
                                                      const Change& change) {
  if (!CheckTranslatable(original).empty() || !CheckChange(original, change).empty())
    return TranslateFailure{TranslateFailure::Kind::kInvalid};
  const std::optional<Column> column = SolveColumn(original);
  if (!column) return TranslateFailure{TranslateFailure::Kind::kInvalid};
  // The new method: the original's program and viscosity model on the new
  // column; a split plays no part.
  Method from = original;
  from.split = {};
  Method to = from;
  to.column = change.column;
  to.conditions = change.conditions;
  to.pressureProgram.reset();

  const OvenProgram oven = OvenOf(original);
  Translation t;
  t.original =
      At(from, *column,
         detail::FirstSet(original, detail::StoredOrNaN(column->length, calc::kAsTyped)), oven);
  const long double originalTime = t.original.values.holdUpTime;
  if (std::isnan(originalTime)) return TranslateFailure{TranslateFailure::Kind::kNoHoldUpTime};

  const SetPoint target =
      change.set ? *change.set
                 : SetPoint{Quantity::kHoldUpTime, originalTime / change.speedGain, calc::kAsTyped};
  const double length = detail::StoredOrNaN(change.column.length, calc::kAsTyped);
  const MethodAt probe = At(to, change.column, detail::EngineSetOf(target, length), oven);
  // A speed gain asked for is the gain; a new set point gives its own.
  t.speedGain = change.set ? originalTime / probe.values.holdUpTime : change.speedGain;
  if (!std::isfinite(t.speedGain) || !(t.speedGain > 0))
    return TranslateFailure{TranslateFailure::Kind::kNewNoHoldUpTime};
  // A speed gain so small that the new hold-up time lies beyond the double
  // range leaves the new method without one.
  if (std::isnan(probe.values.holdUpTime))
    return TranslateFailure{TranslateFailure::Kind::kProgramOutOfRange, t.speedGain};

  const OvenProgram translated = Translated(oven, t.speedGain);
  if (!Storable(translated))
    return TranslateFailure{TranslateFailure::Kind::kProgramOutOfRange, t.speedGain};
  t.translated = probe;
  t.translated.oven = translated;
  t.translated.runTime = RunTime(translated);

  // The new method as it is run, with its control.
  Method run = to;
  run.program = translated;
  run.set = target;
  run.keep = change.keep;
  run.solve.reset();
  run.pressureProgram.reset();
  t.originalControl = ControlOf(original);
  if (!change.keep) {
    // At one temperature whatever the original keeps keeps the speed gain;
    // along a program a constant velocity does where the original's is.
    if (std::holds_alternative<Sweep>(original.program)) {
      run.keep = t.originalControl.kept;
    } else if (t.originalControl.kept == Quantity::kVelocity &&
               !t.originalControl.pressureProgram) {
      run.keep = Quantity::kVelocity;
    } else {
      run.pressureProgram = detail::MatchingPressureProgram(from, run, t.speedGain);
      if (!run.pressureProgram)
        return TranslateFailure{TranslateFailure::Kind::kNoPressureProgram, t.speedGain};
    }
  }
  t.translatedControl = ControlOf(run);
  t.gain = detail::GainAlongOf(from, run, t.speedGain);
  t.run = std::move(run);
  for (std::size_t i = 0; i < change.retentionTimes.size(); ++i) {
    t.retentionTimes.push_back(change.retentionTimes[i] / t.speedGain);
    if (!Storable(t.retentionTimes.back()))
      return TranslateFailure{TranslateFailure::Kind::kRetentionTimeOutOfRange, t.speedGain, i};
  }
  // The new method as it would run: one that Check passes (a safeguard
  // behind the checks above), with a hold-up time, and so a speed gain, all
  // along its program.
  std::vector<Problem> problems = CheckTranslatable(t.run);
  if (!problems.empty())
    return TranslateFailure{TranslateFailure::Kind::kNewMethodRefused, t.speedGain, 0,
                            std::move(problems), std::move(t.run)};
  if (std::isnan(t.gain.first) || std::isnan(t.gain.last) || std::isnan(t.gain.largest))
    return TranslateFailure{TranslateFailure::Kind::kNoGainAlong, t.speedGain};
  t.phaseRatio = PhaseRatioChangeOf(t.original, t.translated);
  return t;
}

std::optional<TranslationWarning> GainWarningOf(const Change& change, const Translation& t) {
  if (!change.keep || !(std::fabs(t.gain.last / t.gain.first - 1) > kGainDrift))
    return std::nullopt;
  return TranslationWarning{TranslationWarning::Id::kGainDrifts,
                            *change.keep,
                            t.gain.first,
                            t.gain.last,
                            t.original.oven.front().temperature,
                            t.original.oven.back().temperature};
}

}  // namespace method
