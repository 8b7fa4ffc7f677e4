#include "units.h"

#include <array>

#include "fpfault.h"

namespace calc {

namespace {

constexpr std::array<PressureUnitRow, 3> kPressureUnits{{
    {PressureUnit::kKPa, "kPa", kKiloPascals, 0.001L},
    {PressureUnit::kPsi, "psi", {6894.7625831L, 0.0L}, 1.45E-4L},
    {PressureUnit::kBar, "bar", {100000.0L, 0.0L}, 1E-5L},
}};

constexpr std::array<NamedPressureUnit, 4> kDefinedPressureUnits{{
    {"kPa", kKiloPascals},
    {"psi", {6894.757293168L, 0.0L}},
    {"bar", {100000.0L, 0.0L}},
    {"Pa", {1.0L, 0.0L}},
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

std::span<const NamedPressureUnit> DefinedPressureUnits() noexcept {
  return kDefinedPressureUnits;
}

const PressureUnitRow* PressureUnitOf(PressureUnit unit) noexcept {
  for (const PressureUnitRow& row : kPressureUnits)
    if (row.unit == unit) return &row;
  return nullptr;
}

std::optional<long double> PressureInUnit(double pa, PressureUnit unit) noexcept {
  const PressureUnitRow* row = PressureUnitOf(unit);
  if (!row) return std::nullopt;
  return static_cast<long double>(pa) * row->shown;
}

}  // namespace calc
