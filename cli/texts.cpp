#include "texts.h"

#include "methodtext.h"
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
  return words::KiloPascals(pa, ".");
}

std::string ColumnText(const method::Column& c) {
  return words::ColumnText(c, ".", words::Face::kCommandLine);
}

std::string OutletText(const method::Conditions& c) {
  return words::OutletText(c, words::Language::kEnglish, ".");
}

}  // namespace tcalc::text
