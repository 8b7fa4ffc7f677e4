// Predict: the retention times of a method, from the hold-up time along its
// program.

#include "predict.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "methodsolve.h"

namespace method {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

}  // namespace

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
  if (!CheckTranslatable(m).empty()) return PredictFailure{Kind::kInvalid};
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
