#include "units.h"

#include <array>

#include "fpfault.h"

namespace calc {

namespace {

// The pound-force per square inch.
constexpr long double kPascalsPerPsi = 6894.757293168L;

constexpr std::array<PressureUnitRow, 4> kPressureUnits{{
    {"kPa", kKiloPascals, PressureUnit::kKPa, kKiloPascals, 0.001L},
    {"psi", {kPascalsPerPsi, 0.0L}, PressureUnit::kPsi, {6894.7625831L, 0.0L}, 1.45E-4L},
    {"bar", {100000.0L, 0.0L}, PressureUnit::kBar, {100000.0L, 0.0L}, 1E-5L},
    {"Pa", {1.0L, 0.0L}, std::nullopt, {1.0L, 0.0L}, 1.0L},
}};

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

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
    if (SameWord(row.name, name)) return &row;
  return nullptr;
}

std::optional<long double> PressureInUnit(double pa, PressureUnit unit) noexcept {
  const PressureUnitRow* row = PressureUnitOf(unit);
  if (!row) return std::nullopt;
  return static_cast<long double>(pa) * row->shown;
}

}  // namespace calc
