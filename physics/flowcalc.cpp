#include "flowcalc.h"

#include <cmath>
#include <optional>

#include "fpfault.h"
#include "gases.h"
#include "trapped.h"

namespace flowcalc {

namespace {

using fpfault::Pin;

constexpr long double kViscosityStart = 2.0E-5L;

constexpr long double kThreeThirtySeconds = 0.09375L;             // 3/32
constexpr long double kThirtyTwoThirds = 10.666666666666666667L;  // 32/3
constexpr long double kPiSixteenth = 0.19634954084936207741L;     // pi/16
constexpr long double kSixteenPi = 5.0929581789406507446L;        // 16/pi

constexpr long double kNewtonTolerance = 1E-9L;
constexpr int kNewtonPasses = 100;

using physics_detail::Trapped;

}  // namespace

std::optional<long double> TryViscosityFit(long double c, long double b, long double a,
                                           long double temp) noexcept {
  return Trapped([&] {
    Pin(c, b, a, temp);
    long double result = kViscosityStart;
    if (temp >= 0) result = b * std::sqrt(temp) + temp * c + a;
    return result;
  });
}

std::optional<long double> TryViscosity(GasCode gas, long double temp) noexcept {
  const gases::ViscosityCoefficients& row = gases::ViscosityOf(gas);
  return TryViscosityFit(row.c, row.b, row.a, temp);
}

std::optional<long double> TryVelocityFromPressure(long double pIn, long double pOut,
                                                   long double len, long double radius,
                                                   long double eta) noexcept {
  return Trapped([&] {
    Pin(pIn, pOut, len, radius, eta);
    long double result = 0;
    if (pIn == pOut || len == 0 || eta == 0) return result;
    const long double a = pIn * pIn;
    const long double b = pOut * pOut;
    const long double diff = a - b;
    const long double x = diff * diff / (pIn * a - pOut * b);
    result = radius * radius * kThreeThirtySeconds / (eta * len) * x;
    return result;
  });
}

std::optional<long double> TryPressureFromVelocity(long double u, long double pOut, long double len,
                                                   long double radius, long double eta) noexcept {
  return Trapped([&] {
    Pin(u, pOut, len, radius, eta);
    long double result = 0;
    if (u < 0 || radius == 0 || pOut == 0) return result;
    const long double k = eta * len * kThirtyTwoThirds / (radius * radius * pOut) * u;
    // Newton's method for the pressure ratio x = p_in / p_out, solving
    // (x - 1)(x + 1)^2 / (x^2 + x + 1) = k.
    long double x = 1;
    for (int pass = 1;; ++pass) {
      const long double prev = x;
      const long double d = x * x + x + 1;
      x = x - d * ((x * x - 1) * (x + 1) - k * d) / ((x + 1) * x * (d + 3));
      if (std::fabs(1 - x / prev) < kNewtonTolerance || pass > kNewtonPasses) break;
    }
    result = (x - 1) * pOut;
    return result;
  });
}

std::optional<long double> TryVacuumPressureFromVelocity(long double u, long double len,
                                                         long double radius,
                                                         long double eta) noexcept {
  return Trapped([&] {
    Pin(u, len, radius, eta);
    long double result = 0;
    if (u < 0 || radius == 0) return result;
    // The Newton solver's K times p_out: the limit of its ratio equation for
    // x = p_in / p_out growing without bound.
    result = eta * len * kThirtyTwoThirds / (radius * radius) * u;
    return result;
  });
}

std::optional<long double> TryFlowFromPressure(long double pIn, long double pOut, long double pRef,
                                               long double temp, long double tempRef,
                                               long double len, long double radius,
                                               long double eta) noexcept {
  return Trapped([&] {
    Pin(pIn, pOut, pRef, temp, tempRef, len, radius, eta);
    long double result = 0;
    if (pIn == 0 || pRef == 0 || temp == 0 || len == 0 || eta == 0) return result;
    const long double y = (pIn * pIn - pOut * pOut) / pIn * (pIn / pRef) * (tempRef / temp);
    const long double r2 = radius * radius;
    result = r2 * r2 * kPiSixteenth / (eta * len) * y;
    return result;
  });
}

namespace {

// The gauge inlet pressure for a flow, p_in = sqrt(s) for s > 0. `atZero` is
// what s = 0 gives and `none` what s < 0 gives, where no inlet pressure
// carries the flow.
template <class Result>
std::optional<long double> PressureForFlow(long double flow, long double pOut, long double pRef,
                                           long double temp, long double tempRef, long double len,
                                           long double radius, long double eta,
                                           bool zeroIsVacuumInlet, Result none) noexcept {
  return Trapped([&]() -> Result {
    Pin(flow, pOut, pRef, temp, tempRef, len, radius, eta);
    long double result = 0;
    if (radius == 0 || tempRef == 0) return result;
    const long double r2 = radius * radius;
    const long double s =
        pOut * pOut + flow * (eta * len / (r2 * r2) * (kSixteenPi * pRef * (temp / tempRef)));
    if (s > 0) {
      result = std::sqrt(s) - pOut;
      return result;
    }
    if (s == 0 && zeroIsVacuumInlet) return -pOut;
    return none;
  });
}

}  // namespace

std::optional<long double> TryPressureFromFlow(long double flow, long double pOut, long double pRef,
                                               long double temp, long double tempRef,
                                               long double len, long double radius,
                                               long double eta) noexcept {
  return PressureForFlow(flow, pOut, pRef, temp, tempRef, len, radius, eta, false, 0.0L);
}

std::optional<long double> TryInletPressureFromFlow(long double flow, long double pOut,
                                                    long double pRef, long double temp,
                                                    long double tempRef, long double len,
                                                    long double radius, long double eta) noexcept {
  // s = 0 is an inlet at vacuum (no flow into a vacuum outlet, say).
  return PressureForFlow<std::optional<long double>>(flow, pOut, pRef, temp, tempRef, len, radius,
                                                     eta, true, std::nullopt);
}

// The plain forms: a fault gives the fixed fallback result.

long double ViscosityFit(long double c, long double b, long double a, long double temp) noexcept {
  return TryViscosityFit(c, b, a, temp).value_or(kViscosityStart);
}

long double Viscosity(GasCode gas, long double temp) noexcept {
  return TryViscosity(gas, temp).value_or(kViscosityStart);
}

long double VelocityFromPressure(long double pIn, long double pOut, long double len,
                                 long double radius, long double eta) noexcept {
  return TryVelocityFromPressure(pIn, pOut, len, radius, eta).value_or(ERROR_RESULT);
}

long double PressureFromVelocity(long double u, long double pOut, long double len,
                                 long double radius, long double eta) noexcept {
  return TryPressureFromVelocity(u, pOut, len, radius, eta).value_or(ERROR_RESULT);
}

long double FlowFromPressure(long double pIn, long double pOut, long double pRef, long double temp,
                             long double tempRef, long double len, long double radius,
                             long double eta) noexcept {
  return TryFlowFromPressure(pIn, pOut, pRef, temp, tempRef, len, radius, eta)
      .value_or(ERROR_RESULT);
}

long double PressureFromFlow(long double flow, long double pOut, long double pRef, long double temp,
                             long double tempRef, long double len, long double radius,
                             long double eta) noexcept {
  return TryPressureFromFlow(flow, pOut, pRef, temp, tempRef, len, radius, eta)
      .value_or(ERROR_RESULT);
}

}  // namespace flowcalc
