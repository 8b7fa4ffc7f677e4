#include "values.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "futils.h"
#include "gases.h"
#include "numtext.h"
#include "reasons.h"

namespace tcalc::values {

namespace {

// The reason why a program's text was not read.
words::Refusal Why(const method::TextError& error, std::string_view text, std::string_view form) {
  const std::string_view part = text.substr(error.offset, error.length);
  switch (error.kind) {
    case method::TextError::Kind::kForm:
      return reason::NotOfForm(text, form);
    case method::TextError::Kind::kOutOfRange:
      return reason::OutOfRange(part);
    case method::TextError::Kind::kNotANumber:
      break;
  }
  return reason::NotANumber(part);
}

// A number read strictly, or why not: `shown` is the text a message quotes.
Parsed<long double> Strictly(std::string_view text, std::string_view shown) {
  const numtext::Strict v = numtext::ParseStrict(text);
  switch (v.fault) {
    case numtext::Strict::Fault::kNone:
      return v.value;
    case numtext::Strict::Fault::kOutOfRange:
      return reason::OutOfRange(shown);
    case numtext::Strict::Fault::kNotANumber:
      break;
  }
  return reason::NotANumber(shown);
}

template <class T>
Parsed<T> ReadProgram(const method::Read<T>& read, std::string_view text, std::string_view form) {
  if (const auto* error = std::get_if<method::TextError>(&read)) return Why(*error, text, form);
  return std::get<T>(read);
}

}  // namespace

Parsed<long double> Number(std::string_view text) {
  return Strictly(text, text);
}

Parsed<calc::PressureUnit> DisplayUnit(std::string_view text) {
  std::string choices;
  for (const calc::PressureUnitRow& row : calc::PressureUnits()) {
    if (!row.button) continue;
    if (SameWord(row.name, text)) return *row.button;
    choices += (choices.empty() ? "" : ", ") + std::string(row.name);
  }
  return reason::NotOneOf(text, choices);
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

Parsed<PressureText> Pressure(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  end = end == std::string_view::npos ? 0 : end + 1;
  std::size_t unitStart = end;
  while (unitStart > 0 && std::isalpha(static_cast<unsigned char>(text[unitStart - 1])))
    --unitStart;
  const std::string_view unitText = text.substr(unitStart, end - unitStart);
  const calc::PressureUnitRow* unit = nullptr;
  if (!unitText.empty()) {
    unit = calc::PressureUnitNamed(unitText);
    if (unit == nullptr) {
      const auto units = calc::PressureUnits();
      std::string names;
      for (std::size_t i = 0; i < units.size(); ++i)
        names.append(i == 0 ? "" : i + 1 == units.size() ? " or " : ", ").append(units[i].name);
      return reason::NotOfForm(text, "a number with " + names);
    }
  }
  const Parsed<long double> v = Strictly(text.substr(0, unitStart), text);
  if (const auto* why = std::get_if<words::Refusal>(&v)) return *why;
  return PressureText{std::get<long double>(v), unit};
}

method::Pressure WithUnit(const PressureText& p, calc::Scale bare) {
  return {p.value, p.unit != nullptr ? p.unit->exact : bare};
}

Parsed<Outlet> OutletOf(std::string_view text) {
  if (SameWord(text, "atmosphere")) return Outlet{method::Outlet::kAtmosphere, {0}};
  if (SameWord(text, "vacuum")) return Outlet{method::Outlet::kVacuum, {0}};
  const Parsed<PressureText> p = Pressure(text);
  if (const auto* why = std::get_if<words::Refusal>(&p)) {
    // A pressure too large or too small for a double is one all the same.
    if (why->kind == words::Refusal::Kind::kOutOfRange) return *why;
    return reason::NotOneOf(text, "atmosphere, vacuum or a pressure");
  }
  return Outlet{method::Outlet::kGiven, WithUnit(std::get<PressureText>(p), calc::kKiloPascals)};
}

Parsed<method::Sweep> Sweep(std::string_view text) {
  return ReadProgram(method::ParseSweep(text), text, "C or START:STOP:STEP");
}

Parsed<method::OvenProgram> Oven(std::string_view text) {
  return ReadProgram(method::ParseOven(text), text, "T0:H0,R1:T1:H1,...");
}

Parsed<method::PressureProgram> PressureProgramOf(std::string_view text) {
  return ReadProgram(method::ParsePressureProgram(text), text, "P0:H0,R1:P1:H1,...");
}

Parsed<std::vector<long double>> Times(std::string_view text) {
  std::vector<long double> times;
  for (std::size_t from = 0;;) {
    const std::size_t comma = text.find(',', from);
    const Parsed<long double> t = Number(text.substr(from, comma - from));
    if (const auto* why = std::get_if<words::Refusal>(&t)) return *why;
    times.push_back(std::get<long double>(t));
    if (comma == std::string_view::npos) return times;
    from = comma + 1;
  }
}

Parsed<int> LogLevel(std::string_view text) {
  if (const std::optional<std::int32_t> level = futils::ParseLogLevel(text)) return *level;
  return words::Refusal{words::Refusal::Kind::kNotALevel,
                        words::Control::kOption,
                        std::string(text),
                        {},
                        static_cast<long double>(futils::kMaxLogLevel)};
}

Parsed<std::string_view> AnyText(std::string_view text) {
  return text;
}

Parsed<int> WholeNumber(std::string_view text) {
  std::string_view digits = text;
  if (digits.starts_with('+')) digits.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
    return words::Refusal{words::Refusal::Kind::kNotAWholeNumber, words::Control::kOption,
                          std::string(text)};
  return value;
}

Parsed<method::VelocityRange> VelocityRange(std::string_view text) {
  long double parts[3];
  std::size_t from = 0;
  for (int i = 0; i < 3; ++i) {
    const std::size_t colon = text.find(':', from);
    if ((colon == std::string_view::npos) != (i == 2))
      return reason::NotOfForm(text, "FROM:TO:STEP");
    const Parsed<long double> v = Number(text.substr(from, colon - from));
    if (const auto* why = std::get_if<words::Refusal>(&v)) return *why;
    parts[i] = std::get<long double>(v);
    from = colon + 1;
  }
  return method::VelocityRange{parts[0], parts[1], parts[2]};
}

}  // namespace tcalc::values
