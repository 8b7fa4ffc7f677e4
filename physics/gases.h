#pragma once

// The carrier gases the program offers: one row per gas, walked by the
// window's gas list, the command line's lookup, its help and its error texts,
// and the viscosity model. A further gas is one row here (and its docs).

#include <optional>
#include <span>
#include <string_view>

#include "gasnames.h"

namespace gases {

using gasnames::GasCode;

// The viscosity fit of a gas: a + b * sqrt(T) + c * T in Pa*s, T in kelvin.
struct ViscosityCoefficients {
  long double a;
  long double b;
  long double c;
};

// What the gas-phase diffusion correlation of Fuller, Schettler & Giddings
// (Ind. Eng. Chem. 58(5), 18, 1966) takes of a carrier gas: its diffusion
// volume, from Fuller, Ensley & Giddings (J. Phys. Chem. 73, 3679, 1969) as
// tabulated in Poling, Prausnitz & O'Connell, The Properties of Gases and
// Liquids (the table of atomic and molecular diffusion volumes), and its molar
// mass from the standard atomic weights.
struct DiffusionData {
  long double volume;     // the diffusion volume, as the table gives it
  long double molarMass;  // g/mol
};

struct Gas {
  GasCode code;
  std::string_view option;   // the command line's name ("helium")
  std::string_view formula;  // "He"
  ViscosityCoefficients viscosity;
  DiffusionData diffusion;
};

// The offered gases, in the order of the window's list.
std::span<const Gas> Offered() noexcept;

// The row of a code among the offered gases.
const Gas* ByCode(GasCode code) noexcept;

// The row whose command-line name or formula is `name`, ignoring case.
const Gas* ByName(std::string_view name) noexcept;

// The coefficients of a code. Codes without a row of their own (air, oxygen,
// the argon-methane mixture, unknown codes) use nitrogen's.
const ViscosityCoefficients& ViscosityOf(GasCode code) noexcept;

}  // namespace gases
