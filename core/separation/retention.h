#pragma once

// Retention: where each compound of a sample elutes under an oven program,
// from three published thermodynamic parameters per compound and the
// column's hold-up time along the program.
//
// The retention factor follows Blumberg's K-centric model (L. M. Blumberg,
// "Distribution-centric 3-parameter thermodynamic models of partition gas
// chromatography", J. Chromatogr. A, 2017, doi:10.1016/j.chroma.2017.02.047),
// in the form Leppert et al. use for their simulation and their public
// parameter tables (J. Leppert, P. J. Müller, M. D. Chopra, L. M. Blumberg,
// P. Boeker, "Simulation of spatial thermal gradient gas chromatography",
// J. Chromatogr. A 1620 (2020) 460985, doi:10.1016/j.chroma.2020.460985):
//
//   ln k_ref(T) = (C + T_char/θ_char) (T_char/T - 1) + C ln(T/T_char),
//   C = ΔC_p / R,
//
// on a column of the table's phase ratio β_ref, and k = k_ref β_ref / β on a
// column of phase ratio β. Both phase ratios are the thin-film ones the
// tables use, β = d / (4 d_f).
//
// A compound injected at t = 0 elutes at the time t_R for which
//
//   ∫₀^t_R dt / (t_M(t) (1 + k(T(t)))) = 1,
//
// T(t) the oven temperature and t_M(t) the column's hold-up time at time t.
// The integral takes the gas velocity along the column to keep its shape
// while its scale changes: exact for a vacuum outlet and for a constant
// pressure ratio; otherwise t_M(t) stands for the whole column at each
// instant (docs/accuracy.md shows how far that goes).
//
// Units: temperatures in K, times in min, ΔC_p in J/(mol K). This module
// knows nothing of the flow: the caller hands in t_M(t) as a function, so the
// method model, a test or a tool can each drive it.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "timeline.h"

namespace retention {

// The molar gas constant, J/(mol K) (CODATA 2018, exact).
inline constexpr long double kGasConstant = 8.31446261815324L;

// The phase ratio of the tables unless a file names its own.
inline constexpr double kDefaultReferencePhaseRatio = 250;

// One compound on one stationary phase.
struct Solute {
  std::string name;
  double characteristicTemperature = 0;                      // T_char, K
  double characteristicConstant = 0;                         // θ_char, K
  double heatCapacityChange = 0;                             // ΔC_p, J/(mol K)
  double referencePhaseRatio = kDefaultReferencePhaseRatio;  // β_ref of the parameters
  std::string phase;                                         // as the file names it; may be empty
};

// Whether the parameters describe a compound: T_char, θ_char and β_ref
// finite and above zero, ΔC_p finite.
bool IsValid(const Solute& solute) noexcept;

// ln k on a column of the reference phase ratio, in extended precision.
long double LnReferenceRetentionFactor(const Solute& solute, long double kelvin) noexcept;

// The temperature from `low` to `high` (K) at which k is least. ln k has one
// turn in T, at T = T_char (1 + T_char / (θ_char C)), a least one for C > 0;
// elsewhere the least k lies at an end.
long double LeastRetentionTemperature(const Solute& solute, long double low,
                                      long double high) noexcept;

// k on a column of phase ratio `phaseRatio`: k_ref β_ref / β.
long double RetentionFactor(const Solute& solute, long double kelvin,
                            long double phaseRatio) noexcept;

// The thin-film phase ratio d / (4 d_f) of the tables (lengths in m); NaN
// without a film or without a column, which retains nothing.
double ThinFilmPhaseRatio(double diameter, double film) noexcept;

// The oven program in time and the hold-up time along it (timeline.h).
using Corner = method::Corner;
using HoldUpTime = method::HoldUpTime;
using method::WithCornersAt;

enum class Elution {
  kInProgram,      // before the program's end
  kBeyondProgram,  // in the final temperature, held on beyond the program's end
  kNever,          // not within the range of a double: it stays in the column
};

struct Prediction {
  std::size_t solute = 0;               // index into the solutes handed in
  double retentionTime = 0;             // min; +inf for kNever
  double elutionTemperature = 0;        // K
  double retentionFactorAtElution = 0;  // k at the elution temperature
  double initialRetentionFactor = 0;    // k at the program's first temperature
  Elution elution = Elution::kInProgram;
};

enum class PredictProblem {
  kNoFilm,        // the phase ratio is not finite and above zero: a column without film
  kBadProgram,    // no corner, a time not finite, below 0 or going back, a temperature not above 0
  kBadSolute,     // a solute whose parameters describe no compound (IsValid)
  kNoHoldUpTime,  // the hold-up time function gave no value above zero
};

struct PredictError {
  PredictProblem problem;
  std::size_t index = 0;  // the corner (kBadProgram) or solute (kBadSolute)
  double time = 0;        // min, where the hold-up time failed (kNoHoldUpTime)
};

// The rows sorted by retention time (ties in the order given), or the one
// reason why there are none.
struct PredictResult {
  std::vector<Prediction> rows;
  std::optional<PredictError> error;
};

// The relative accuracy of each retention time the integration aims at; the
// tests hold it to this against an independent integration.
inline constexpr double kRelativeTolerance = 1E-6;

// Every solute's elution under the program on a column of thin-film phase
// ratio `phaseRatio`.
PredictResult Predict(std::span<const Solute> solutes, std::span<const Corner> program,
                      const HoldUpTime& holdUpTime, double phaseRatio);

}  // namespace retention
