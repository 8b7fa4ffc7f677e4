#pragma once

// viscref: published reference correlations for the viscosity of the dilute
// carrier gases, beside the fit of flowcalc that the window uses.
//
// Each gas has one paper; its coefficients stand in viscref.cpp with the
// paper's name beside them, and the tests hold each correlation to the check
// values the paper (or its erratum) prints. The flow equations take the
// dilute-gas viscosity: the rise with pressure is left out, and
// TryViscosityAtDensity is there to tell how large it is.
//
// All arithmetic in extended precision, under the same fault trap as
// flowcalc: a fault is reported at level 2 and gives nullopt, and the FPU's
// fault flags are as they were on entry.

#include <optional>
#include <string_view>

#include "gasnames.h"

namespace viscref {

// Dilute-gas viscosity in Pa·s at `kelvin`, from the gas's reference
// correlation, computed in long double. nullopt for a gas without one, for
// kelvin not above 0 (or not finite), or after an arithmetic fault.
std::optional<long double> TryReferenceViscosity(gasnames::GasCode gas,
                                                 long double kelvin) noexcept;

struct Range {
  long double lowK;
  long double highK;
};

// The temperature range (K) over which the correlation is stated valid by its
// paper; nullopt without one.
std::optional<Range> ReferenceRange(gasnames::GasCode gas) noexcept;

// The range (K) around 25 °C in which flowcalc's fit stays within ±1 % of the
// reference correlation (the criterion docs/accuracy.md states), inside the
// reference range; nullopt without a reference correlation.
std::optional<Range> CompatibleRange(gasnames::GasCode gas) noexcept;

// A short citation of the reference correlation ("Lemmon & Jacobsen 2004");
// empty without one.
std::string_view ReferenceSource(gasnames::GasCode gas) noexcept;

// The viscosity in Pa·s of the gas at `kelvin` and a molar density of
// `molPerCubicMetre`: the dilute gas plus the same paper's initial-density
// and higher-density terms (no critical enhancement, which the gases never
// come near in a column). For the docs and the tests, which tell from it how
// much a column's pressure raises the viscosity. nullopt as above, and for a
// negative density.
std::optional<long double> TryViscosityAtDensity(gasnames::GasCode gas, long double kelvin,
                                                 long double molPerCubicMetre) noexcept;

}  // namespace viscref
