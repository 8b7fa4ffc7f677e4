#include "engine.h"

#include <cmath>
#include <limits>

#include "units.h"

namespace tcalc::engine {

namespace {

// A typed value as the window stores it; the options' checks have kept it
// within the double range, and NaN makes the engine's results unknown.
double Stored(long double typed, calc::Scale scale) {
  return calc::Store(typed, scale).value_or(std::numeric_limits<double>::quiet_NaN());
}

}  // namespace

double Diameter(const Column& column) {
  return Stored(column.diameter, calc::kMillimetres);
}

double Film(const Column& column) {
  return Stored(column.film, calc::kMicrometres);
}

double PhaseRatio(const Column& column) {
  return calc::PhaseRatio(Diameter(column), Film(column));
}

calc::Problem ProblemOf(const Column& column, const Conditions& conditions, long double celsius,
                        const SetPoint& set, const std::optional<Split>& split) {
  calc::Problem p;
  p.length = Stored(column.length, calc::kAsTyped);
  p.diameter = Diameter(column);
  p.film = Film(column);
  p.gas = column.gas;
  p.temperature = Stored(celsius, calc::kCelsius);
  p.conditions = conditions.stored;
  p.viscosity = conditions.viscosity;
  switch (set.quantity) {
    case Quantity::kPressure:
      p.set = calc::SetQuantity::kPressure;
      p.setValue = static_cast<double>(set.value);  // stored already
      break;
    case Quantity::kFlow:
      p.set = calc::SetQuantity::kFlow;
      p.setValue = Stored(set.value, calc::kAsTyped);
      break;
    case Quantity::kVelocity:
      p.set = calc::SetQuantity::kVelocity;
      p.setValue = Stored(set.value, calc::kAsTyped);
      break;
    case Quantity::kHoldUpTime:
      p.set = calc::SetQuantity::kVelocity;
      p.setValue = calc::VelocityForHoldUpTime(p.length, Stored(set.value, calc::kAsTyped));
      break;
  }
  if (split) {
    p.split = split->kind == SplitKind::kRatio ? calc::SplitKind::kRatio : calc::SplitKind::kFlow;
    p.splitValue = Stored(split->value, calc::kAsTyped);
  }
  return p;
}

calc::Results Solve(const Column& column, const Conditions& conditions, long double celsius,
                    const SetPoint& set, const std::optional<Split>& split) {
  return calc::Solve(ProblemOf(column, conditions, celsius, set, split));
}

}  // namespace tcalc::engine
