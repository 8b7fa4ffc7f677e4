#pragma once

// Efficiency of an open tubular column: the plate height H of a solute at a
// mean velocity, the plate count, the velocity of least plate height (the
// efficiency optimum) and of least hold-up time per plate (the speed
// optimum), and the van Deemter curve H(u).
//
// The column, gas, temperature and outlet are a calc::Problem; the engine
// (solver.h) gives the inlet pressure, flow and viscosity of each velocity,
// this module only adds the band broadening. The model, in SI units:
//
//   Mass flux (Poiseuille flow of an ideal gas; p u is the same all along the
//   column):  C = r^2 (p_i^2 - p_o^2) / (16 eta L), r = d / 2 the open bore's
//   radius (inner diameter less twice the film), p_i and p_o absolute.
//
//   Plate height: Golay's equation for an open tube with a thin film (M. J. E.
//   Golay, in Gas Chromatography 1958, ed. D. H. Desty, Butterworths, London,
//   p. 36), with Giddings' correction for the gas's compressibility (J. C.
//   Giddings, S. L. Seager, L. R. Stucki & G. H. Stewart, Anal. Chem. 32, 867
//   (1960)), written in the mass flux so that it stays finite at a vacuum
//   outlet, where the outlet velocity and diffusion coefficient both diverge:
//
//     H = f1 [ 2 D1p1 / C + (1 + 6k + 11k^2) / (96 (1 + k)^2) d^2 C / D1p1 ]
//         + 2 k d_f^2 u / (3 (1 + k)^2 D_s),
//
//     f1 = 9 (P^4 - 1)(P^2 - 1) / (8 (P^3 - 1)^2),  P = p_i / p_o,
//
//   where D1p1 = D1 * 101325 Pa is the gas-phase diffusion coefficient times
//   its pressure (D = D1 * 101325 Pa / p, D1 the value at one atmosphere), k
//   the retention factor, d_f the film, u the mean velocity and D_s the
//   solute's diffusion coefficient in the stationary phase. f1 goes from 1 at
//   P = 1 to 9/8 at a vacuum outlet. The plate count is N = L / H and the
//   hold-up time per plate t_M / N = H / u.
//
//   D1 from a molecular formula: Fuller, Schettler & Giddings, Ind. Eng.
//   Chem. 58(5), 18 (1966), with the diffusion volumes of Fuller, Ensley &
//   Giddings, J. Phys. Chem. 73, 3679 (1969), as Poling, Prausnitz &
//   O'Connell tabulate them (The Properties of Gases and Liquids):
//
//     D1 = 0.00143 T^1.75 / (P_bar M_AB^0.5 ((Sv)_s^(1/3) + (Sv)_g^(1/3))^2)
//
//   in cm^2/s, T in K, P_bar = 1.01325 (one atmosphere in bar), M_AB =
//   2 / (1/M_s + 1/M_g) in g/mol, (Sv) the diffusion volumes of solute and gas.
//
// Assumptions (docs/accuracy.md says more): a thin, even film; no broadening
// outside the column; k, D_s and the temperature the same all along it; the
// correlation's D1 good to some 5 %; D_s 1e-6 cm^2/s unless given.
//
// Units follow the engine: velocities in cm/s, flows in ml/min, pressures in
// Pa (above ambient), lengths in m; diffusion coefficients in cm^2/s, times
// in s. Every result is computed in extended precision and rounded to double
// once. A value that cannot be computed is NaN, as in the engine.

#include <optional>
#include <variant>
#include <vector>

#include "formula.h"
#include "gasnames.h"
#include "solver.h"

namespace efficiency {

// Why an input is refused; the face words it.
enum class Fault {
  kGas,              // a carrier gas without a diffusion volume
  kTemperature,      // not above 0 K
  kDiffusion,        // D1 not above zero
  kRetentionFactor,  // k below zero
  kPhaseDiffusion,   // D_s not above zero
  kCurveRange,       // not FROM <= TO with FROM >= 0 and STEP above zero
  kCurveLength,      // more than kMaxCurvePoints velocities
};

// D1 (cm^2/s at one atmosphere) of a solute in a carrier gas at `temperature`
// K, by the correlation above.
std::variant<double, Fault> FullerDiffusion(const formula::Molecule& solute, gasnames::GasCode gas,
                                            double temperature) noexcept;

inline constexpr double kDefaultRetentionFactor = 5;
// The diffusion coefficient in the stationary phase, cm^2/s, where none is
// given: an assumed order of magnitude for a solute in a liquid film, not a
// property of any one phase.
inline constexpr double kDefaultPhaseDiffusion = 1e-6;

struct Solute {
  double diffusion = calc::kNaN;                     // D1, cm^2/s at 1 atm and the column's T
  double retentionFactor = kDefaultRetentionFactor;  // k
  double phaseDiffusion = kDefaultPhaseDiffusion;    // D_s, cm^2/s
};

// The first fault of the solute's values, if any; NaN is refused too. The
// functions below give NaN results for a solute that has one.
std::optional<Fault> Check(const Solute& solute) noexcept;

// f1 of the inlet and outlet pressures (Pa, absolute; the outlet may be 0),
// in a form without cancellation near P = 1. NaN where the inlet is not
// above zero or below the outlet.
long double PressureCorrection(long double inlet, long double outlet) noexcept;

// The column at one mean velocity.
struct Point {
  double velocity = calc::kNaN;      // u, cm/s
  double flow = calc::kNaN;          // column flow at the reference conditions, ml/min
  double pressure = calc::kNaN;      // inlet pressure above ambient, Pa
  double f1 = calc::kNaN;            // the pressure correction
  double plateHeight = calc::kNaN;   // H, m
  double plates = calc::kNaN;        // N = L / H
  double timePerPlate = calc::kNaN;  // H / u, s
};

// At the problem's own set point (pressure, flow or velocity), as Solve gives it.
Point AtSetPoint(const calc::Problem& problem, const Solute& solute) noexcept;
// At the mean velocity `velocity` cm/s; the problem's set quantity is unused.
Point AtVelocity(const calc::Problem& problem, const Solute& solute, double velocity) noexcept;

// The optima are looked for up to this inlet pressure, Pa above ambient.
inline constexpr double kSearchLimit = 1e6;

enum class Found {
  kInside,       // the least value lies below the search limit
  kBeyondLimit,  // the value still falls at the limit: the optimum needs more pressure
  kNone,         // the column, gas or solute gives no plate height
};

struct Optimum {
  Found found = Found::kNone;
  Point point;  // all NaN unless found inside
};

// The velocity of least plate height.
Optimum EfficiencyOptimum(const calc::Problem& problem, const Solute& solute) noexcept;
// The velocity of least hold-up time per plate, H / u.
Optimum SpeedOptimum(const calc::Problem& problem, const Solute& solute) noexcept;

inline constexpr int kMaxCurvePoints = 10000;

// The points at velocities from, from + step, ... up to `to` (cm/s; `to` is
// included when the steps reach it within a millionth of a step).
std::variant<std::vector<Point>, Fault> Curve(const calc::Problem& problem, const Solute& solute,
                                              double from, double to, double step);

}  // namespace efficiency
