/*
 * Builds the short texts that name a method's column, outlet, viscosity model and flow control, in
 * English or German and with the caller's decimal separator. Pressures arrive in Pa and are
 * written in kPa through KiloPascals, which the gauge and outlet texts share. Each function picks
 * its wording from the language passed in.
 */
#include "methodtext.h"

#include "numtext.h"
#include "program.h"
#include "units.h"
#include "viscref.h"

namespace words {

namespace {

bool German(Language language) {
  return language == Language::kGerman;
}

}  // namespace

std::string KiloPascals(double pa, std::string_view separator) {
  // Divides by the kPa factor and rounds to 6 significant digits, so 101325 Pa gives "101.325".
  return method::Significant(pa / calc::kKiloPascals.factor, 6, separator);
}

std::string Gauge(Language language) {
  return German(language) ? "Überdruck" : "gauge";
}

std::string Absolute(Language language) {
  return German(language) ? "absolut" : "absolute";
}

std::string GaugePressure(double pa, Language language, std::string_view separator) {
  return KiloPascals(pa, separator) + " kPa " + Gauge(language);
}

std::string ColumnText(const method::Column& c, std::string_view separator, Face face) {
  std::string text = method::Significant(c.length, 6, separator) + " m x " +
                     method::Significant(c.diameter, 6, separator) + " mm";
  // The film is added only when Film reports one above zero. It is written as given rather than to
  // 6 digits, and the command line gets the ASCII "um".
  if (method::Film(c) > 0)
    text += " x " + numtext::FormatGeneral(c.film, separator) +
            (face == Face::kCommandLine ? " um" : " \xC2\xB5m");
  return text;
}

std::string OutletText(const method::Conditions& c, Language language, std::string_view separator) {
  // The pressure is the one method::Stored gives for these conditions, so a named outlet is shown
  // with that value.
  const std::string kpa =
      KiloPascals(static_cast<double>(method::Stored(c).outletPressure), separator) + " kPa " +
      Absolute(language);
  const bool de = German(language);
  switch (c.outlet) {
    case method::Outlet::kVacuum:
      return (de ? "Vakuum (" : "vacuum (") + kpa + ")";
    case method::Outlet::kAtmosphere:
      return (de ? "Atmosphäre (" : "atmosphere (") + kpa + ")";
    case method::Outlet::kGiven:
      break;
  }
  // A given outlet is named by its pressure alone.
  return kpa;
}

std::string ViscosityText(calc::ViscosityModel model, gasnames::GasCode gas, Language language,
                          Face face) {
  const bool de = German(language);
  if (model == calc::ViscosityModel::kReference)
    return (de ? "Referenz-Viskosität (" : "reference viscosity (") +
           std::string(viscref::ReferenceSource(gas)) + ")";
  // The command line always gets this English text, whatever the language.
  if (face == Face::kCommandLine) return "compatible viscosity (the window's fit)";
  return de ? "kompatible Viskosität (Näherung, innerhalb 1 % der Referenz)"
            : "compatible viscosity (a fit within 1 % of the reference)";
}

std::string ControlText(const method::Control& c, Language language) {
  const bool de = German(language);
  // A pressure program takes precedence over the kept quantity.
  if (c.pressureProgram) return de ? "Druckprogramm" : "pressure program";
  switch (c.kept) {
    case method::Quantity::kPressure:
      return de ? "konstanter Druck" : "constant pressure";
    case method::Quantity::kFlow:
      return de ? "konstanter Fluss" : "constant flow";
    case method::Quantity::kVelocity:
      return de ? "konstante Geschwindigkeit" : "constant velocity";
    case method::Quantity::kHoldUpTime:
      break;
  }
  // Reached for the hold-up time, and for any other value of kept.
  return de ? "konstante Totzeit" : "constant hold-up time";
}

}  // namespace words
