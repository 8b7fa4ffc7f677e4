#pragma once

// The values of tessaron-calc's options read from their texts, or the
// one-line reason why a text is not read (not a number, not one of the
// words offered). Whether a value can be used is the method's to say
// (method::Check).

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "gasnames.h"
#include "method.h"
#include "methodefficiency.h"
#include "reasons.h"
#include "textutil.h"
#include "units.h"
#include "words.h"

namespace tcalc::values {

// A value read, or why the text was refused.
template <class T>
using Parsed = std::variant<T, words::Refusal>;

using textutil::SameWord;

Parsed<long double> Number(std::string_view text);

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
Parsed<calc::PressureUnit> DisplayUnit(std::string_view text);

// The offered gases' command-line names and formulas: "nitrogen, argon",
// "N2, Ar".
std::pair<std::string, std::string> GasNames();
// A gas by its command-line name or its formula, in any case.
Parsed<gasnames::GasCode> Gas(std::string_view text);

// A pressure: a number, then the name of a unit or none ("12.2psi",
// "5 kPa", "350").
struct PressureText {
  long double value;
  const calc::PressureUnitRow* unit;  // null for a bare number
};
Parsed<PressureText> Pressure(std::string_view text);
// The pressure with its scale; a bare number in `bare`.
method::Pressure WithUnit(const PressureText& p, calc::Scale bare);

// atmosphere, vacuum or a pressure (a bare number in kPa).
struct Outlet {
  method::Outlet kind;
  method::Pressure pressure;  // used with method::Outlet::kGiven
};
Parsed<Outlet> OutletOf(std::string_view text);

// C or START:STOP:STEP, and T0:H0,R1:T1:H1,...
Parsed<method::Sweep> Sweep(std::string_view text);
Parsed<method::OvenProgram> Oven(std::string_view text);
// P0:H0,R1:P1:H1,...
Parsed<method::PressureProgram> PressureProgramOf(std::string_view text);
// MIN,MIN,...
Parsed<std::vector<long double>> Times(std::string_view text);

// A level of the diagnostic messages, 0 to 6.
Parsed<int> LogLevel(std::string_view text);
// Any text, as given (what it means is for the model to say); a view of `text`.
Parsed<std::string_view> AnyText(std::string_view text);
// A whole number of int's range, in digits with an optional sign.
Parsed<int> WholeNumber(std::string_view text);
// FROM:TO:STEP, three numbers.
Parsed<method::VelocityRange> VelocityRange(std::string_view text);

}  // namespace tcalc::values
