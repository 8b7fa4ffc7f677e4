#pragma once

// The solute's molecular formula, read for the gas-phase diffusion
// correlation of Fuller, Schettler & Giddings (efficiency.h): the sum of its
// atomic diffusion volumes and its molar mass.
//
// A formula is a sequence of element symbols, each with an optional count:
// "C12H26", "CH3CH2OH" (a symbol may come again; its counts add up). Symbols
// are case-sensitive, as chemistry writes them: "Co" is cobalt, not C and O,
// and is refused. Spaces around the formula are allowed, none inside it.
// Parentheses, charges, isotopes and hydrates are not read. The ring count
// is given apart: the correlation takes a structural volume for each
// aromatic or heterocyclic ring, which the formula alone does not show.

#include <cstddef>
#include <string_view>
#include <variant>

namespace formula {

// Why a formula is refused; the face words it.
enum class Fault {
  kEmpty,    // no element symbol at all
  kSyntax,   // a character that starts no element symbol or count
  kElement,  // a symbol of an element that the volume table lacks (Si, Co, ...)
  kCount,    // a count of 0 or above kMaxCount
  kRings,    // a negative ring count, or more rings than the atoms' volume allows
};

// The offending part of the text, for kSyntax, kElement and kCount: its first
// byte and its length in bytes. Both 0 for the other faults.
struct Error {
  Fault fault;
  std::size_t position = 0;
  std::size_t length = 0;
};

inline constexpr int kMaxCount = 9999;

struct Molecule {
  // The atomic diffusion volumes summed, less the ring volume for each ring
  // (Fuller et al. 1969); always above zero.
  long double diffusionVolume;
  long double molarMass;  // g/mol
};

// Reads `text` with `rings` aromatic or heterocyclic rings.
std::variant<Molecule, Error> Parse(std::string_view text, int rings) noexcept;

}  // namespace formula
