#pragma once

// The texts that name a method's parts in a table or a header line, in a
// face's language and with its decimal separator: the column, the outlet,
// the viscosity model, how the flow is held. The command line asks for
// English with "."; the page for its own language and separator.

#include <string>
#include <string_view>

#include "method.h"
#include "words.h"

namespace words {

// A pressure given in Pa, in kPa to 6 significant digits ("84.116").
std::string KiloPascals(double pa, std::string_view separator);

// "gauge" or "Überdruck", "absolute" or "absolut": after a pressure's unit.
std::string Gauge(Language language);
std::string Absolute(Language language);

// A pressure given in Pa gauge, in kPa: "1000 kPa gauge", "1000 kPa Überdruck".
std::string GaugePressure(double pa, Language language, std::string_view separator);

// The column: "30 m x 0.25 mm x 0.25 um"; a length or diameter solved for
// in 6 digits. The command line writes the film's unit "um", the page "µm".
std::string ColumnText(const method::Column& column, std::string_view separator, Face face);

// The outlet as the user named it, with its pressure:
// "atmosphere (101.325 kPa absolute)".
std::string OutletText(const method::Conditions& conditions, Language language,
                       std::string_view separator);

// The viscosity model in use for `gas`, as a header names it.
std::string ViscosityText(calc::ViscosityModel model, gasnames::GasCode gas, Language language,
                          Face face);

// How a method holds its flow: "constant pressure", "pressure program".
std::string ControlText(const method::Control& control, Language language);

}  // namespace words
