#include "method.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine.h"
#include "numtext.h"
#include "reasons.h"

namespace tcalc {

namespace {

constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();

// The phase ratio of a column: the gas volume over the film's.
double PhaseRatio(const Column& c) {
  if (!(c.film > 0)) return kUnknown;
  const long double r = c.diameter * 0.0005L;  // m
  const long double bore = r - c.film * 1e-6L;
  return static_cast<double>(bore * bore / (r * r - bore * bore));
}

// The film (um) whose phase ratio on a column of `diameter` mm is `beta`.
long double FilmFor(long double diameter, long double beta) {
  const long double r = diameter * 500;  // um
  return r * (1 - std::sqrt(beta / (1 + beta)));
}

// The set point at one temperature: the quantity that fixes the inlet
// pressure, and its value.
Values At(const Column& column, const Conditions& c, long double celsius, const SetPoint& set,
          const std::optional<Split>& split) {
  return engine::Solve(column, c, celsius, set, split);
}

// The value of the kept quantity in `values`, as a set point.
SetPoint Kept(Quantity keep, const Values& v) {
  switch (keep) {
    case Quantity::kFlow:
      return {keep, v.columnFlow};
    case Quantity::kVelocity:
      return {keep, v.velocity};
    default:
      return {Quantity::kPressure, v.inletPressure};
  }
}

// The column whose length (or open bore) gives `holdUpTime` at the set
// pressure. At fixed pressures the mean velocity goes as r^2 / L, so the
// hold-up time L / u goes as L^2 / r^2: one computation at the given column
// scales to the answer.
Column Solved(const Request& r) {
  const long double celsius = r.oven ? r.oven->front().temperature : r.temperatures.front();
  const Values trial = At(r.column, r.conditions, celsius, r.set, std::nullopt);
  const long double scale =
      std::sqrt(r.solveHoldUpTime / static_cast<long double>(trial.holdUpTime));
  if (!std::isfinite(scale) || !(scale > 0))
    throw UsageError("--solve: no column gives that hold-up time at that pressure");
  Column c = r.column;
  if (r.solve == Solve::kLength) {
    c.length *= scale;
  } else {
    const long double bore = c.diameter - 2 * c.film / 1000;  // mm
    c.diameter = bore / scale + 2 * c.film / 1000;
  }
  return c;
}

}  // namespace

Run RunRequest(const Request& r) {
  Run run;
  run.column = r.solve == Solve::kNothing ? r.column : Solved(r);
  run.phaseRatio = PhaseRatio(run.column);

  std::vector<std::pair<std::optional<long double>, long double>> points;
  if (r.oven) {
    for (const OvenPoint& p : Points(*r.oven, r.every)) points.emplace_back(p.time, p.temperature);
  } else {
    for (const long double t : r.temperatures) points.emplace_back(std::nullopt, t);
  }

  // The set point is met at the first temperature; from there on the kept
  // quantity is, with its value there.
  run.rows.reserve(points.size());
  const Values first = At(run.column, r.conditions, points.front().second, r.set, r.split);
  const SetPoint kept = Kept(r.keep, first);
  run.rows.push_back({points.front().first, points.front().second, first});
  for (std::size_t i = 1; i < points.size(); ++i)
    run.rows.push_back({points[i].first, points[i].second,
                        At(run.column, r.conditions, points[i].second, kept, r.split)});
  return run;
}

Translation Translate(const TranslateRequest& r) {
  Translation t;
  const long double celsius = r.oven.front().temperature;
  t.original = {r.from,
                r.fromConditions,
                PhaseRatio(r.from),
                At(r.from, r.fromConditions, celsius, r.set, std::nullopt),
                r.oven,
                RunTime(r.oven)};

  const long double originalTime = t.original.values.holdUpTime;
  const SetPoint target =
      r.toSet ? *r.toSet : SetPoint{Quantity::kHoldUpTime, originalTime / r.speedGain};
  Values translated = At(r.to, r.toConditions, celsius, target, std::nullopt);
  // A speed gain asked for is the gain; otherwise it is what the new set
  // point gives.
  t.speedGain = r.toSet ? originalTime / translated.holdUpTime : r.speedGain;
  if (!std::isfinite(t.speedGain) || !(t.speedGain > 0))
    throw UsageError("translate: the new method has no hold-up time at its set point");
  const OvenProgram oven = Translated(r.oven, t.speedGain);
  t.translated = {r.to, r.toConditions, PhaseRatio(r.to), translated, oven, RunTime(oven)};
  for (const long double time : r.retentionTimes) t.retentionTimes.push_back(time / t.speedGain);

  const double before = t.original.phaseRatio, after = t.translated.phaseRatio;
  const bool differ = std::isnan(before) != std::isnan(after) ||
                      (!std::isnan(before) && std::fabs(after - before) > 0.01 * before);
  if (differ && !std::isnan(before)) t.filmKeepingPhaseRatio = FilmFor(r.to.diameter, before);
  return t;
}

}  // namespace tcalc
