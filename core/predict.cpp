// Predict: the retention times of a method, from the hold-up time along its
// program.

#include "predict.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "methodsolve.h"

namespace method {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// What the hold-up time needs, worked out once: the column as run, the
// stored conditions, the set point held after the first temperature.
struct Along {
  Method method;
  Column column;
  calc::Conditions stored;
  detail::EngineSet kept;
  long double runTime;

  double operator()(double time, double kelvin) const {
    detail::EngineSet set = kept;
    if (method.pressureProgram)
      set = detail::PressureSet(
          PressureAt(*method.pressureProgram, std::min<long double>(time, runTime)));
    return calc::Solve(detail::ProblemAt(method, column, stored, kelvin, set), calc::Extent::kShown)
        .holdUpTime;
  }
};

bool Predictable(const Method& m) {
  const std::vector<Problem> problems = Check(m);
  return std::all_of(problems.begin(), problems.end(),
                     [](const Problem& p) { return p.reason == Reason::kTooManyRows; });
}

}  // namespace

std::vector<retention::Corner> RetentionProgram(const Method& m) {
  std::vector<retention::Corner> corners;
  const auto* oven = std::get_if<OvenProgram>(&m.program);
  if (oven == nullptr) return corners;
  for (const OvenPoint& p : Corners(*oven))
    corners.push_back(
        {static_cast<double>(p.time), detail::StoredOrNaN(p.temperature, calc::kCelsius)});
  if (!m.pressureProgram) return corners;
  std::vector<double> times;
  for (const long double t : CornerTimes(*m.pressureProgram))
    times.push_back(static_cast<double>(t));
  return retention::WithCornersAt(corners, times);
}

retention::HoldUpTime HoldUpTimeAlong(const Method& m) {
  const std::optional<Column> column = Predictable(m) ? SolveColumn(m) : std::nullopt;
  if (!column) return [](double, double) { return kNaN; };
  const calc::Conditions stored = Stored(m.conditions);
  // The set point met at the first temperature fixes the kept quantity.
  const auto* oven = std::get_if<OvenProgram>(&m.program);
  const long double first =
      oven != nullptr ? oven->front().temperature : std::get<Sweep>(m.program).from;
  const detail::EngineSet set =
      detail::FirstSet(m, detail::StoredOrNaN(column->length, calc::kAsTyped));
  const calc::Results values = detail::SolveAt(m, *column, stored, first, set);
  Method plain = m;
  plain.split = {};  // the split plays no part in the column's hold-up time
  auto along = std::make_shared<const Along>(Along{std::move(plain), *column, stored,
                                                   detail::KeptSet(Kept(m), values),
                                                   oven != nullptr ? RunTime(*oven) : 0.0L});
  return [along](double time, double kelvin) { return (*along)(time, kelvin); };
}

double ElutionCelsius(const retention::Prediction& row) {
  // In doubles: a temperature of the program, stored as 273.15 + C, gives C
  // back exactly (above about -17 C, where both lie in one binade).
  return row.elutionTemperature - static_cast<double>(calc::kCelsius.offset);
}

double TablePhaseRatio(const Method& m) {
  const Column column = SolveColumn(m).value_or(m.column);
  return retention::ThinFilmPhaseRatio(Diameter(column), Film(column));
}

std::vector<retention::ReadError> CheckSolutes(const Method& m,
                                               const retention::SoluteTable& table) {
  const auto* oven = std::get_if<OvenProgram>(&m.program);
  const double beta = TablePhaseRatio(m);
  if (oven == nullptr || oven->empty() || std::isnan(beta)) return {};
  // The oven's temperatures lie between its lowest step and its highest.
  const auto [low, high] = std::minmax_element(
      oven->begin(), oven->end(),
      [](const OvenStep& a, const OvenStep& b) { return a.temperature < b.temperature; });
  const double lowest = detail::StoredOrNaN(low->temperature, calc::kCelsius);
  const double highest = detail::StoredOrNaN(high->temperature, calc::kCelsius);
  if (!(lowest > 0 && highest < kInfinity)) return {};
  return retention::CheckRetention(table, lowest, highest, beta);
}

std::variant<MethodPrediction, PredictFailure> Predict(const Method& m,
                                                       std::span<const retention::Solute> solutes) {
  using Kind = PredictFailure::Kind;
  if (!Predictable(m)) return PredictFailure{Kind::kInvalid};
  const auto* oven = std::get_if<OvenProgram>(&m.program);
  if (oven == nullptr) return PredictFailure{Kind::kNoOvenProgram};
  const double beta = TablePhaseRatio(m);
  const retention::PredictResult result =
      retention::Predict(solutes, RetentionProgram(m), HoldUpTimeAlong(m), beta);
  if (result.error) {
    switch (result.error->problem) {
      case retention::PredictProblem::kNoFilm:
        return PredictFailure{Kind::kNoFilm};
      case retention::PredictProblem::kBadSolute:
        return PredictFailure{Kind::kBadSolute, result.error->index};
      case retention::PredictProblem::kNoHoldUpTime:
        return PredictFailure{Kind::kNoHoldUpTime, 0, result.error->time};
      case retention::PredictProblem::kBadProgram:
        break;
    }
    return PredictFailure{Kind::kInvalid};
  }
  return MethodPrediction{result.rows, beta, RunTime(*oven)};
}

}  // namespace method
