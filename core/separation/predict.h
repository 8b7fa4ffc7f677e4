#pragma once

// Retention times of a method: the method model (method.h) handed to the
// migration integral (retention.h). The method gives the oven program as
// corners in time, with a corner at each corner of its pressure program, and
// the column's hold-up time at every moment the integration asks for, as the
// method's control sets it:
//
//   Method ──> Corners: the oven program (min, K) ──────────┐
//          └─> HoldUpTimeAlong: t_M(t, T) from the engine ───┴─> retention::Predict
//              (the kept quantity at its value at the first
//               temperature, or the pressure program's pressure)
//
// Every face asks Predict; none builds the hold-up time itself.

#include <cstddef>
#include <span>
#include <variant>
#include <vector>

#include "intime.h"
#include "method.h"
#include "retention.h"
#include "solutes.h"

namespace method {

// The thin-film phase ratio d / (4 d_f) of the method's column, as the
// published tables take it; NaN without a film.
double TablePhaseRatio(const Method& method);

struct PredictFailure {
  enum class Kind {
    kInvalid,        // Check refuses the method (but for its number of rows)
    kNoOvenProgram,  // a sweep of temperatures: no time to elute in
    kNoFilm,         // a column without a film retains nothing
    kBadSolute,      // a solute whose parameters describe no compound
    kNoHoldUpTime,   // the method has no hold-up time at `time`
  };
  Kind kind;
  std::size_t solute = 0;  // of kBadSolute
  double time = 0;         // min, of kNoHoldUpTime
};

struct MethodPrediction {
  // Sorted by retention time; each names its solute by its index.
  std::vector<retention::Prediction> rows;
  double phaseRatio;    // the thin-film phase ratio of the column
  long double runTime;  // min: a compound elutes after it beyond the program
};

// The elution temperature of a row in degrees C, as the faces show it.
double ElutionCelsius(const retention::Prediction& row);

// The rows of a solute file whose values no compound has under the method:
// k beyond the double range at every temperature of its oven program, on its
// column (retention::CheckRetention). None without an oven program or a film.
std::vector<retention::ReadError> CheckSolutes(const Method& method,
                                               const retention::SoluteTable& table);

// Where each solute elutes under the method.
std::variant<MethodPrediction, PredictFailure> Predict(const Method& method,
                                                       std::span<const retention::Solute> solutes);

}  // namespace method
