#include "shown.h"

#include <cmath>

#include "calculator.h"
#include "numtext.h"

namespace tcalc::shown {

namespace {

std::string Shown(long double value, calc::Field field,
                  calc::PressureUnit unit = calc::PressureUnit::kKPa) {
  if (std::isnan(value)) return "";
  const calc::Format f = *calc::DisplayFormat(field, unit);
  return numtext::FormatFixed(value, f.precision, f.decimals, ".");
}

}  // namespace

double KPa(double pa) {
  return static_cast<double>(pa / calc::kKiloPascals.factor);
}

std::string Pressure(double pa, const Unit& unit) {
  return Shown(pa / unit.defined->reading.factor, calc::Field::kPres, unit.row->unit);
}

std::string Flow(double v) {
  return Shown(v, calc::Field::kFlow);
}
std::string Velocity(double v) {
  return Shown(v, calc::Field::kVel);
}
std::string Time(double v) {
  return Shown(v, calc::Field::kTime);
}
std::string SplitFlow(double v) {
  return Shown(v, calc::Field::kSplt);
}
std::string SplitRatio(double v) {
  return Shown(v, calc::Field::kRate);
}

}  // namespace tcalc::shown
