#pragma once

// The engine: every result of one column at one temperature, from one set
// quantity. A pure function: no view, no texts, no state between calls. The
// window's presenter (calculator.h), the command line and the browser page
// all compute through it.
//
// Units are those in which each value is rounded and kept: lengths in m,
// temperatures in K and pressures in Pa (SI), but flows in ml/min, velocities
// in cm/s and times in min, because the rounding below happens in those.
//
// Rounding contract (the window's digits rest on it, bit for bit). Every
// result is computed in extended precision and rounded to double once, where
// the window rounds it:
//   - a flow or velocity from a flow equation is rounded to double in SI
//     (m^3/s, m/s) and only then scaled to ml/min or cm/s, and rounded again;
//   - the inlet pressure from a given flow or velocity is rounded to double
//     (Pa above ambient), and the flow or velocity that follows is computed
//     from that rounded pressure;
//   - the hold-up time comes from the rounded velocity (a set one as given):
//     100 * L / u / 60;
//   - the split flow is ratio * flow, the split ratio split flow / flow, from
//     the rounded column flow (a set one as given);
//   - the absolute inlet pressure, outlet flow and velocity, P and j come
//     from the rounded results above;
//   - a result has the same bits whether or not the inputs it does not need
//     are known: a hold-up time from a set velocity does not change when the
//     diameter becomes unknown.
//
// Each result is known exactly where what it needs is known; an unknown one
// is NaN. What each needs:
//   - the set value stands by itself: the pressure (an absolute inlet above
//     zero), the flow or the velocity as set;
//   - the pressure, flow and velocity that follow from it need the column:
//     length, open bore (diameter less the film) and temperature above zero,
//     and a viscosity above zero;
//   - the hold-up time needs the length and the velocity, so a set velocity
//     gives it without the rest of the column;
//   - the split flow and ratio need the column flow and the split value, so a
//     set flow gives them without a column;
//   - the viscosity needs the gas and the temperature; the absolute inlet
//     pressure, P and j the inlet pressure; the outlet flow the flow and the
//     temperature; the outlet velocity also the bore.
// Beyond that a result is unknown where it is not defined (P at a vacuum
// outlet), where an equation faults, where no inlet pressure carries the set
// flow or velocity (a backward flow larger than the column carries even from
// an inlet at vacuum; a negative velocity), and for the hold-up time where the
// velocity is not above zero. Backward flow from a real inlet pressure (below
// the outlet's) is a valid result: negative flow, velocity and split flow.

#include <limits>

#include "gasnames.h"

namespace calc {

// Conditions of the flow equations. The defaults are the window's: the column
// ends at one standard atmosphere and flows are given at 298 K and 1 atm.
struct Conditions {
  long double outletPressure = 101325.0L;     // Pa, absolute; 0 for a vacuum
  long double ambientPressure = 101325.0L;    // Pa, absolute; gauge pressures are above it
  long double referencePressure = 101325.0L;  // Pa, of the column and split flow
  long double referenceTemperature = 298.0L;  // K, of the column and split flow
};

// The quantity the user set; the others follow from it.
enum class SetQuantity {
  kPressure,  // inlet pressure above ambient, Pa
  kFlow,      // column flow at the reference conditions, ml/min
  kVelocity,  // mean linear velocity, cm/s
};

// Which viscosity the flow equations take.
enum class ViscosityModel {
  kCompatible,  // the window's fit (flowcalc): the window's digits
  kReference,   // the published dilute-gas correlations (viscref)
};

enum class SplitKind {
  kNone,
  kRatio,  // split flow per column flow
  kFlow,   // split flow, ml/min
};

struct Problem {
  double length = 0;    // m
  double diameter = 0;  // m, inner
  // m, of the stationary phase; the gas flows through the open bore, of
  // radius diameter / 2 - film. 0 is a bare column (the window's).
  double film = 0;
  gasnames::GasCode gas = gasnames::kHelium;
  double temperature = 0;  // K
  Conditions conditions;
  SetQuantity set = SetQuantity::kPressure;
  double setValue = 0;  // in the unit of `set`
  SplitKind split = SplitKind::kNone;
  double splitValue = 0;  // in the unit of `split`
  ViscosityModel viscosity = ViscosityModel::kCompatible;
};

// Unknown until computed.
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Results {
  double pressure = kNaN;           // inlet pressure above ambient, Pa
  double pressureAbsolute = kNaN;   // inlet pressure, Pa
  double flow = kNaN;               // column flow at the reference conditions, ml/min
  double velocity = kNaN;           // mean linear velocity, cm/s
  double holdUpTime = kNaN;         // min
  double splitFlow = kNaN;          // ml/min at the reference conditions
  double splitRatio = kNaN;         // split flow per column flow
  double outletVelocity = kNaN;     // cm/s
  double outletFlow = kNaN;         // ml/min at column temperature and outlet pressure
  double pressureRatio = kNaN;      // P = p_in / p_out
  double compressionFactor = kNaN;  // j = mean / outlet velocity
  double viscosity = kNaN;          // Pa*s
};

// How much to compute: every result, or only those the window shows (the
// pressure, flow, velocity, hold-up time and split values; the others stay
// NaN). Each result has the same bits either way.
enum class Extent { kAll, kShown };

Results Solve(const Problem& problem, Extent extent = Extent::kAll) noexcept;

// The split values of a column flow (ml/min): the given one and the other,
// ratio * flow or split flow / flow, as Solve gives them.
struct Split {
  double flow;   // ml/min
  double ratio;  // split flow per column flow
};
Split SolveSplit(double columnFlow, SplitKind kind, double value) noexcept;

// The phase ratio of a column with a film: the open bore's volume over the
// film's, (r - d_f)^2 / (r^2 - (r - d_f)^2), about r / (2 d_f) for a thin
// film. NaN without a film or without an open bore (lengths in m).
double PhaseRatio(double diameter, double film) noexcept;
// The film (m) whose phase ratio on a column of `diameter` m is `phaseRatio`:
// r (1 - sqrt(beta / (1 + beta))). NaN for a phase ratio not above zero.
double FilmForPhaseRatio(double diameter, double phaseRatio) noexcept;

// The mean linear velocity (cm/s) whose hold-up time on a column of `length`
// m is `holdUpTime` min: 100 * L / (60 * t), the inverse of the hold-up time
// above. Set as the velocity, it gives the pressure for that hold-up time.
double VelocityForHoldUpTime(double length, double holdUpTime) noexcept;

// The length (m) or inner diameter (m) for which the problem's set pressure
// gives a hold-up time of `holdUpTime` min, all else as in the problem. At
// fixed pressures the mean velocity goes as r^2 / L (r the open bore), so the
// hold-up time L / u goes as L^2 / r^2: one solution at the problem's own
// column scales exactly to the answer. NaN where the problem has no hold-up
// time or the answer is no column (a bore that the film would fill).
enum class ColumnSize { kLength, kDiameter };
double SolveColumn(const Problem& problem, ColumnSize unknown, double holdUpTime) noexcept;

// What a valid inlet pressure says beside the results. An inlet below the
// outlet drives the gas backward (negative flow and velocity). An inlet below
// the ambient pressure but above the outlet (a vacuum outlet, or a given one
// below ambient) is a negative gauge pressure with the gas flowing forward.
// Nothing for an inlet at or above both, or a pressure or condition unknown.
enum class InletNote { kNone, kBackwardFlow, kBelowAmbient };
InletNote NoteOfInlet(double gaugePa, const Conditions& conditions) noexcept;

}  // namespace calc
