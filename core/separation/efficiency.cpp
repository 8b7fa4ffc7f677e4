#include "efficiency.h"

#include <cmath>
#include <optional>

#include "fpfault.h"
#include "gases.h"

namespace efficiency {

namespace {

using calc::kNaN;

constexpr long double kAtmosphere = 101325.0L;  // Pa
constexpr long double kCm2ToM2 = 1E-4L;
constexpr long double kCmToM = 0.01L;

// Fuller, Schettler & Giddings (1966): the constant of their correlation, for
// D in cm^2/s, T in K and the pressure in bar; one atmosphere in bar.
constexpr long double kFullerConstant = 0.00143L;
constexpr long double kFullerExponent = 1.75L;
constexpr long double kAtmosphereInBar = 1.01325L;

bool Known(double value) {
  return std::isfinite(value);
}

// One computation under the fault trap: nullopt after a fault or without a
// result.
template <class Compute>
std::optional<long double> Trapped(Compute compute) noexcept {
  try {
    return fpfault::Checked(compute);
  } catch (const fpfault::FloatFault&) {
    return std::nullopt;
  }
}

// An extended value rounded to double; NaN beyond the double range.
double Stored(std::optional<long double> value) noexcept {
  if (!value) return kNaN;
  try {
    return fpfault::ToDouble(*value);
  } catch (const fpfault::FloatFault&) {
    return kNaN;
  }
}

// The band broadening at one solved state of the column.
struct Height {
  long double f1;
  long double height;  // m
};

std::optional<Height> HeightAt(const calc::Problem& p, const calc::Results& r,
                               const Solute& s) noexcept {
  if (Check(s) || !Known(r.pressure) || !Known(r.velocity) || !Known(r.viscosity))
    return std::nullopt;
  std::optional<Height> result;
  const std::optional<long double> height = Trapped([&]() -> std::optional<long double> {
    const calc::Conditions& at = p.conditions;
    const long double outlet = at.outletPressure;
    // p_i - p_o straight from the gauge pressure: no cancellation at a small
    // drop.
    const long double drop = r.pressure + (at.ambientPressure - outlet);
    if (!(drop > 0)) return std::nullopt;  // no flow: no plate height
    const long double inlet = outlet + drop;
    const long double f1 = PressureCorrection(inlet, outlet);
    const long double bore = static_cast<long double>(p.diameter) / 2 - p.film;  // r, m
    const long double d = 2 * bore;
    // The mass flux C = p u, Pa m/s; p_i^2 - p_o^2 = (p_i - p_o)(p_i + p_o).
    const long double flux = bore * bore * drop * (inlet + outlet) / (16 * r.viscosity * p.length);
    const long double d1p1 = s.diffusion * kCm2ToM2 * kAtmosphere;  // D p, Pa m^2/s
    const long double k = s.retentionFactor;
    const long double kSquare = (1 + k) * (1 + k);  // (1 + k)^2
    const long double golay = (1 + 6 * k + 11 * k * k) / (96 * kSquare);
    const long double gas = 2 * d1p1 / flux + golay * d * d * flux / d1p1;
    const long double film = static_cast<long double>(p.film);
    const long double phase =
        2 * k * film * film * (r.velocity * kCmToM) / (3 * kSquare * (s.phaseDiffusion * kCm2ToM2));
    result = Height{f1, f1 * gas + phase};
    return result->height;
  });
  if (!height || !(*height > 0)) return std::nullopt;
  return result;
}

Point PointOf(const calc::Problem& p, const calc::Results& r, const Solute& s) noexcept {
  Point point;
  point.velocity = r.velocity;
  point.flow = r.flow;
  point.pressure = r.pressure;
  const std::optional<Height> h = HeightAt(p, r, s);
  if (!h) return point;
  point.f1 = Stored(h->f1);
  point.plateHeight = Stored(h->height);
  point.plates = Stored(Trapped([&] { return std::optional(p.length / h->height); }));
  point.timePerPlate =
      Stored(Trapped([&] { return std::optional(h->height / (r.velocity * kCmToM)); }));
  return point;
}

calc::Problem AtVelocityProblem(const calc::Problem& problem, double velocity) {
  calc::Problem q = problem;
  q.set = calc::SetQuantity::kVelocity;
  q.setValue = velocity;
  q.split = calc::SplitKind::kNone;
  return q;
}

// The optimum search.
enum class Goal { kHeight, kTimePerPlate };

// The value to minimise at a velocity (cm/s), in extended precision.
std::optional<long double> Objective(const calc::Problem& problem, const Solute& s, Goal goal,
                                     long double velocity) noexcept {
  const calc::Problem q = AtVelocityProblem(problem, static_cast<double>(velocity));
  const std::optional<Height> h = HeightAt(q, calc::Solve(q), s);
  if (!h) return std::nullopt;
  if (goal == Goal::kHeight) return h->height;
  return Trapped([&] { return std::optional(h->height / (q.setValue * kCmToM)); });
}

// The bracket's walk down from the search limit: by halves, at most this
// often (2^-200 of the limit's velocity is far below any optimum).
constexpr long double kWalkFactor = 2;
constexpr int kWalkSteps = 200;
// The golden section's relative width at the end: far below the digits any
// face shows, and at about the least that the rounded pressures of the
// engine still resolve (the objective is flat to the square of it).
constexpr long double kTolerance = 1E-9L;
constexpr long double kGolden = 0.61803398874989484820L;  // (sqrt(5) - 1) / 2

Optimum Search(const calc::Problem& problem, const Solute& s, Goal goal) noexcept {
  if (Check(s)) return {};
  calc::Problem top = problem;
  top.set = calc::SetQuantity::kPressure;
  top.setValue = kSearchLimit;
  top.split = calc::SplitKind::kNone;
  const double limit = calc::Solve(top, calc::Extent::kShown).velocity;
  if (!(Known(limit) && limit > 0)) return {};
  const auto f = [&](long double u) { return Objective(problem, s, goal, u); };

  // Walk down from the limit until the value rises again: the least value
  // then lies between the last two velocities but one, [lower, upper].
  long double upper = limit;
  long double mid = limit;
  std::optional<long double> atMid = f(mid);
  if (!atMid) return {};
  long double lower = 0;
  for (int step = 0;; ++step) {
    if (step == kWalkSteps) return {};
    lower = mid / kWalkFactor;
    const std::optional<long double> atLower = f(lower);
    if (!atLower) return {};
    if (*atLower > *atMid) break;
    upper = mid;
    mid = lower;
    atMid = atLower;
  }

  // Golden section on [lower, upper].
  long double a = lower;
  long double b = upper;
  long double x1 = b - kGolden * (b - a);
  long double x2 = a + kGolden * (b - a);
  std::optional<long double> at1 = f(x1);
  std::optional<long double> at2 = f(x2);
  while (b - a > kTolerance * (a + b) / 2) {
    if (!at1 || !at2) return {};
    if (*at1 <= *at2) {
      b = x2;
      x2 = x1;
      at2 = at1;
      x1 = b - kGolden * (b - a);
      at1 = f(x1);
    } else {
      a = x1;
      x1 = x2;
      at1 = at2;
      x2 = a + kGolden * (b - a);
      at2 = f(x2);
    }
  }
  const long double best = (a + b) / 2;
  // Still falling at the limit: the optimum lies beyond it.
  if (upper == limit && best >= limit * (1 - 2 * kTolerance)) return {Found::kBeyondLimit, {}};
  const Point point = AtVelocity(problem, s, static_cast<double>(best));
  if (!Known(point.plateHeight)) return {};
  return {Found::kInside, point};
}

}  // namespace

std::variant<double, Fault> FullerDiffusion(const formula::Molecule& solute, gasnames::GasCode gas,
                                            double temperature) noexcept {
  const gases::Gas* row = gases::ByCode(gas);
  if (!row) return Fault::kGas;
  if (!(Known(temperature) && temperature > 0)) return Fault::kTemperature;
  if (!(solute.diffusionVolume > 0 && solute.molarMass > 0)) return Fault::kDiffusion;
  const gases::DiffusionData& g = row->diffusion;
  const double d1 = Stored(Trapped([&] {
    const long double t = temperature;
    const long double mab = 2 / (1 / solute.molarMass + 1 / g.molarMass);
    const long double volumes = std::cbrt(solute.diffusionVolume) + std::cbrt(g.volume);
    return std::optional(kFullerConstant * std::pow(t, kFullerExponent) /
                         (kAtmosphereInBar * std::sqrt(mab) * volumes * volumes));
  }));
  // Only a temperature near the top of the double range overflows.
  if (!(Known(d1) && d1 > 0)) return Fault::kTemperature;
  return d1;
}

std::optional<Fault> Check(const Solute& s) noexcept {
  if (!(Known(s.diffusion) && s.diffusion > 0)) return Fault::kDiffusion;
  if (!(Known(s.retentionFactor) && s.retentionFactor >= 0)) return Fault::kRetentionFactor;
  if (!(Known(s.phaseDiffusion) && s.phaseDiffusion > 0)) return Fault::kPhaseDiffusion;
  return std::nullopt;
}

long double PressureCorrection(long double inlet, long double outlet) noexcept {
  if (!(inlet > 0 && outlet >= 0 && outlet <= inlet)) return kNaN;
  // With q = p_o / p_i = 1 / P, each factor P^n - 1 holds a factor (1 - q),
  // which cancels:
  //   f1 = 9 (1 + q)^2 (1 + q^2) / (8 (1 + q + q^2)^2),
  // exact and free of cancellation from q = 1 (f1 = 1) to q = 0 (9/8).
  const long double q = outlet / inlet;
  const long double sum = 1 + q + q * q;
  return 9 * (1 + q) * (1 + q) * (1 + q * q) / (8 * sum * sum);
}

Point AtSetPoint(const calc::Problem& problem, const Solute& solute) noexcept {
  return PointOf(problem, calc::Solve(problem), solute);
}

Point AtVelocity(const calc::Problem& problem, const Solute& solute, double velocity) noexcept {
  const calc::Problem q = AtVelocityProblem(problem, velocity);
  return PointOf(q, calc::Solve(q), solute);
}

Optimum EfficiencyOptimum(const calc::Problem& problem, const Solute& solute) noexcept {
  return Search(problem, solute, Goal::kHeight);
}

Optimum SpeedOptimum(const calc::Problem& problem, const Solute& solute) noexcept {
  return Search(problem, solute, Goal::kTimePerPlate);
}

std::variant<std::vector<Point>, Fault> Curve(const calc::Problem& problem, const Solute& solute,
                                              double from, double to, double step) {
  if (!(Known(from) && Known(to) && Known(step) && from >= 0 && to >= from && step > 0))
    return Fault::kCurveRange;
  // A step that reaches `to` but for the rounding of the typed values
  // (10:60:0.1) counts it in.
  const long double steps = std::floor((static_cast<long double>(to) - from) / step + 1E-6L);
  if (!(steps < kMaxCurvePoints)) return Fault::kCurveLength;
  const int count = static_cast<int>(steps) + 1;
  std::vector<Point> points;
  points.reserve(count);
  for (int i = 0; i < count; ++i) {
    const double velocity =
        Stored(static_cast<long double>(from) + i * static_cast<long double>(step));
    points.push_back(AtVelocity(problem, solute, velocity));
  }
  return points;
}

}  // namespace efficiency
