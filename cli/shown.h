#pragma once

// Computed values as tessaron-calc prints them: in the window's display
// digits in the table, the pressure in the unit of --unit. Empty for an
// unknown value.

#include <string>

#include "options.h"

namespace tcalc::shown {

// Pa as kPa, as csv and json give every pressure.
double KPa(double pa);

std::string Pressure(double pa, const Unit& unit);
std::string Flow(double mlPerMin);
std::string Velocity(double cmPerS);
std::string Time(double min);
std::string SplitFlow(double mlPerMin);
std::string SplitRatio(double ratio);

}  // namespace tcalc::shown
