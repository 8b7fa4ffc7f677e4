// How a translated method holds its flow: the control that keeps the speed
// gain G the same at every moment of the program, or a quantity kept, and how
// G then follows the program.
//
// The translated program runs G times as fast: the moment t' of the new
// method is the moment G t' of the original, at the same temperature. A
// compound crosses the same share of the column at both moments where
// t_M,new(t') = t_M,original(G t') / G, so that every retention time is the
// original's divided by G (the migration integral of retention.h, t = G t').
// At a constant velocity on both sides that holds by itself; otherwise the
// inlet pressure of the new column must follow the program: at each corner of
// the original's program it is the pressure that gives the hold-up time
// wanted there, and in between it ramps, in as few ramps as keep G within
// kGainTolerance.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "intime.h"
#include "method.h"
#include "methodsolve.h"
#include "numtext.h"

namespace method {

namespace {

// Points of each stretch between corners at which GainAlong looks.
constexpr int kSamples = 16;

// `value` as its text of `digits` significant digits reads back.
long double Rounded(long double value, int digits) {
  return numtext::Parse(Significant(value, digits), ".").value_or(value);
}

// Each start and end of a ramp or hold of the original's oven program and of
// its pressure program, in time order, each once (min).
std::vector<long double> CornerTimesOf(const Method& original, const OvenProgram& oven) {
  std::vector<long double> times;
  for (const OvenPoint& p : Corners(oven)) times.push_back(p.time);
  const long double end = RunTime(oven);
  if (original.pressureProgram)
    for (const long double t : CornerTimes(*original.pressureProgram))
      if (t > 0 && t < end) times.push_back(t);
  std::sort(times.begin(), times.end());
  times.erase(std::unique(times.begin(), times.end()), times.end());
  return times;
}

// The inlet pressure (kPa gauge) that gives the new column the hold-up time
// `minutes` at `celsius`; NaN where none does.
long double PressureFor(const Method& run, long double celsius, long double minutes) {
  const double length = detail::StoredOrNaN(run.column.length, calc::kAsTyped);
  const detail::EngineSet set{calc::SetQuantity::kVelocity,
                              calc::VelocityForHoldUpTime(length, static_cast<double>(minutes))};
  const calc::Results r = detail::SolveAt(run, run.column, Stored(run.conditions), celsius, set);
  return static_cast<long double>(r.pressure) / calc::kKiloPascals.factor;
}

// The pressure program whose corners lie at `times` (min of the new method),
// with `pressures` (kPa gauge) there: a hold where the pressure stays, a ramp
// where it changes; every number as written in kPressureProgramDigits, but a
// pressure that `fits` would then refuse. nullopt for a ramp too steep for a
// double.
template <class Fits>
std::optional<PressureProgram> ProgramThrough(const std::vector<long double>& times,
                                              const std::vector<long double>& pressures,
                                              const Fits& fits) {
  const auto rounded = [&fits](long double v) {
    const long double r = Rounded(v, kPressureProgramDigits);
    return fits(r) ? r : v;
  };
  PressureProgram program{{0, rounded(pressures.front()), 0}};
  for (std::size_t i = 1; i < times.size(); ++i) {
    const long double span = times[i] - times[i - 1];
    if (!(span > 0)) continue;
    const long double pressure = rounded(pressures[i]);
    const long double rate =
        Rounded(std::fabs(pressure - program.back().pressure) / span, kPressureProgramDigits);
    const std::optional<double> stored = calc::Store(rate, calc::kAsTyped);
    if (!stored || !std::isfinite(*stored)) return std::nullopt;
    // A change too slow for a double's rate is a hold.
    if (*stored > 0)
      program.push_back({rate, pressure, 0});
    else
      program.back().hold += span;
  }
  for (PressureStep& step : program) {
    step.hold = Rounded(step.hold, kPressureProgramDigits);
    if (detail::StoreChecked(step.hold, calc::kAsTyped).fault) return std::nullopt;
  }
  return program;
}

}  // namespace

Control ControlOf(const Method& m) {
  return {Kept(m), m.pressureProgram};
}

namespace detail {

GainAlong GainAlongOf(const Method& original, const Method& run, long double gain) {
  const HoldUpTime before = HoldUpTimeAlong(original);
  const HoldUpTime after = HoldUpTimeAlong(run);
  const std::vector<Corner> corners = RetentionProgram(run);
  const auto at = [&](long double time, long double kelvin) {
    return static_cast<long double>(
               before(static_cast<double>(time * gain), static_cast<double>(kelvin))) /
           after(static_cast<double>(time), static_cast<double>(kelvin));
  };
  GainAlong along{at(corners.front().time, corners.front().temperature),
                  at(corners.back().time, corners.back().temperature), 0};
  const auto look = [&](long double g) {
    const long double off = std::isnan(g) ? g : std::fabs(g / gain - 1);
    along.largest = std::isnan(off) || std::isnan(along.largest)
                        ? std::numeric_limits<long double>::quiet_NaN()
                        : std::max(along.largest, off);
  };
  look(along.first);
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const Corner &a = corners[i - 1], &b = corners[i];
    if (!(b.time > a.time)) continue;
    for (int j = 1; j <= kSamples; ++j) {
      const long double share = static_cast<long double>(j) / kSamples;
      look(at(a.time + (b.time - a.time) * share,
              a.temperature + (b.temperature - a.temperature) * share));
    }
  }
  return along;
}

std::optional<PressureProgram> MatchingPressureProgram(const Method& original, const Method& run,
                                                       long double gain) {
  const OvenProgram originalOven =
      std::holds_alternative<OvenProgram>(original.program)
          ? std::get<OvenProgram>(original.program)
          : OvenProgram{{0, std::get<Sweep>(original.program).from, 0}};
  const std::vector<long double> corners = CornerTimesOf(original, originalOven);
  const HoldUpTime before = HoldUpTimeAlong(original);
  // The pressure wanted at a moment of the original's program (min).
  const auto wanted = [&](long double t) {
    const long double celsius = TemperatureAt(originalOven, t);
    const long double kelvin = detail::StoredOrNaN(celsius, calc::kCelsius);
    const long double minutes = before(static_cast<double>(t), static_cast<double>(kelvin)) / gain;
    return PressureFor(run, celsius, minutes);
  };
  // Whether a pressure (kPa gauge) puts the inlet above absolute zero and
  // not below the outlet, as Check has it.
  const calc::Conditions stored = method::Stored(run.conditions);
  const auto fits = [&stored](long double kpa) {
    const long double inlet = stored.ambientPressure + detail::StoredOrNaN(kpa, calc::kKiloPascals);
    return inlet >= stored.outletPressure && inlet > 0;
  };
  std::optional<PressureProgram> best;
  long double bestLargest = 0;
  for (int pieces = 1; pieces <= kMostRampsPerRamp; ++pieces) {
    // Each stretch between corners in `pieces` equal ones, but where the
    // oven holds its temperature and the original its pressure program: a
    // hold stays one.
    std::vector<long double> times, pressures;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const int parts = i == 0 || TemperatureAt(originalOven, corners[i]) ==
                                      TemperatureAt(originalOven, corners[i - 1])
                            ? 1
                            : pieces;
      for (int j = i == 0 ? parts : 1; j <= parts; ++j) {
        const long double t =
            i == 0 ? corners[0] : corners[i - 1] + (corners[i] - corners[i - 1]) * j / parts;
        const long double p = wanted(t);
        if (!std::isfinite(p) || !fits(p)) return std::nullopt;
        times.push_back(t / gain);
        pressures.push_back(p);
      }
    }
    Method candidate = run;
    candidate.pressureProgram = ProgramThrough(times, pressures, fits);
    if (!candidate.pressureProgram) return std::nullopt;
    const long double largest = GainAlongOf(original, candidate, gain).largest;
    // NaN where the program as written gives no hold-up time somewhere.
    if (!(largest <= kGainMiss)) continue;
    if (!best || largest < bestLargest) {
      best = candidate.pressureProgram;
      bestLargest = largest;
    }
    if (largest <= kGainTolerance) break;
  }
  return best;
}

}  // namespace detail

}  // namespace method
