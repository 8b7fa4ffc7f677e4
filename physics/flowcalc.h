#pragma once

// flowcalc: viscosity of the carrier gases and laminar flow of a compressible
// gas through an open capillary (Poiseuille flow with the James-Martin
// pressure-drop correction).
//
// SI units throughout; all arithmetic in extended precision. Every function
// traps arithmetic faults (invalid operation, division by zero, overflow):
// the fault is reported through futils::LogText at level 2 and the function
// returns ERROR_RESULT (ViscosityFit: its starting value 2.0E-5). No fault
// leaves these functions: on return the fault flags of the FPU are as they
// were on entry, so a trap around a call sees only its own faults.

#include <optional>

#include "gasnames.h"

namespace flowcalc {

using gasnames::GasCode;

inline constexpr long double ERROR_RESULT = -1000.0L;

// c*T + b*sqrt(T) + a in Pa*s; 2.0E-5 for T < 0.
long double ViscosityFit(long double c, long double b, long double a, long double temp) noexcept;

// The viscosity model of a gas at temp kelvin; codes other than argon,
// helium and hydrogen use the nitrogen coefficients.
long double Viscosity(GasCode gas, long double temp) noexcept;

// Mean linear velocity u (m/s) from absolute inlet and outlet pressure.
long double VelocityFromPressure(long double pIn, long double pOut, long double len,
                                 long double radius, long double eta) noexcept;

// Gauge inlet pressure p_in - p_out for a mean linear velocity u (Newton).
long double PressureFromVelocity(long double u, long double pOut, long double len,
                                 long double radius, long double eta) noexcept;

// Volumetric flow (m^3/s) at pRef and tempRef.
long double FlowFromPressure(long double pIn, long double pOut, long double pRef, long double temp,
                             long double tempRef, long double len, long double radius,
                             long double eta) noexcept;

// Gauge inlet pressure p_in - p_out for a flow given at pRef and tempRef.
long double PressureFromFlow(long double flow, long double pOut, long double pRef, long double temp,
                             long double tempRef, long double len, long double radius,
                             long double eta) noexcept;

// The inlet pressure for a mean linear velocity u when the column ends in a
// vacuum (p_out = 0), where the Newton solver above has no pressure ratio to
// work with. The velocity equation then gives it directly:
// p_in = 32 eta L u / (3 r^2), an absolute pressure (and so also the gauge
// above the outlet). As its sibling: 0 for u < 0 or r = 0; nullopt after a
// fault, which is reported.
std::optional<long double> TryVacuumPressureFromVelocity(long double u, long double len,
                                                         long double radius,
                                                         long double eta) noexcept;

// The same computations for callers that must tell a fault from a result:
// ERROR_RESULT is also a possible genuine result (a gauge pressure of
// -1000 Pa), so these give nullopt after a fault instead. The fault is
// reported all the same.
std::optional<long double> TryViscosityFit(long double c, long double b, long double a,
                                           long double temp) noexcept;
std::optional<long double> TryViscosity(GasCode gas, long double temp) noexcept;
std::optional<long double> TryVelocityFromPressure(long double pIn, long double pOut,
                                                   long double len, long double radius,
                                                   long double eta) noexcept;
std::optional<long double> TryPressureFromVelocity(long double u, long double pOut, long double len,
                                                   long double radius, long double eta) noexcept;
std::optional<long double> TryFlowFromPressure(long double pIn, long double pOut, long double pRef,
                                               long double temp, long double tempRef,
                                               long double len, long double radius,
                                               long double eta) noexcept;
std::optional<long double> TryPressureFromFlow(long double flow, long double pOut, long double pRef,
                                               long double temp, long double tempRef,
                                               long double len, long double radius,
                                               long double eta) noexcept;

// As TryPressureFromFlow, for a caller that must know when no inlet pressure
// carries the flow: nullopt where s < 0 (a backward flow larger than the
// column carries even from an inlet at vacuum) instead of the guard result 0,
// and -pOut (an inlet at vacuum) where s = 0.
std::optional<long double> TryInletPressureFromFlow(long double flow, long double pOut,
                                                    long double pRef, long double temp,
                                                    long double tempRef, long double len,
                                                    long double radius, long double eta) noexcept;

}  // namespace flowcalc
