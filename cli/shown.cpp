#include "units.h"

#include <cmath>

#include "calculator.h"
#include "numtext.h"

namespace tcalc::units {

namespace {

std::string Shown(double value, calc::Field field) {
  if (std::isnan(value)) return "";
  const calc::Format f = *calc::DisplayFormat(field);
  return numtext::FormatFixed(value, f.precision, f.decimals, ".");
}

}  // namespace

double KPaOf(double pa) {
  return std::isnan(pa) ? pa
                        : static_cast<double>(*calc::PressureInUnit(pa, calc::PressureUnit::kKPa));
}

std::string ShownPressure(double pa, const PressureUnitRow& unit) {
  if (std::isnan(pa)) return "";
  calc::PressureUnit u = calc::PressureUnit::kKPa;
  long double value = *calc::PressureInUnit(pa, u);
  if (unit.name == "psi") {
    u = calc::PressureUnit::kPsi;
    value = static_cast<long double>(pa) / unit.paPerUnit;
  } else if (unit.name == "bar") {
    u = calc::PressureUnit::kBar;
    value = *calc::PressureInUnit(pa, u);
  }
  const calc::Format f = *calc::DisplayFormat(calc::Field::kPres, u);
  return numtext::FormatFixed(value, f.precision, f.decimals, ".");
}

std::string ShownFlow(double v) {
  return Shown(v, calc::Field::kFlow);
}
std::string ShownVelocity(double v) {
  return Shown(v, calc::Field::kVel);
}
std::string ShownTime(double v) {
  return Shown(v, calc::Field::kTime);
}
std::string ShownSplitFlow(double v) {
  return Shown(v, calc::Field::kSplt);
}
std::string ShownSplitRatio(double v) {
  return Shown(v, calc::Field::kRate);
}

}  // namespace tcalc::units
