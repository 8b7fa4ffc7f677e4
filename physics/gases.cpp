#include "gases.h"

#include "textutil.h"

#include <array>
#include <cstddef>

namespace gases {

namespace {

// clang-format off
constexpr std::array<Gas, 4> kGases{{
    {gasnames::kNitrogen, "nitrogen", "N2",
     {-8.56474720937986E-6L, 1.52881968002727E-6L, 0.0L},
     {18.5L, 28.014L}},
    {gasnames::kArgon,    "argon",    "Ar",
     {-1.37083907313193E-5L, 2.0952664456142E-6L, 5.28604289892391E-10L},
     {16.2L, 39.948L}},
    {gasnames::kHelium,   "helium",   "He",
     {-1.40906982462401E-6L, 9.59375391341048E-7L, 1.55420458590736E-8L},
     {2.67L, 4.0026L}},
    {gasnames::kHydrogen, "hydrogen", "H2",
     {-1.28799173115954E-6L, 4.91302151063598E-7L, 5.77626419094257E-9L},
     {6.12L, 2.016L}},
}};
// clang-format on

// The row every gas without coefficients of its own falls back on.
constexpr const Gas& kFallback = kGases[0];

}  // namespace

std::span<const Gas> Offered() noexcept {
  return kGases;
}

const Gas* ByCode(GasCode code) noexcept {
  for (const Gas& gas : kGases)
    if (gas.code == code) return &gas;
  return nullptr;
}

const Gas* ByName(std::string_view name) noexcept {
  for (const Gas& gas : kGases)
    if (textutil::SameWord(gas.option, name) || textutil::SameWord(gas.formula, name)) return &gas;
  return nullptr;
}

const ViscosityCoefficients& ViscosityOf(GasCode code) noexcept {
  const Gas* gas = ByCode(code);
  return (gas ? *gas : kFallback).viscosity;
}

}  // namespace gases
