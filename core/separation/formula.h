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
//
// The formula bounds the ring count all the same. A ring is closed by atoms
// that bind at least twice (C, N, O, S; hydrogen and the halogens bind once):
// three close one ring, and V of them, each bound to every other, close at
// most (V - 1)(V - 2) / 2. And each ring takes one degree of unsaturation,
// C - (H + X) / 2 + N / 2 + 1 (X the halogens; O and S count none): benzene,
// C6H6, has 4 (three double bonds and its ring), methane none.

#include <cstddef>
#include <string_view>
#include <variant>

namespace formula {

// Why a formula is refused; the face words it.
enum class Fault {
  kEmpty,      // no element symbol at all
  kSyntax,     // a character that starts no element symbol or count
  kElement,    // a symbol of an element that the volume table lacks (Si, Co, ...)
  kCount,      // a count of 0 or above kMaxCount
  kRings,      // a negative ring count, or more rings than the atoms' volume allows
  kRingCount,  // more rings than the formula can close (Error::most)
};

// The offending part of the text, for kSyntax, kElement and kCount: its first
// byte and its length in bytes. Both 0 for the other faults.
struct Error {
  Fault fault;
  std::size_t position = 0;
  std::size_t length = 0;
  int most = 0;  // of kRingCount: the most rings the formula can close
};

inline constexpr int kMaxCount = 9999;

struct Molecule {
  // The atomic diffusion volumes summed, less the ring volume for each ring
  // (Fuller et al. 1969); always above zero.
  long double diffusionVolume;
  long double molarMass;  // g/mol
};

// Reads `text` with `rings` aromatic or heterocyclic rings: a negative count,
// or one that leaves no diffusion volume, is kRings; one beyond what the
// formula can close, kRingCount.
std::variant<Molecule, Error> Parse(std::string_view text, int rings) noexcept;

}  // namespace formula
