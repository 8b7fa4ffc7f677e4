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
inline constexpr Scale kMilliseconds{1E-3L, 0.0L};   // ms to s

// The stored value of a typed one; nullopt beyond the double range. Values
// too small for a double become 0 or a denormal. A factor of 1 and an offset
// of 0 are left out, so that a typed value is stored as it is (-0 stays -0).
std::optional<double> Store(long double typed, Scale scale) noexcept;

// A stored value in the unit of `scale` (a plate height in m as mm with
// kMillimetres), the inverse of Store, in extended precision. NaN stays NaN.
constexpr long double InUnit(double stored, Scale scale) noexcept {
  return (stored - scale.offset) / scale.factor;
}

// The window's unit buttons, in their order. The window's group may report an
// index outside these (no button selected).
enum class PressureUnit : int { kKPa = 0, kPsi = 1, kBar = 2 };

// One table of the units a pressure may be given in. Everything converts by
// the unit's definition (`exact`), except the window's fields, which read
// and show with the form's own factors (`reading`, `shown`): the form shows
// 0.145 psi per kPa and reads 6894.7625831 Pa per psi.
struct PressureUnitRow {
  std::string_view name;  // "kPa", as typed and shown
  Scale exact;            // a typed value to Pa, by the unit's definition
  // The window's button of the unit; nullopt for a unit the window has no
  // button for, whose window factors are then its definition's.
  std::optional<PressureUnit> button;
  Scale reading;  // a typed value to Pa as the window reads it
  // Pa to the unit as the window shows it. The shown psi is Pa * 1.45E-4,
  // deliberately not the reciprocal of the reading factor (about 1.4504E-4).
  long double shown;
};

// Every unit, the window's three first in the order of their buttons.
std::span<const PressureUnitRow> PressureUnits() noexcept;
// The row of a window button; nullptr for an index outside the three.
const PressureUnitRow* PressureUnitOf(PressureUnit unit) noexcept;
// The row whose name is `name`, in any case (ASCII); nullptr for none.
const PressureUnitRow* PressureUnitNamed(std::string_view name) noexcept;

// A stored pressure (Pa) in `unit` as shown, in extended precision; nullopt
// for an unknown unit.
std::optional<long double> PressureInUnit(double pa, PressureUnit unit) noexcept;

// How a computed value is shown: `precision` significant digits and
// `decimals` decimals (numtext::FormatFixed).
struct Format {
  int precision;
  int decimals;
};

// The computed quantities that the window shows, each in digits of its own.
enum class Displayed { kPressure, kFlow, kVelocity, kHoldUpTime, kSplitFlow, kSplitRatio };

// The window's digits of a computed quantity, which a method's tables show
// too; the pressure's depend on the unit. nullopt for a unit without them.
std::optional<Format> DisplayFormat(Displayed what, PressureUnit unit = PressureUnit::kKPa);

}  // namespace calc
