#pragma once

// The values of tessaron-calc's options: each read from its text, or the
// one-line reason why the text is refused. A number is checked as the
// engine will store it.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "gasnames.h"
#include "options.h"
#include "program.h"
#include "reasons.h"
#include "units.h"

namespace tcalc::values {

// Whether two words are the same in any case (ASCII).
bool SameWord(std::string_view a, std::string_view b);

Parsed<long double> Number(std::string_view text);
// Above zero, or not below it, once stored: as typed, in mm or in um.
Parsed<long double> Positive(std::string_view text);
Parsed<long double> NotNegative(std::string_view text);
Parsed<long double> Millimetres(std::string_view text);
Parsed<long double> Micrometres(std::string_view text);
// Degrees C as stored K, above absolute zero.
Parsed<double> Kelvin(std::string_view text);

// The row of `rows` whose name the text is, in any case.
template <class Row>
Parsed<const Row*> Keyword(std::string_view text, std::span<const Row> rows) {
  std::string choices;
  for (const Row& row : rows) {
    if (SameWord(row.name, text)) return &row;
    choices += (choices.empty() ? "" : ", ") + std::string(row.name);
  }
  return reason::NotOneOf(text, choices);
}
template <const auto& kRows>
Parsed<const std::remove_extent_t<std::remove_reference_t<decltype(kRows)>>*> KeywordOf(
    std::string_view text) {
  using Row = std::remove_extent_t<std::remove_reference_t<decltype(kRows)>>;
  return Keyword(text, std::span<const Row>(kRows));
}

// A unit of --unit: one of the window's, by name.
Parsed<const calc::PressureUnitRow*> DisplayUnit(std::string_view text);

// The offered gases' command-line names and formulas: "nitrogen, argon",
// "N2, Ar".
std::pair<std::string, std::string> GasNames();
// A gas by its command-line name or its formula, in any case.
Parsed<gasnames::GasCode> Gas(std::string_view text);

// A pressure: a number, then a unit or none ("12.2psi", "5 kPa", "350").
struct PressureText {
  long double value;
  const calc::NamedPressureUnit* unit;  // null for a bare number
};
// The unit of a bare pressure other than --pressure.
inline constexpr calc::NamedPressureUnit kBareKPa{"kPa", calc::kKiloPascals};
// The pressure stored in Pa, a bare number in `bare`; nullopt beyond double.
std::optional<double> Pascal(const PressureText& p, const calc::NamedPressureUnit& bare);
Parsed<PressureText> Pressure(std::string_view text);
// An absolute pressure, a bare number in kPa, stored in Pa: above zero.
Parsed<double> AbsolutePressure(std::string_view text);
// A gauge pressure: checked as a number with its unit; its value in Pa
// needs --unit and the other pressures, so it is taken later.
Parsed<PressureText> GaugePressure(std::string_view text);

struct Outlet {
  OutletKind kind;
  double pressure;  // Pa, absolute; unused for the atmosphere
};
Parsed<Outlet> OutletOf(std::string_view text);

// A sweep of temperatures or an oven program, each temperature above
// absolute zero.
Parsed<std::vector<long double>> Sweep(std::string_view text);
Parsed<OvenProgram> Oven(std::string_view text);
// MIN,MIN,...: each not below zero.
Parsed<std::vector<long double>> Times(std::string_view text);

}  // namespace tcalc::values
