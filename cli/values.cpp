#include "values.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "gases.h"
#include "numtext.h"
#include "reasons.h"

namespace tcalc::values {

using reason::kAboveZero;
using reason::kNotBelowZero;
using reason::kOutOfRange;

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

Parsed<long double> Number(std::string_view text) {
  const std::optional<long double> v = numtext::Parse(text, ".");
  if (!v) return reason::NotANumber(text);
  return *v;
}

namespace {

// A number that must be above zero (or not below it) once stored as a double.
template <bool kZeroAllowed, const calc::Scale& kScale = calc::kAsTyped>
Parsed<long double> Bounded(std::string_view text) {
  const Parsed<long double> number = Number(text);
  if (!std::holds_alternative<long double>(number)) return number;
  const std::optional<double> v = calc::Store(std::get<long double>(number), kScale);
  if (!v) return kOutOfRange;
  if (kZeroAllowed ? *v < 0 : !(*v > 0)) return kZeroAllowed ? kNotBelowZero : kAboveZero;
  return std::get<long double>(number);
}
}  // namespace

Parsed<long double> Positive(std::string_view text) {
  return Bounded<false>(text);
}
Parsed<long double> NotNegative(std::string_view text) {
  return Bounded<true>(text);
}
Parsed<long double> Millimetres(std::string_view text) {
  return Bounded<false, calc::kMillimetres>(text);
}
Parsed<long double> Micrometres(std::string_view text) {
  return Bounded<true, calc::kMicrometres>(text);
}

Parsed<double> Kelvin(std::string_view text) {
  const Parsed<long double> number = Number(text);
  if (const auto* why = std::get_if<std::string>(&number)) return *why;
  const std::optional<double> k = calc::Store(std::get<long double>(number), calc::kCelsius);
  if (!k) return kOutOfRange;
  if (!(*k > 0))
    return reason::AtOrBelowAbsoluteZero(
        numtext::FormatGeneral(std::get<long double>(number), "."));
  return *k;
}

Parsed<const calc::PressureUnitRow*> DisplayUnit(std::string_view text) {
  return Keyword<calc::PressureUnitRow>(text, calc::PressureUnits());
}

std::pair<std::string, std::string> GasNames() {
  std::string names, formulas;
  for (const gases::Gas& row : gases::Offered()) {
    names += (names.empty() ? "" : ", ") + std::string(row.option);
    formulas += (formulas.empty() ? "" : ", ") + std::string(row.formula);
  }
  return {names, formulas};
}

Parsed<gasnames::GasCode> Gas(std::string_view text) {
  if (const gases::Gas* gas = gases::ByName(text)) return gas->code;
  const auto [names, formulas] = GasNames();
  return reason::NotOneOf(text, names + " (" + formulas + ")");
}

std::optional<double> Pascal(const PressureText& p, const calc::NamedPressureUnit& bare) {
  return calc::Store(p.value, (p.unit ? *p.unit : bare).reading);
}
Parsed<PressureText> Pressure(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  end = end == std::string_view::npos ? 0 : end + 1;
  std::size_t unitStart = end;
  while (unitStart > 0 && std::isalpha(static_cast<unsigned char>(text[unitStart - 1])))
    --unitStart;
  const std::string_view unitText = text.substr(unitStart, end - unitStart);
  const calc::NamedPressureUnit* unit = nullptr;
  if (!unitText.empty()) {
    for (const calc::NamedPressureUnit& row : calc::DefinedPressureUnits())
      if (SameWord(row.name, unitText)) unit = &row;
    if (unit == nullptr) return reason::NotOfForm(text, "a number with kPa, psi, bar or Pa");
  }
  const std::optional<long double> v = numtext::Parse(text.substr(0, unitStart), ".");
  if (!v) return reason::NotANumber(text);
  return PressureText{*v, unit};
}

Parsed<double> AbsolutePressure(std::string_view text) {
  const Parsed<PressureText> p = Pressure(text);
  if (const auto* why = std::get_if<std::string>(&p)) return *why;
  const std::optional<double> pa = Pascal(std::get<PressureText>(p), kBareKPa);
  if (!pa) return kOutOfRange;
  if (!(*pa > 0)) return kAboveZero;
  return *pa;
}

Parsed<PressureText> GaugePressure(std::string_view text) {
  return Pressure(text);
}

Parsed<Outlet> OutletOf(std::string_view text) {
  if (SameWord(text, "atmosphere")) return Outlet{OutletKind::kAtmosphere, 0};
  if (SameWord(text, "vacuum")) return Outlet{OutletKind::kVacuum, 0};
  const Parsed<PressureText> p = Pressure(text);
  if (std::holds_alternative<std::string>(p))
    return reason::NotOneOf(text, "atmosphere, vacuum or a pressure");
  const std::optional<double> pa = Pascal(std::get<PressureText>(p), kBareKPa);
  if (!pa) return kOutOfRange;
  if (*pa < 0) return kNotBelowZero;
  return Outlet{OutletKind::kGiven, *pa == 0 ? 0.0 : *pa};  // -0 is the vacuum too
}

Parsed<std::vector<long double>> Sweep(std::string_view text) {
  const Parsed<std::vector<long double>> sweep = ParseSweep(text);
  if (!std::holds_alternative<std::vector<long double>>(sweep)) return sweep;
  for (const long double c : std::get<std::vector<long double>>(sweep)) {
    const std::optional<double> k = calc::Store(c, calc::kCelsius);
    if (k && !(*k > 0)) return reason::AtOrBelowAbsoluteZero(numtext::FormatGeneral(c, "."));
  }
  return sweep;
}

Parsed<OvenProgram> Oven(std::string_view text) {
  const Parsed<OvenProgram> oven = ParseOven(text);
  if (!std::holds_alternative<OvenProgram>(oven)) return oven;
  for (const OvenStep& step : std::get<OvenProgram>(oven)) {
    const std::optional<double> k = calc::Store(step.temperature, calc::kCelsius);
    if (k && !(*k > 0))
      return reason::AtOrBelowAbsoluteZero(numtext::FormatGeneral(step.temperature, "."));
  }
  return oven;
}

Parsed<std::vector<long double>> Times(std::string_view text) {
  std::vector<long double> times;
  for (std::size_t from = 0;;) {
    const std::size_t comma = text.find(',', from);
    const Parsed<long double> t = NotNegative(text.substr(from, comma - from));
    if (const auto* why = std::get_if<std::string>(&t)) return *why;
    times.push_back(std::get<long double>(t));
    if (comma == std::string_view::npos) return times;
    from = comma + 1;
  }
}

}  // namespace tcalc::values
