#include "inputs.h"

#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "method.h"
#include "numtext.h"
#include "storedtext.h"
#include "units.h"

namespace web {

using calc::Field;

namespace {

// How the calculator reads each input the link keeps as it is (the pressure
// depends on the unit), for the text that reads back as its value.
constexpr std::pair<Field, calc::Scale> kReadings[] = {
    {Field::kLen, calc::kAsTyped},  {Field::kDmr, calc::kMillimetres},
    {Field::kTemp, calc::kCelsius}, {Field::kFlow, calc::kAsTyped},
    {Field::kVel, calc::kAsTyped},  {Field::kSplt, calc::kAsTyped},
    {Field::kRate, calc::kAsTyped},
};

// Why a condition's text is not used, from the method model's check of
// the same value (as tessaron-calc's --ambient and --outlet are checked).
ConditionMark MarkOf(const std::vector<method::Problem>& problems, method::Input input) {
  for (const method::Problem& p : problems)
    if (p.input == input)
      return p.reason == method::Reason::kOutOfRange ? ConditionMark::kNotANumber
                                                     : ConditionMark::kOutOfRange;
  return ConditionMark::kUsed;
}

}  // namespace

PageConditions ReadConditions(OutletKind outlet, std::string_view outletKPa,
                              std::string_view ambientKPa, std::string_view separator) {
  PageConditions read;
  const std::optional<long double> ambient = numtext::Parse(ambientKPa, separator);
  const std::optional<long double> given = numtext::Parse(outletKPa, separator);
  // A method under these conditions, as the model checks and stores them.
  method::Method m;
  method::Conditions& c = m.conditions;
  c.outlet = outlet == OutletKind::kAtmosphere ? method::Outlet::kAtmosphere
             : outlet == OutletKind::kVacuum   ? method::Outlet::kVacuum
                                               : method::Outlet::kGiven;
  c.ambient = {ambient.value_or(calc::kNaN), calc::kKiloPascals};
  c.outletPressure = {given.value_or(calc::kNaN), calc::kKiloPascals};
  const std::vector<method::Problem> problems = method::Check(m);
  read.ambient = ambient ? MarkOf(problems, method::Input::kAmbient) : ConditionMark::kNotANumber;
  if (outlet == OutletKind::kGiven)
    read.outlet = given ? MarkOf(problems, method::Input::kOutlet) : ConditionMark::kNotANumber;
  read.conditions = method::Stored(c);
  // An unused text leaves its pressure unknown, and an outlet at the
  // atmosphere with it.
  if (read.ambient != ConditionMark::kUsed) {
    read.conditions.ambientPressure = calc::kNaN;
    if (outlet == OutletKind::kAtmosphere) read.conditions.outletPressure = calc::kNaN;
  }
  if (read.outlet != ConditionMark::kUsed) read.conditions.outletPressure = calc::kNaN;
  return read;
}

std::string OutletText(const PageConditions& conditions, std::string_view separator) {
  const long double pa = conditions.conditions.outletPressure;
  if (std::isnan(pa)) return {};
  return numtext::FormatGeneral(pa / calc::kKiloPascals.factor, separator);
}

FlowReference FlowReferenceText(const calc::Conditions& conditions, std::string_view separator) {
  return {
      numtext::FormatGeneral(conditions.referenceTemperature, separator),
      numtext::FormatGeneral(conditions.referencePressure / calc::kKiloPascals.factor, separator)};
}

std::optional<double> ReadNumber(std::string_view text, std::string_view separator) {
  const std::optional<long double> value = numtext::Parse(text, separator);
  if (!value) return std::nullopt;
  const std::optional<double> stored = calc::Store(*value, calc::kAsTyped);
  if (!stored || !std::isfinite(*stored)) return std::nullopt;
  return stored;
}

bool BeyondRange(std::string_view text, std::string_view separator) {
  return numtext::Parse(text, separator).has_value() && !ReadNumber(text, separator);
}

std::string LinkNumber(std::string_view text, std::string_view separator) {
  const std::optional<double> value = ReadNumber(text, separator);
  const std::optional<std::string> stored =
      value ? calc::StoredText(*value, calc::kAsTyped) : std::nullopt;
  return stored ? *stored : std::string(text);
}

std::string LinkText(const Session& session, Field edit) {
  const std::string shown = session.view().EditText(edit);
  if (session.calculator().IsUnused(edit)) return shown;
  const double value = session.calculator().state().*calc::MemberOf(edit);
  for (const auto& [field, reading] : kReadings) {
    if (field == edit) return calc::StoredText(value, reading).value_or(shown);
  }
  return shown;
}

std::string LinkPressure(const Session& session, std::string_view separator) {
  const std::string shown = session.view().EditText(Field::kPres);
  const calc::State& s = session.calculator().state();
  const calc::PressureUnitRow* selected = calc::PressureUnitOf(s.FUnit);
  if (session.calculator().IsUnused(Field::kPres) || !selected || !std::isfinite(s.FPres))
    return shown;

  const std::optional<long double> read = numtext::Parse(shown, separator);
  const std::optional<double> stored = read ? calc::Store(*read, selected->reading) : std::nullopt;
  if (stored && calc::SameBits(*stored, s.FPres))
    return calc::StoredText(s.FPres, selected->reading).value_or(shown);

  std::optional<std::string> shortest;
  for (const calc::PressureUnitRow& unit : calc::PressureUnits()) {
    // Only a unit of the window's buttons can be typed into the field.
    if (!unit.button || unit.button == selected->button) continue;
    const std::optional<std::string> text = calc::StoredText(s.FPres, unit.reading);
    if (text && (!shortest || text->size() + unit.name.size() < shortest->size()))
      shortest = *text + std::string(unit.name);
  }
  return shortest.value_or(shown);
}

}  // namespace web
