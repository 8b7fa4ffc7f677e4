#include "units.h"

#include <array>

#include "fpfault.h"
#include "textutil.h"

namespace calc {

namespace {

// The pound-force per square inch: 0.45359237 kg * 9.80665 m/s^2 over
// (0.0254 m)^2, exactly 6894.757293168361336722673... Pa.
constexpr long double kPascalsPerPsi = 6894.757293168361336722673L;

constexpr Scale Pascals(long double perUnit) {
  return {perUnit, 0.0L};
}

// The window's units first, in the order of its buttons.
constexpr std::array<PressureUnitRow, 8> kPressureUnits{{
    {"kPa", kKiloPascals, PressureUnit::kKPa, kKiloPascals, 0.001L},
    {"psi", Pascals(kPascalsPerPsi), PressureUnit::kPsi, Pascals(6894.7625831L), 1.45E-4L},
    {"bar", Pascals(100000), PressureUnit::kBar, Pascals(100000), 1E-5L},
    {"Pa", Pascals(1), std::nullopt, Pascals(1), 1},
    {"mbar", Pascals(100), std::nullopt, Pascals(100), 1E-2L},
    {"hPa", Pascals(100), std::nullopt, Pascals(100), 1E-2L},
    {"atm", Pascals(101325), std::nullopt, Pascals(101325), 1 / 101325.0L},
    {"MPa", Pascals(1E6L), std::nullopt, Pascals(1E6L), 1E-6L},
}};

}  // namespace

std::optional<double> Store(long double typed, Scale scale) noexcept {
  try {
    return fpfault::ToDouble(fpfault::Checked([&] {
      long double factor = scale.factor;
      long double offset = scale.offset;
      fpfault::Pin(typed, factor, offset);
      long double x = typed;
      if (factor != 1) x *= factor;
      if (offset != 0) x += offset;
      return x;
    }));
  } catch (const fpfault::FloatFault&) {
    return std::nullopt;
  }
}

std::span<const PressureUnitRow> PressureUnits() noexcept {
  return kPressureUnits;
}

const PressureUnitRow* PressureUnitOf(PressureUnit unit) noexcept {
  for (const PressureUnitRow& row : kPressureUnits)
    if (row.button == unit) return &row;
  return nullptr;
}

const PressureUnitRow* PressureUnitNamed(std::string_view name) noexcept {
  for (const PressureUnitRow& row : kPressureUnits)
    if (textutil::SameWord(row.name, name)) return &row;
  return nullptr;
}

std::optional<long double> PressureInUnit(double pa, PressureUnit unit) noexcept {
  const PressureUnitRow* row = PressureUnitOf(unit);
  if (!row) return std::nullopt;
  return static_cast<long double>(pa) * row->shown;
}

std::optional<Format> DisplayFormat(Displayed what, PressureUnit unit) {
  // The pressure's, by unit.
  constexpr Format kPressureFormats[] = {{6, 1}, {6, 1}, {6, 3}};
  switch (what) {
    case Displayed::kPressure:
      if (!PressureUnitOf(unit)) return std::nullopt;
      return kPressureFormats[static_cast<int>(unit)];
    case Displayed::kFlow:
      return Format{6, 2};
    case Displayed::kVelocity:
      return Format{6, 1};
    case Displayed::kHoldUpTime:
      return Format{7, 3};
    case Displayed::kSplitFlow:
    case Displayed::kSplitRatio:
      return Format{7, 1};
  }
  return std::nullopt;
}

}  // namespace calc
