#pragma once

// What the command line reads a value as: the stored double the engine
// takes, and the names of gases and pressure units.

#include <optional>
#include <span>
#include <string_view>

#include "gasnames.h"
#include "options.h"

namespace tcalc::stored {

// The value rounded to double; nullopt beyond the double range.
std::optional<double> InDouble(long double value);
// Degrees C as stored K; nullopt beyond the double range.
std::optional<double> Kelvin(long double celsius);
// A pressure in `unit` as stored Pa; nullopt beyond the double range.
std::optional<double> Pascal(long double value, const PressureUnitRow& unit);

// The units of --unit, in which pressures are also shown.
inline constexpr PressureUnitRow kDisplayUnits[] = {
    {"kPa", 1000.0L},
    {"psi", 6894.757293168L},
    {"bar", 100000.0L},
};
const PressureUnitRow& KPa();
// The units a pressure may name: those of --unit and Pa.
std::span<const PressureUnitRow> PressureUnits();

struct GasRow {
  std::string_view name;     // as the command line spells it
  std::string_view formula;  // also accepted
  gasnames::GasCode code;
};
std::span<const GasRow> Gases();

// Whether a film of `film` um leaves an open bore in a column of `diameter` mm.
bool FilmBelowRadius(long double diameter, long double film);

}  // namespace tcalc::stored
