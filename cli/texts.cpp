#include "texts.h"

#include "numtext.h"
#include "program.h"
#include "units.h"

namespace tcalc::text {

std::string General(long double value) {
  return numtext::FormatGeneral(value, ".");
}

double KPa(double pa) {
  return static_cast<double>(pa / calc::kKiloPascals.factor);
}

std::string Pressure(double pa) {
  return method::Significant(pa / calc::kKiloPascals.factor, 6);
}

std::string ColumnText(const method::Column& c) {
  std::string text =
      method::Significant(c.length, 6) + " m x " + method::Significant(c.diameter, 6) + " mm";
  if (method::Film(c) > 0) text += " x " + General(c.film) + " um";
  return text;
}

std::string OutletText(const method::Conditions& c) {
  const std::string kpa =
      Pressure(static_cast<double>(method::Stored(c).outletPressure)) + " kPa absolute";
  switch (c.outlet) {
    case method::Outlet::kVacuum:
      return "vacuum (" + kpa + ")";
    case method::Outlet::kAtmosphere:
      return "atmosphere (" + kpa + ")";
    case method::Outlet::kGiven:
      break;
  }
  return kpa;
}

}  // namespace tcalc::text
