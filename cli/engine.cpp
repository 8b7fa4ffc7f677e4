#include "engine.h"

#include <cmath>
#include <limits>

#include "flowcalc.h"

namespace tcalc::engine {

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}

// Stand-in until the engine lands.
Values Solve(const Column& column, const Conditions& c, long double celsius, const SetPoint& set,
             const std::optional<Split>& split) {
  const long double temp = celsius + 273.15L;
  const long double len = column.length;
  const long double radius = column.diameter * 0.0005L - column.film * 1e-6L;
  const long double eta = flowcalc::Viscosity(column.gas, temp);
  const long double pOut = c.outletPressure;
  std::optional<long double> pIn;
  switch (set.quantity) {
    case Quantity::kPressure:
      pIn = c.ambientPressure + set.value;
      break;
    case Quantity::kFlow:
      if (auto g = flowcalc::TryPressureFromFlow(set.value / 6e7L, pOut, c.referencePressure, temp,
                                                 c.referenceTemperature, len, radius, eta))
        pIn = pOut + *g;
      break;
    case Quantity::kVelocity:
    case Quantity::kHoldUpTime: {
      const long double u =
          set.quantity == Quantity::kVelocity ? set.value / 100 : len / (set.value * 60);
      auto g = pOut == 0 ? flowcalc::TryVacuumPressureFromVelocity(u, len, radius, eta)
                         : flowcalc::TryPressureFromVelocity(u, pOut, len, radius, eta);
      if (g) pIn = pOut + *g;
      break;
    }
  }
  Values v{kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};
  if (!pIn) return v;
  const long double p = *pIn;
  v.inletPressure = static_cast<double>(p - c.ambientPressure);
  v.inletPressureAbsolute = static_cast<double>(p);
  const long double u = flowcalc::VelocityFromPressure(p, pOut, len, radius, eta);
  const long double f = flowcalc::FlowFromPressure(p, pOut, c.referencePressure, temp,
                                                   c.referenceTemperature, len, radius, eta);
  v.velocity = static_cast<double>(u * 100);
  v.columnFlow = static_cast<double>(f * 6e7L);
  v.holdUpTime = u > 0 ? static_cast<double>(len / u / 60) : kNaN;
  if (pOut > 0) {
    const long double fo = f * c.referencePressure / pOut * temp / c.referenceTemperature;
    v.outletFlow = static_cast<double>(fo * 6e7L);
    v.outletVelocity = static_cast<double>(fo / (3.14159265358979323846L * radius * radius) * 100);
    const long double big = p / pOut;
    v.pressureRatio = static_cast<double>(big);
    v.compressionFactor = static_cast<double>(1.5L * (big * big - 1) / (big * big * big - 1));
  }
  if (split) {
    v.splitRatio = split->kind == SplitKind::kRatio
                       ? static_cast<double>(split->value)
                       : static_cast<double>(split->value / v.columnFlow);
    v.splitFlow = split->kind == SplitKind::kFlow
                      ? static_cast<double>(split->value)
                      : static_cast<double>(split->value * v.columnFlow);
  }
  return v;
}

}  // namespace tcalc::engine
