#include "session.h"

#include <cmath>
#include <utility>

#include "fpfault.h"
#include "numtext.h"

namespace web {

using calc::Field;

namespace {

constexpr long double kPaPerKPa = 1000.0L;

// Enters a stored value into `calculator`; one it does not take (unknown, say)
// leaves the fields as the calculator leaves them, as a typed one would.
void EnterValue(calc::TCalculator& calculator, Field field, long double value) {
  try {
    calculator.Enter(field, value);
  } catch (const calc::InputError&) {
  } catch (const fpfault::FloatFault&) {
  }
}

// The text of a value that the oven program keeps: the stored value in the
// field's display format (its edit keeps the text it had).
std::string KeptText(const calc::State& s, Field kept, const std::string& separator) {
  const std::optional<calc::Format> format = calc::DisplayFormat(kept, s.FUnit);
  double value = kept == Field::kFlow ? s.FFlow : kept == Field::kVel ? s.FVel : s.FPres;
  if (!format || std::isnan(value)) return std::string();
  long double shown = value;
  if (kept == Field::kPres) shown = calc::PressureInUnit(value, s.FUnit).value_or(value);
  return numtext::FormatFixed(shown, format->precision, format->decimals, separator);
}

}  // namespace

std::optional<calc::Conditions> ConditionsOf(const Outlet& outlet) {
  if (!std::isfinite(outlet.outletKPa) || !std::isfinite(outlet.ambientKPa) ||
      !(outlet.outletKPa >= 0) || !(outlet.ambientKPa > 0)) {
    return std::nullopt;
  }
  calc::Conditions conditions;
  conditions.outletPressure = outlet.outletKPa * kPaPerKPa;
  conditions.ambientPressure = outlet.ambientKPa * kPaPerKPa;
  return conditions;
}

Session::Session(const calc::Conditions& conditions, std::string separator)
    : conditions_(conditions),
      separator_(std::move(separator)),
      calc_(
          view_, [this] { return std::optional<std::string>(separator_); }, conditions_) {
  view_.SetNotify([this](Field source) { calc_.Change(source); });
  calc_.FormCreate();
  view_.Show();
}

void Session::Type(Field edit, const std::string& text) {
  switch (edit) {
    case Field::kPres:
    case Field::kFlow:
    case Field::kVel:
      basis_ = edit;
      break;
    case Field::kLen:
    case Field::kDmr:
    case Field::kTemp:
      basis_ = Field::kPres;
      break;
    default:
      break;
  }
  if (edit == Field::kSplt || edit == Field::kRate) {
    splitBasis_ = edit;
  } else if (splitBasis_ == Field::kSplt && edit != Field::kTime) {
    splitBasis_ = Field::kRate;
  }
  view_.UserType(edit, text);
}

void Session::PickGas(int index) {
  basis_ = Field::kPres;
  if (splitBasis_ == Field::kSplt) splitBasis_ = Field::kRate;
  view_.UserPickGas(index);
}

void Session::ClickUnit(int index) {
  view_.UserClickUnit(index);
}

std::vector<OvenRow> Session::Oven(double fromC, double toC, double stepC, Field kept,
                                   int maxRows) const {
  std::vector<OvenRow> rows;
  if (!std::isfinite(fromC) || !std::isfinite(toC) || !std::isfinite(stepC) || stepC == 0 ||
      (toC - fromC) / stepC < 0) {
    return rows;
  }

  // A session of its own with this one's column and gas, the kept quantity
  // entered as the value this one stores (not its rounded text), and the
  // pressure shown in this one's unit.
  Session oven(conditions_, separator_);
  for (const Field column : {Field::kLen, Field::kDmr}) oven.Type(column, view_.EditText(column));
  oven.PickGas(view_.GasIndex());
  const calc::State& s = calc_.state();
  if (kept == Field::kPres) {
    if (const auto kPa = calc::PressureInUnit(s.FPres, calc::PressureUnit::kKPa)) {
      EnterValue(oven.calc_, Field::kPres, *kPa);
    }
  }
  oven.ClickUnit(view_.SelectedUnit());

  const double span = (toC - fromC) / stepC;
  for (int i = 0; i < maxRows && i <= span + 1e-9; ++i) {
    const std::string temp = numtext::FormatGeneral(fromC + i * stepC, separator_);
    oven.Type(Field::kTemp, temp);
    if (kept == Field::kFlow) EnterValue(oven.calc_, Field::kFlow, s.FFlow);
    if (kept == Field::kVel) EnterValue(oven.calc_, Field::kVel, s.FVel);
    OvenRow row{temp, oven.view_.EditText(Field::kPres), oven.view_.EditText(Field::kFlow),
                oven.view_.EditText(Field::kVel), oven.view_.EditText(Field::kTime)};
    const std::string keptText = KeptText(oven.calc_.state(), kept, separator_);
    (kept == Field::kFlow ? row.flow : kept == Field::kVel ? row.vel : row.pres) = keptText;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace web
