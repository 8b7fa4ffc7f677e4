#include "method.h"

#include <cmath>
#include <optional>
#include <utility>

#include "engine.h"
#include "units.h"

namespace tcalc {

namespace {

// The kept quantity with its value in `results`, as a set point.
SetPoint Kept(Quantity keep, const calc::Results& results) {
  switch (keep) {
    case Quantity::kFlow:
      return {keep, results.flow};
    case Quantity::kVelocity:
      return {keep, results.velocity};
    default:
      return {Quantity::kPressure, results.pressure};
  }
}

long double FirstTemperature(const Request& r) {
  return r.oven ? r.oven->front().temperature : r.temperatures.front();
}

// The request's column with its length or diameter solved for.
Column Solved(const Request& r) {
  const calc::Problem problem =
      engine::ProblemOf(r.column, r.conditions, FirstTemperature(r), r.set, std::nullopt);
  const bool length = r.solve == Solve::kLength;
  const double size =
      calc::SolveColumn(problem, length ? calc::ColumnSize::kLength : calc::ColumnSize::kDiameter,
                        static_cast<double>(r.solveHoldUpTime));
  if (std::isnan(size))
    throw UsageError("--solve: no column gives that hold-up time at that pressure");
  Column c = r.column;
  (length ? c.length : c.diameter) = length ? size : size / calc::kMillimetres.factor;
  return c;
}

}  // namespace

Run RunRequest(const Request& r) {
  Run run;
  run.column = r.solve == Solve::kNothing ? r.column : Solved(r);
  run.phaseRatio = engine::PhaseRatio(run.column);

  std::vector<std::pair<std::optional<long double>, long double>> points;
  if (r.oven) {
    for (const OvenPoint& p : Points(*r.oven, r.every)) points.emplace_back(p.time, p.temperature);
  } else {
    for (const long double t : r.temperatures) points.emplace_back(std::nullopt, t);
  }

  // The set point is met at the first temperature; from there on the kept
  // quantity is, with its value there.
  run.rows.reserve(points.size());
  const auto& [firstTime, firstTemperature] = points.front();
  const calc::Results first =
      engine::Solve(run.column, r.conditions, firstTemperature, r.set, r.split);
  const SetPoint kept = Kept(r.keep, first);
  run.rows.push_back({firstTime, firstTemperature, first});
  for (std::size_t i = 1; i < points.size(); ++i)
    run.rows.push_back({points[i].first, points[i].second,
                        engine::Solve(run.column, r.conditions, points[i].second, kept, r.split)});
  return run;
}

Translation Translate(const TranslateRequest& r) {
  Translation t;
  const long double celsius = r.oven.front().temperature;
  t.original = {r.from,
                r.fromConditions,
                engine::PhaseRatio(r.from),
                engine::Solve(r.from, r.fromConditions, celsius, r.set, std::nullopt),
                r.oven,
                RunTime(r.oven)};

  const long double originalTime = t.original.values.holdUpTime;
  if (std::isnan(originalTime))
    throw UsageError("translate: a method without a hold-up time cannot be translated");
  const SetPoint target =
      r.toSet ? *r.toSet : SetPoint{Quantity::kHoldUpTime, originalTime / r.speedGain};
  const calc::Results translated =
      engine::Solve(r.to, r.toConditions, celsius, target, std::nullopt);
  // A speed gain asked for is the gain; a new set point gives its own.
  t.speedGain = r.toSet ? originalTime / translated.holdUpTime : r.speedGain;
  if (!std::isfinite(t.speedGain) || !(t.speedGain > 0))
    throw UsageError("translate: the new method has no hold-up time at its set point");
  const OvenProgram oven = Translated(r.oven, t.speedGain);
  t.translated = {r.to, r.toConditions, engine::PhaseRatio(r.to), translated, oven, RunTime(oven)};
  for (const long double time : r.retentionTimes) t.retentionTimes.push_back(time / t.speedGain);

  // A changed phase ratio changes the elution pattern: the film that keeps
  // it on the new column.
  const double before = t.original.phaseRatio, after = t.translated.phaseRatio;
  if (!std::isnan(before) && !(std::fabs(after - before) <= 0.01 * before)) {
    const double film = calc::FilmForPhaseRatio(engine::Diameter(r.to), before);
    t.filmKeepingPhaseRatio = film / calc::kMicrometres.factor;
  }
  return t;
}

}  // namespace tcalc
