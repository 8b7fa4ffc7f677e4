// The output of tessaron-calc translate: both methods side by side, or json.

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "json.h"
#include "layout.h"
#include "methodtable.h"
#include "names.h"
#include "numtext.h"
#include "output.h"
#include "prediction.h"
#include "texts.h"

namespace tcalc {

namespace {

using method::Shown;
using text::General;
using text::KPa;

// How a method holds its flow, in words.
std::string ControlText(const method::Control& c) {
  if (c.pressureProgram) return "pressure program";
  return "constant " + std::string(QuantityName(c.kept));
}

std::string ProgramText(const method::Control& c) {
  if (!c.pressureProgram) return {};
  return method::PressureProgramText(*c.pressureProgram, method::kPressureProgramDigits) +
         " kPa gauge";
}

json::Value ControlJson(const method::Control& c) {
  if (!c.pressureProgram) return json::Value(QuantityName(c.kept));
  return json::Value("pressure_program");
}

json::Value PressureProgramJson(const method::Control& c) {
  if (!c.pressureProgram) return json::Value();
  json::Array steps;
  const method::PressureProgram& p = *c.pressureProgram;
  for (std::size_t i = 0; i < p.size(); ++i)
    steps.push_back(json::Object{
        {"rate_kpa_min", i == 0 ? json::Value() : json::Value(static_cast<double>(p[i].rate))},
        {"pressure_kpa", static_cast<double>(p[i].pressure)},
        {"hold_min", static_cast<double>(p[i].hold)}});
  return steps;
}

json::Value MethodJson(const method::MethodAt& m, const method::Control& control) {
  json::Array oven;
  for (std::size_t i = 0; i < m.oven.size(); ++i)
    oven.push_back(json::Object{
        {"rate_c_min", i == 0 ? json::Value() : json::Value(static_cast<double>(m.oven[i].rate))},
        {"temperature_c", static_cast<double>(m.oven[i].temperature)},
        {"hold_min", static_cast<double>(m.oven[i].hold)}});
  return json::Object{
      {"length_m", static_cast<double>(m.column.length)},
      {"diameter_mm", static_cast<double>(m.column.diameter)},
      {"film_um", static_cast<double>(m.column.film)},
      {"phase_ratio", json::Known(m.phaseRatio)},
      {"gas", GasOptionName(m.column.gas)},
      {"outlet_pressure_kpa",
       KPa(static_cast<double>(method::Stored(m.conditions).outletPressure))},
      {"inlet_pressure_kpa", json::Known(KPa(m.values.pressure))},
      {"column_flow_ml_min", json::Known(m.values.flow)},
      {"velocity_cm_s", json::Known(m.values.velocity)},
      {"hold_up_time_min", json::Known(m.values.holdUpTime)},
      {"oven", std::move(oven)},
      {"run_time_min", static_cast<double>(m.runTime)},
      {"control", ControlJson(control)},
      {"pressure_program", PressureProgramJson(control)},
  };
}

std::string TranslationJson(const TranslateRequest& request, const method::Translation& t,
                            const SideBySide* predicted) {
  json::Array times;
  for (std::size_t i = 0; i < t.retentionTimes.size(); ++i)
    times.push_back(
        json::Object{{"original", static_cast<double>(request.change.retentionTimes[i])},
                     {"translated", static_cast<double>(t.retentionTimes[i])}});
  std::string text =
      "{\"original\": " + json::Write(MethodJson(t.original, t.originalControl)) +
      ",\n \"translated\": " + json::Write(MethodJson(t.translated, t.translatedControl)) +
      ",\n \"speed_gain\": " + json::Write(static_cast<double>(t.speedGain)) +
      ",\n \"speed_gain_first\": " + json::Write(static_cast<double>(t.gain.first)) +
      ",\n \"speed_gain_last\": " + json::Write(static_cast<double>(t.gain.last)) +
      ",\n \"speed_gain_largest_deviation\": " + json::Write(static_cast<double>(t.gain.largest)) +
      ",\n \"retention_times_min\": " + json::Write(std::move(times));
  if (predicted != nullptr) text += ",\n \"predicted\": " + json::Write(SideBySideJson(*predicted));
  return text + "}\n";
}

// The line on the speed gain: that it stays the same all along, or what it
// is at the first and the last temperature.
std::string GainLine(const TranslateRequest& request, const method::Translation& t) {
  const auto gain = [](long double g) { return method::Text(Shown::kSpeedGain, g, "."); };
  std::string line = "Speed gain: " + gain(t.speedGain);
  if (request.change.keep) {
    const auto& oven = t.original.oven;
    return line + " at " + General(oven.front().temperature) + " °C, " + gain(t.gain.last) +
           " at " + General(oven.back().temperature) + " °C\n";
  }
  if (t.translatedControl.pressureProgram)
    return line + ", the same all along within " + method::Significant(t.gain.largest * 100, 2) +
           " % (the new method's pressure program)\n";
  if (t.originalControl.kept == method::Quantity::kVelocity)
    return line + ", the same all along (a constant velocity in both)\n";
  return line + "\n";
}

std::string TranslationTable(const TranslateRequest& request, const method::Translation& t,
                             const SideBySide* predicted) {
  const TranslationLines sides = TranslationLinesOf(request, t);
  const std::vector<std::string>& titles = sides.titles;
  const std::vector<std::string>& original = sides.original;
  const std::vector<std::string>& translated = sides.translated;
  std::size_t titleWidth = 0, originalWidth = layout::Width("Original");
  for (std::size_t i = 0; i < original.size(); ++i) {
    titleWidth = std::max(titleWidth, layout::Width(titles[i]));
    originalWidth = std::max(originalWidth, layout::Width(original[i]));
  }
  const auto line = [&](std::string_view title, const std::string& a, const std::string& b) {
    std::string text = std::string(title) +
                       std::string(titleWidth + 2 - layout::Width(title), ' ') + a +
                       std::string(originalWidth + 2 - layout::Width(a), ' ') + b;
    text.erase(text.find_last_not_of(' ') + 1);
    return text + "\n";
  };
  std::string out = "At the first temperature of the program, " +
                    General(t.original.oven.front().temperature) + " °C:\n\n";
  out += line("", "Original", "Translated");
  for (std::size_t i = 0; i < original.size(); ++i)
    out += line(titles[i], original[i], translated[i]);
  // Appended piece by piece: GCC 12 warns (-Wrestrict, wrongly) at
  // "literal" + std::string once inlined into a Release build.
  out.append("\n").append(GainLine(request, t));
  const std::vector<RetentionTimeTexts> times = RetentionTimesOf(request, t);
  if (!times.empty()) {
    out += "Retention times (min):";
    for (std::size_t i = 0; i < times.size(); ++i)
      out += std::string(i == 0 ? " " : ", ") + times[i].original + " -> " + times[i].translated;
    out += "\n";
  }
  if (predicted != nullptr) out += SideBySideTable(*predicted, t.speedGain);
  return out;
}

}  // namespace

TranslationLines TranslationLinesOf(const TranslateRequest& request, const method::Translation& t) {
  const calc::PressureUnit unit = request.unit;
  const std::string unitName(calc::PressureUnitOf(unit)->name);
  const auto shown = [](Shown what, long double value) { return method::Text(what, value, "."); };
  const bool programs = t.originalControl.pressureProgram || t.translatedControl.pressureProgram;
  const auto lines = [&](const method::MethodAt& m, const method::Control& control) {
    std::vector<std::string> texts{
        text::ColumnText(m.column),
        shown(Shown::kPhaseRatio, m.phaseRatio),
        std::string(GasOptionName(m.column.gas)),
        text::OutletText(m.conditions),
        method::Text(Shown::kPressure, m.values.pressure, ".", unit) + " " + unitName + " gauge",
        shown(Shown::kFlow, m.values.flow) + " ml/min",
        shown(Shown::kVelocity, m.values.velocity) + " cm/s",
        shown(Shown::kHoldUpTime, m.values.holdUpTime) + " min",
        method::OvenText(m.oven, 4),
        shown(Shown::kTime, m.runTime) + " min",
        ControlText(control),
    };
    if (programs) texts.push_back(ProgramText(control));
    return texts;
  };
  TranslationLines sides{{"Column", "Phase ratio", "Gas", "Outlet", "Inlet pressure", "Column flow",
                          "Velocity", "Hold-up time", "Oven program", "Run time", "Control"},
                         lines(t.original, t.originalControl),
                         lines(t.translated, t.translatedControl)};
  if (programs) sides.titles.push_back("Pressure program");
  return sides;
}

std::vector<RetentionTimeTexts> RetentionTimesOf(const TranslateRequest& request,
                                                 const method::Translation& t,
                                                 std::string_view separator) {
  std::vector<RetentionTimeTexts> times;
  for (std::size_t i = 0; i < t.retentionTimes.size(); ++i)
    times.push_back({numtext::FormatGeneral(request.change.retentionTimes[i], separator),
                     method::Text(Shown::kTime, t.retentionTimes[i], separator)});
  return times;
}

std::string SpeedGainLine(const TranslateRequest& request, const method::Translation& t) {
  return GainLine(request, t);
}

std::string FormatTranslation(const TranslateRequest& request,
                              const method::Translation& translation, const SideBySide* predicted) {
  return request.format == OutputFormat::kJson ? TranslationJson(request, translation, predicted)
                                               : TranslationTable(request, translation, predicted);
}

std::string TranslationWarnings(const TranslateRequest& request, const method::Translation& t) {
  std::string text;
  for (const answer::Note& note : answer::TranslationNotes(request.original, request.change, t))
    text += NoteLine(note);
  return text;
}

}  // namespace tcalc
