#include "solver.h"

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "flowcalc.h"
#include "fpfault.h"
#include "viscref.h"

namespace calc {

namespace {

constexpr double kUnknown = kNaN;

// Between the flow equations' SI units and the kept units.
constexpr long double kM3PerSToMlPerMin = 6E7L;
constexpr long double kCmToM = 0.01L;
constexpr long double kMToCm = 100.0L;
constexpr long double kPi = 3.14159265358979323846264338327950288L;

bool Known(double value) {
  return !std::isnan(value);
}

// Runs one computation under the fault trap and rounds its result to double
// on the store: unknown after a fault, without a result, or beyond the
// double range.
template <class Compute>
double Computed(Compute compute) noexcept {
  try {
    const std::optional<long double> result = fpfault::Checked(compute);
    return result ? fpfault::ToDouble(*result) : kUnknown;
  } catch (const fpfault::FloatFault&) {
    return kUnknown;
  }
}

// The column temperature, K: known and above zero.
std::optional<long double> KelvinOf(const Problem& p) {
  if (!(Known(p.temperature) && p.temperature > 0)) return std::nullopt;
  return p.temperature;
}

// The radius of the open bore, m: the diameter above zero, less a film that
// is known and not below zero, must leave a bore.
std::optional<long double> BoreOf(const Problem& p) {
  if (!(Known(p.diameter) && p.diameter > 0 && Known(p.film) && p.film >= 0)) return std::nullopt;
  long double radius = static_cast<long double>(p.diameter) / 2.0L;
  if (p.film > 0) radius -= p.film;
  if (!(radius > 0)) return std::nullopt;
  return radius;
}

// The carrier gas's viscosity at the column temperature, Pa*s, in the
// problem's model; it must be above zero (the fit turns negative just above
// absolute zero).
std::optional<long double> ViscosityOf(const Problem& p) {
  const std::optional<long double> kelvin = KelvinOf(p);
  if (!kelvin) return std::nullopt;
  const std::optional<long double> eta = p.viscosity == ViscosityModel::kReference
                                             ? viscref::TryReferenceViscosity(p.gas, *kelvin)
                                             : flowcalc::TryViscosity(p.gas, *kelvin);
  if (!eta || !(*eta > 0)) return std::nullopt;
  return eta;
}

// The column length, m: known and above zero.
bool HasLength(const Problem& p) {
  return Known(p.length) && p.length > 0;
}

// What the flow equations need of the column: all of the above.
struct Column {
  long double len;
  long double radius;
  long double temp;
  long double eta;
};

std::optional<Column> ColumnOf(const Problem& p) {
  if (!HasLength(p)) return std::nullopt;
  const std::optional<long double> radius = BoreOf(p);
  const std::optional<long double> kelvin = KelvinOf(p);
  if (!radius || !kelvin) return std::nullopt;
  const std::optional<long double> eta = ViscosityOf(p);
  if (!eta) return std::nullopt;
  return Column{p.length, *radius, *kelvin, *eta};
}

// The pressure equations give the inlet pressure above the outlet; the
// results keep it above ambient. At the window's conditions the two are the
// same and the result is kept untouched.
std::optional<long double> AboveAmbient(std::optional<long double> aboveOutlet,
                                        const Conditions& conditions) {
  if (!aboveOutlet) return std::nullopt;
  const long double offset = conditions.outletPressure - conditions.ambientPressure;
  return offset == 0 ? *aboveOutlet : *aboveOutlet + offset;
}

double PressureFromFlow(const Column& c, const Conditions& k, double flow) {
  if (!Known(flow)) return kUnknown;
  return Computed([&]() -> std::optional<long double> {
    const long double si = static_cast<long double>(flow) / kM3PerSToMlPerMin;
    return AboveAmbient(
        flowcalc::TryInletPressureFromFlow(si, k.outletPressure, k.referencePressure, c.temp,
                                           k.referenceTemperature, c.len, c.radius, c.eta),
        k);
  });
}

double PressureFromVelocity(const Column& c, const Conditions& k, double velocity) {
  // No inlet pressure drives the gas backwards through the column.
  if (!Known(velocity) || velocity < 0) return kUnknown;
  return Computed([&]() -> std::optional<long double> {
    const long double si = static_cast<long double>(velocity) * kCmToM;
    // The Newton solver works in the ratio of inlet to outlet pressure, which
    // a vacuum outlet does not have; the velocity equation then gives the
    // inlet pressure in closed form.
    return AboveAmbient(
        k.outletPressure == 0
            ? flowcalc::TryVacuumPressureFromVelocity(si, c.len, c.radius, c.eta)
            : flowcalc::TryPressureFromVelocity(si, k.outletPressure, c.len, c.radius, c.eta),
        k);
  });
}

double FlowFromPressure(const Column& c, const Conditions& k, long double inlet) {
  return Computed([&]() -> std::optional<long double> {
    const std::optional<long double> flow =
        flowcalc::TryFlowFromPressure(inlet, k.outletPressure, k.referencePressure, c.temp,
                                      k.referenceTemperature, c.len, c.radius, c.eta);
    if (!flow) return std::nullopt;
    return static_cast<long double>(fpfault::ToDouble(*flow)) * kM3PerSToMlPerMin;
  });
}

double VelocityFromPressure(const Column& c, const Conditions& k, long double inlet) {
  return Computed([&]() -> std::optional<long double> {
    const std::optional<long double> vel =
        flowcalc::TryVelocityFromPressure(inlet, k.outletPressure, c.len, c.radius, c.eta);
    if (!vel) return std::nullopt;
    return static_cast<long double>(fpfault::ToDouble(*vel)) * kMToCm;
  });
}

double HoldUpTime(double length, double velocity) {
  // No gas reaches the outlet, and a negative time is not a time.
  if (!Known(velocity) || !(velocity > 0)) return kUnknown;
  return Computed([&]() -> std::optional<long double> {
    // 100 * L / u / 60, left to right.
    long double len = length;
    long double vel = velocity;
    fpfault::Pin(len, vel);
    return 100.0L * len / vel / 60.0L;
  });
}

// a * b or a / b of two kept values, rounded once.
template <class Op>
double Combined(double a, double b, Op op) {
  if (!Known(a) || !Known(b)) return kUnknown;
  return Computed([&]() -> std::optional<long double> {
    long double x = a;
    long double y = b;
    fpfault::Pin(x, y);
    return op(x, y);
  });
}

// What the outlet sees, from the rounded results: the flow at column
// temperature and outlet pressure (needs the flow and the temperature), the
// velocity there (and the bore), P and j (the inlet pressure alone).
void AtTheOutlet(const Problem& p, long double inlet, Results& r) {
  const Conditions& k = p.conditions;
  const std::optional<long double> kelvin = KelvinOf(p);
  if (Known(r.flow) && kelvin) {
    r.outletFlow = Computed([&]() -> std::optional<long double> {
      long double flow = r.flow;
      fpfault::Pin(flow);
      return flow * (k.referencePressure / k.outletPressure) * (*kelvin / k.referenceTemperature);
    });
  }
  const std::optional<long double> radius = BoreOf(p);
  if (Known(r.outletFlow) && radius) {
    r.outletVelocity = Computed([&]() -> std::optional<long double> {
      long double flow = r.outletFlow;
      fpfault::Pin(flow);
      return flow / kM3PerSToMlPerMin / (kPi * *radius * *radius) * kMToCm;
    });
  }
  if (!Known(r.pressure)) return;
  const long double out = k.outletPressure;
  if (out != 0) r.pressureRatio = Computed([&] { return std::optional(inlet / out); });
  if (inlet == out) {
    // The limit of j for P -> 1.
    if (out != 0) r.compressionFactor = 1;
  } else {
    r.compressionFactor = Computed([&]() -> std::optional<long double> {
      // 3/2 (P^2 - 1) / (P^3 - 1), written in the pressures so that a vacuum
      // outlet gives its limit 0.
      return 1.5L * out * (inlet * inlet - out * out) / (inlet * inlet * inlet - out * out * out);
    });
  }
}

}  // namespace

Split SolveSplit(double columnFlow, SplitKind kind, double value) noexcept {
  switch (kind) {
    case SplitKind::kNone:
      break;
    case SplitKind::kRatio:
      return {Combined(value, columnFlow, std::multiplies<long double>()), value};
    case SplitKind::kFlow:
      return {value, Combined(value, columnFlow, std::divides<long double>())};
  }
  return {kUnknown, kUnknown};
}

Results Solve(const Problem& p, Extent extent) noexcept {
  Results r;
  const Conditions& k = p.conditions;
  // Each result is computed wherever what it needs is known: the set value
  // stands without a column, the flow equations need the whole column.
  const std::optional<Column> column = ColumnOf(p);
  switch (p.set) {
    case SetQuantity::kPressure:
      // An inlet at or below absolute zero: no gas has that pressure.
      if (Known(p.setValue) && static_cast<long double>(p.setValue) + k.ambientPressure > 0)
        r.pressure = p.setValue;
      break;
    case SetQuantity::kFlow:
      r.flow = p.setValue;
      if (column) r.pressure = PressureFromFlow(*column, k, r.flow);
      break;
    case SetQuantity::kVelocity:
      r.velocity = p.setValue;
      if (column) r.pressure = PressureFromVelocity(*column, k, r.velocity);
      break;
  }
  const long double inlet = static_cast<long double>(r.pressure) + k.ambientPressure;
  if (column && Known(r.pressure)) {
    if (p.set != SetQuantity::kFlow) r.flow = FlowFromPressure(*column, k, inlet);
    if (p.set != SetQuantity::kVelocity) r.velocity = VelocityFromPressure(*column, k, inlet);
  }
  if (HasLength(p)) r.holdUpTime = HoldUpTime(p.length, r.velocity);
  const Split split = SolveSplit(r.flow, p.split, p.splitValue);
  r.splitFlow = split.flow;
  r.splitRatio = split.ratio;
  if (extent == Extent::kAll) {
    // The column's own, where it has one: evaluated once.
    if (const std::optional<long double> eta = column ? std::optional(column->eta) : ViscosityOf(p))
      r.viscosity = Computed([&] { return eta; });
    if (Known(r.pressure)) r.pressureAbsolute = Computed([&] { return std::optional(inlet); });
    AtTheOutlet(p, inlet, r);
  }
  return r;
}

double PhaseRatio(double diameter, double film) noexcept {
  if (!(Known(film) && film > 0 && Known(diameter))) return kUnknown;
  return Computed([&]() -> std::optional<long double> {
    const long double r = static_cast<long double>(diameter) / 2.0L;
    const long double bore = r - film;
    if (!(bore > 0)) return std::nullopt;
    return bore * bore / (r * r - bore * bore);
  });
}

double FilmForPhaseRatio(double diameter, double phaseRatio) noexcept {
  if (!(Known(diameter) && Known(phaseRatio) && phaseRatio > 0)) return kUnknown;
  return Computed([&]() -> std::optional<long double> {
    const long double beta = phaseRatio;
    return diameter / 2.0L * (1 - std::sqrt(beta / (1 + beta)));
  });
}

double VelocityForHoldUpTime(double length, double holdUpTime) noexcept {
  if (!(Known(length) && Known(holdUpTime) && holdUpTime > 0)) return kUnknown;
  return Computed([&]() -> std::optional<long double> {
    long double len = length;
    long double time = holdUpTime;
    fpfault::Pin(len, time);
    return 100.0L * len / (60.0L * time);
  });
}

double SolveColumn(const Problem& problem, ColumnSize unknown, double holdUpTime) noexcept {
  const double now = Solve(problem).holdUpTime;
  if (!Known(now) || !(Known(holdUpTime) && holdUpTime > 0)) return kUnknown;
  return Computed([&]() -> std::optional<long double> {
    const long double scale = std::sqrt(static_cast<long double>(holdUpTime) / now);
    if (unknown == ColumnSize::kLength) return problem.length * scale;
    const long double film = problem.film > 0 ? problem.film : 0.0L;
    const long double bore = problem.diameter - 2 * film;
    const long double diameter = bore / scale + 2 * film;
    if (!(bore > 0)) return std::nullopt;
    return diameter;
  });
}

InletNote NoteOfInlet(double gaugePa, const Conditions& conditions) noexcept {
  // The outlet as a gauge pressure: 0 at the atmosphere, -ambient at vacuum.
  const long double outletGauge = conditions.outletPressure - conditions.ambientPressure;
  if (std::isnan(gaugePa) || std::isnan(outletGauge)) return InletNote::kNone;
  if (gaugePa < outletGauge) return InletNote::kBackwardFlow;
  if (gaugePa < 0 && gaugePa > outletGauge) return InletNote::kBelowAmbient;
  return InletNote::kNone;
}

}  // namespace calc
