#include "stored.h"

#include <cmath>
#include <limits>

namespace tcalc::stored {

namespace {

constexpr PressureUnitRow kPressureUnits[] = {
    kDisplayUnits[0], kDisplayUnits[1], kDisplayUnits[2], {"Pa", 1.0L}};

constexpr GasRow kGases[] = {
    {"nitrogen", "N2", gasnames::kNitrogen},
    {"argon", "Ar", gasnames::kArgon},
    {"helium", "He", gasnames::kHelium},
    {"hydrogen", "H2", gasnames::kHydrogen},
};

}  // namespace

std::optional<double> InDouble(long double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const auto d = static_cast<double>(value);
  if (std::isinf(d)) return std::nullopt;
  return d;
}

std::optional<double> Kelvin(long double celsius) {
  return InDouble(celsius + 273.15L);
}

std::optional<double> Pascal(long double value, const PressureUnitRow& unit) {
  return InDouble(value * unit.paPerUnit);
}

const PressureUnitRow& KPa() {
  return kDisplayUnits[0];
}

std::span<const PressureUnitRow> PressureUnits() {
  return kPressureUnits;
}

std::span<const GasRow> Gases() {
  return kGases;
}

bool FilmBelowRadius(long double diameter, long double film) {
  return film * 1e-6L < diameter * 0.0005L;
}

}  // namespace tcalc::stored
