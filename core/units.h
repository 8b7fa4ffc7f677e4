#pragma once

// The units of the values a user types, and how a typed value is stored:
// scaled in extended precision and rounded once to double. The window's
// fields, the command line and the browser page all store through here, so
// that the same text gives the same bits everywhere.

#include <optional>
#include <span>
#include <string_view>

namespace calc {

// A typed value v is stored as v * factor + offset.
struct Scale {
  long double factor;
  long double offset;
};

inline constexpr Scale kAsTyped{1.0L, 0.0L};         // m, ml/min, cm/s, ratios
inline constexpr Scale kMillimetres{0.001L, 0.0L};   // mm to m
inline constexpr Scale kCelsius{1.0L, 273.15L};      // degrees C to K
inline constexpr Scale kKiloPascals{1000.0L, 0.0L};  // kPa to Pa
inline constexpr Scale kMicrometres{1E-6L, 0.0L};    // um to m

// The stored value of a typed one; nullopt beyond the double range. Values
// too small for a double become 0 or a denormal. A factor of 1 and an offset
// of 0 are left out, so that a typed value is stored as it is (-0 stays -0).
std::optional<double> Store(long double typed, Scale scale) noexcept;

// Pressure units, in the order of the window's unit buttons. The window's
// group may report an index outside these (no button selected).
enum class PressureUnit : int { kKPa = 0, kPsi = 1, kBar = 2 };

struct PressureUnitRow {
  PressureUnit unit;
  std::string_view name;  // "kPa"
  Scale reading;          // a typed value to Pa
  // Pa to the unit as shown. The shown psi is Pa * 1.45E-4, deliberately not
  // the reciprocal of the reading factor (which would be about 1.4504E-4).
  long double shown;
};

std::span<const PressureUnitRow> PressureUnits() noexcept;
// nullptr for an index outside the three.
const PressureUnitRow* PressureUnitOf(PressureUnit unit) noexcept;

// The pressure units that a typed pressure may name outside the window (the
// command line): kPa and bar as the window reads them, psi by its definition,
// 6894.757293168 Pa (the window reads with its own factor, 6894.7625831),
// and Pa.
struct NamedPressureUnit {
  std::string_view name;
  Scale reading;  // a typed value to Pa
};
std::span<const NamedPressureUnit> DefinedPressureUnits() noexcept;

// A stored pressure (Pa) in `unit` as shown, in extended precision; nullopt
// for an unknown unit.
std::optional<long double> PressureInUnit(double pa, PressureUnit unit) noexcept;

}  // namespace calc
