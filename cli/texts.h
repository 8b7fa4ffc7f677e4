#pragma once

// The pieces of text that the table's header and the translation share:
// numbers as given, the column, the outlet.

#include <string>

#include "method.h"

namespace tcalc::text {

// A number in up to 15 significant digits, with "." whatever the locale.
std::string General(long double value);

// Pa as kPa, as csv and json give every pressure.
double KPa(double pa);

// A pressure given in Pa, in kPa to 6 significant digits, as the header
// shows the conditions ("84.116" for 12.2 psi).
std::string Pressure(double pa);

// The column; a length or diameter solved for in 6 digits.
std::string ColumnText(const method::Column& column);

// The outlet as the user named it, with its pressure.
std::string OutletText(const method::Conditions& conditions);

}  // namespace tcalc::text
