#pragma once

// The plate height of a method (efficiency.h) at the first temperature of its
// program, with the solute as the user gives it:
//
//   Method + Solute ──> CheckSolute: every problem, each with its input
//                  ├──> EfficiencyOf: D1, the set point, both optima
//                  └──> CurveOf: the van Deemter curve over a range of velocities
//   Method + Change + Solute ──> OptimumOf: a translation's new set point at an
//                                optimum of the new column and gas
//
// Values are kept as the user gave them and stored as the method's are
// (calc::Store); what cannot be computed is NaN, or an optimum not found.
// No texts for people here.

#include <string>
#include <variant>
#include <vector>

#include "efficiency.h"
#include "formula.h"
#include "method.h"

namespace method {

// A solute by its molecular formula (formula.h) and its aromatic or
// heterocyclic rings.
struct Formula {
  std::string text;
  int rings = 0;
};

// The solute: its gas-phase diffusion coefficient at one atmosphere, D1, as
// given (cm^2/s at the column's temperature, in the method's gas) or from its
// formula by the correlation of efficiency::FullerDiffusion; its retention
// factor k, and its diffusion coefficient in the film, D_s (cm^2/s), which
// is assumed where not given (efficiency::kDefaultPhaseDiffusion).
struct Solute {
  std::variant<long double, Formula> diffusion = static_cast<long double>(calc::kNaN);
  long double retentionFactor = efficiency::kDefaultRetentionFactor;
  long double phaseDiffusion = efficiency::kDefaultPhaseDiffusion;
};

// --- what is wrong with a solute ---------------------------------------------------

enum class SoluteInput { kFormula, kRings, kDiffusion, kRetentionFactor, kPhaseDiffusion };

// The input at fault and why: a reason of the method's (kNotANumber,
// kOutOfRange, kNotAboveZero, kBelowZero), or the formula's own fault, for
// kFormula and kRings.
struct SoluteProblem {
  SoluteInput input;
  std::variant<Reason, formula::Error> why;
};

// Every reason why the solute cannot be used, in the order of SoluteInput.
std::vector<SoluteProblem> CheckSolute(const Solute& solute);

// --- the method's efficiency --------------------------------------------------------

struct Efficiency {
  double diffusion = calc::kNaN;   // D1, cm^2/s at one atmosphere
  efficiency::Point setPoint;      // at the method's set point
  efficiency::Optimum efficiency;  // the least plate height
  efficiency::Optimum speed;       // the least hold-up time per plate
};

// At the first temperature of the program, the set point met there; the
// split plays no part. Nothing found for a method that Check refuses or a
// solute that CheckSolute does.
Efficiency EfficiencyOf(const Method& method, const Solute& solute);

// Mean velocities in cm/s, as typed: from `from` in steps of `step` up to `to`.
struct VelocityRange {
  long double from;
  long double to;
  long double step;
};

// The van Deemter curve of the method's column and gas at its first
// temperature (efficiency::Curve): the range's fault, or its points, which
// are unknown for a method or solute that is refused.
std::variant<std::vector<efficiency::Point>, efficiency::Fault> CurveOf(const Method& method,
                                                                        const Solute& solute,
                                                                        const VelocityRange& range);

// --- a translation to an optimum --------------------------------------------------

enum class Goal { kEfficiency, kSpeed };

// The optimum of the translation's new column, gas and outlet at the first
// temperature of the original's program, and the new set point there: its
// mean velocity. The set point is only of use where the optimum is found
// inside the search limit.
struct OptimumSet {
  efficiency::Found found = efficiency::Found::kNone;
  SetPoint set;
};
OptimumSet OptimumOf(const Method& original, const Change& change, const Solute& solute, Goal goal);

}  // namespace method
