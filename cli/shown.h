#pragma once

// Computed values as the table shows them: in the window's display digits,
// the pressure in a unit of the command line. Empty for an unknown value.

#include <string>

#include "options.h"

namespace tcalc::units {

// Pa as kPa, as csv and json give pressures.
double KPaOf(double pa);

std::string ShownPressure(double pa, const PressureUnitRow& unit);
std::string ShownFlow(double mlPerMin);
std::string ShownVelocity(double cmPerS);
std::string ShownTime(double min);
std::string ShownSplitFlow(double mlPerMin);
std::string ShownSplitRatio(double ratio);

}  // namespace tcalc::units
