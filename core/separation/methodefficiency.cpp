#include "methodefficiency.h"

#include <optional>

#include "methodsolve.h"

namespace method {

namespace {

using detail::StoreChecked;
using detail::StoredOrNaN;

// A value of the solute stored, or the reason why it cannot be.
std::optional<Reason> StoreFault(long double typed) {
  return StoreChecked(typed, calc::kAsTyped).fault;
}

// The engine's problem of a checked method at the first temperature of its
// program, its set point (or first programmed pressure) met there.
std::optional<calc::Problem> ProblemOf(const Method& m) {
  const std::optional<Column> column = SolveColumn(m);
  if (!column) return std::nullopt;
  Method plain = m;
  plain.split = {};
  const detail::EngineSet set = detail::FirstSet(m, StoredOrNaN(column->length, calc::kAsTyped));
  return detail::ProblemAt(plain, *column, Stored(m.conditions),
                           StoredOrNaN(detail::FirstTemperature(m), calc::kCelsius), set);
}

// The solute as the plate-height model takes it, D1 in the problem's gas at
// its temperature; NaN values for a solute that CheckSolute refuses.
efficiency::Solute SoluteOf(const calc::Problem& p, const Solute& s) {
  efficiency::Solute solute;
  if (!CheckSolute(s).empty()) return solute;
  if (const auto* given = std::get_if<long double>(&s.diffusion)) {
    solute.diffusion = StoredOrNaN(*given, calc::kAsTyped);
  } else {
    const Formula& f = std::get<Formula>(s.diffusion);
    const auto molecule = formula::Parse(f.text, f.rings);
    const auto d1 =
        efficiency::FullerDiffusion(std::get<formula::Molecule>(molecule), p.gas, p.temperature);
    // A temperature near the top of the double range leaves the
    // correlation without a value: nothing follows from it.
    if (const double* value = std::get_if<double>(&d1)) solute.diffusion = *value;
  }
  solute.retentionFactor = StoredOrNaN(s.retentionFactor, calc::kAsTyped);
  solute.phaseDiffusion = StoredOrNaN(s.phaseDiffusion, calc::kAsTyped);
  return solute;
}

efficiency::Optimum OptimumFor(const calc::Problem& p, const efficiency::Solute& s, Goal goal) {
  return goal == Goal::kEfficiency ? efficiency::EfficiencyOptimum(p, s)
                                   : efficiency::SpeedOptimum(p, s);
}

}  // namespace

std::vector<SoluteProblem> CheckSolute(const Solute& s) {
  std::vector<SoluteProblem> problems;
  if (const auto* f = std::get_if<Formula>(&s.diffusion)) {
    const auto parsed = formula::Parse(f->text, f->rings);
    if (const auto* error = std::get_if<formula::Error>(&parsed))
      problems.push_back(
          {error->fault == formula::Fault::kRings || error->fault == formula::Fault::kRingCount
               ? SoluteInput::kRings
               : SoluteInput::kFormula,
           *error});
  } else {
    const long double d1 = std::get<long double>(s.diffusion);
    if (const auto fault = StoreFault(d1))
      problems.push_back({SoluteInput::kDiffusion, *fault});
    else if (!(d1 > 0))
      problems.push_back({SoluteInput::kDiffusion, Reason::kNotAboveZero});
  }
  if (const auto fault = StoreFault(s.retentionFactor))
    problems.push_back({SoluteInput::kRetentionFactor, *fault});
  else if (s.retentionFactor < 0)
    problems.push_back({SoluteInput::kRetentionFactor, Reason::kBelowZero});
  if (const auto fault = StoreFault(s.phaseDiffusion))
    problems.push_back({SoluteInput::kPhaseDiffusion, *fault});
  else if (!(s.phaseDiffusion > 0))
    problems.push_back({SoluteInput::kPhaseDiffusion, Reason::kNotAboveZero});
  return problems;
}

Efficiency EfficiencyOf(const Method& method, const Solute& solute) {
  Efficiency e;
  if (!Check(method).empty()) return e;
  const std::optional<calc::Problem> p = ProblemOf(method);
  if (!p) return e;
  const efficiency::Solute s = SoluteOf(*p, solute);
  e.diffusion = s.diffusion;
  e.setPoint = efficiency::AtSetPoint(*p, s);
  e.efficiency = OptimumFor(*p, s, Goal::kEfficiency);
  e.speed = OptimumFor(*p, s, Goal::kSpeed);
  return e;
}

std::variant<std::vector<efficiency::Point>, efficiency::Fault> CurveOf(
    const Method& method, const Solute& solute, const VelocityRange& range) {
  const double from = StoredOrNaN(range.from, calc::kAsTyped);
  const double to = StoredOrNaN(range.to, calc::kAsTyped);
  const double step = StoredOrNaN(range.step, calc::kAsTyped);
  const std::optional<calc::Problem> p = Check(method).empty() ? ProblemOf(method) : std::nullopt;
  // Refused or not, the range is checked the same way, by the model; the
  // points of a refused method are unknown.
  auto curve = efficiency::Curve(p.value_or(calc::Problem{}),
                                 p ? SoluteOf(*p, solute) : efficiency::Solute{}, from, to, step);
  if (auto* points = std::get_if<std::vector<efficiency::Point>>(&curve); points && !p)
    for (efficiency::Point& point : *points) point = {};
  return curve;
}

OptimumSet OptimumOf(const Method& original, const Change& change, const Solute& solute,
                     Goal goal) {
  // The new method as Translate makes it: the original's program and
  // viscosity model on the new column, at its new outlet.
  Method to = original;
  to.column = change.column;
  to.conditions = change.conditions;
  to.solve.reset();
  to.set = change.set.value_or(SetPoint{});
  OptimumSet result;
  if (!CheckTranslatable(original).empty() || !CheckChange(original, change).empty()) return result;
  const std::optional<calc::Problem> p = ProblemOf(to);
  if (!p) return result;
  const efficiency::Optimum optimum = OptimumFor(*p, SoluteOf(*p, solute), goal);
  result.found = optimum.found;
  if (optimum.found == efficiency::Found::kInside)
    result.set = {Quantity::kVelocity, optimum.point.velocity, calc::kAsTyped};
  return result;
}

}  // namespace method
