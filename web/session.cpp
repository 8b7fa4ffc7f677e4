#include "session.h"

#include <cmath>
#include <utility>

#include "numtext.h"
#include "solver.h"
#include "units.h"

namespace web {

using calc::Field;

namespace {

calc::SetQuantity SetQuantityOf(Field field) {
  switch (field) {
    case Field::kFlow:
      return calc::SetQuantity::kFlow;
    case Field::kVel:
      return calc::SetQuantity::kVelocity;
    default:
      return calc::SetQuantity::kPressure;
  }
}

}  // namespace

// A computed value as the window writes it into `field`: the field's display
// format (the pressure's in `unit`); empty when unknown.
std::string Session::Text(Field field, double value, calc::PressureUnit unit) const {
  const std::optional<calc::Format> format = calc::DisplayFormat(field, unit);
  if (!format || std::isnan(value)) return std::string();
  long double shown = value;
  if (field == Field::kPres) {
    const std::optional<long double> inUnit = calc::PressureInUnit(value, unit);
    if (!inUnit) return std::string();
    shown = *inUnit;
  }
  return numtext::FormatFixed(shown, format->precision, format->decimals, separator_);
}

Session::Session(const calc::Conditions& conditions, std::string separator,
                 calc::ViscosityModel viscosity)
    : separator_(std::move(separator)),
      window_([this] { return std::optional<std::string>(separator_); }, conditions, viscosity) {}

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

calc::Problem Session::ProblemNow() const {
  return calc_.ProblemOf(SetQuantityOf(basis_));
}

std::string Session::Viscosity() const {
  const double eta = calc::Solve(ProblemNow()).viscosity;
  if (std::isnan(eta)) return {};
  return numtext::FormatFixed(static_cast<long double>(eta) * 1E6L, 6, 3, separator_);
}

std::vector<OvenRow> Session::Oven(double fromC, double toC, double stepC, Field kept,
                                   int maxRows) const {
  std::vector<OvenRow> rows;
  if (!std::isfinite(fromC) || !std::isfinite(toC) || !std::isfinite(stepC) || stepC == 0 ||
      (toC - fromC) / stepC < 0) {
    return rows;
  }

  // As tessaron-calc runs a program: the quantity the fields rest on is met at
  // the first temperature, and the kept one is then held at each later one.
  const calc::State& s = calc_.state();
  calc::Problem problem = ProblemNow();

  const double span = (toC - fromC) / stepC;
  for (int i = 0; i < maxRows && i <= span + 1e-9; ++i) {
    // Each temperature as if typed: its text, read and stored as the field's.
    const std::string temp = numtext::FormatGeneral(fromC + i * stepC, separator_);
    const std::optional<long double> typed = numtext::Parse(temp, separator_);
    problem.temperature =
        typed ? calc::Store(*typed, calc::kCelsius).value_or(calc::kNaN) : calc::kNaN;
    const calc::Results r = calc::Solve(problem, calc::Extent::kShown);
    if (i == 0) {
      problem.set = SetQuantityOf(kept);
      problem.setValue = kept == Field::kFlow  ? r.flow
                         : kept == Field::kVel ? r.velocity
                                               : r.pressure;
    }
    rows.push_back({temp, Text(Field::kPres, r.pressure, s.FUnit),
                    Text(Field::kFlow, r.flow, s.FUnit), Text(Field::kVel, r.velocity, s.FUnit),
                    Text(Field::kTime, r.holdUpTime, s.FUnit)});
  }
  return rows;
}

}  // namespace web
