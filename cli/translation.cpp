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
#include "translationtext.h"

namespace tcalc {

namespace {

using method::Shown;
using text::General;
using text::KPa;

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

std::string TranslationTable(const TranslateRequest& request, const method::Translation& t,
                             const SideBySide* predicted) {
  const words::Language english = words::Language::kEnglish;
  const words::TranslationLines sides =
      words::TranslationLinesOf(t, request.unit, english, ".", words::Face::kCommandLine);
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
  std::string out = words::TranslationCaption(t, english, ".") + "\n\n";
  out += line("", "Original", "Translated");
  for (std::size_t i = 0; i < original.size(); ++i)
    out += line(titles[i], original[i], translated[i]);
  // Appended piece by piece: GCC 12 warns (-Wrestrict, wrongly) at
  // "literal" + std::string once inlined into a Release build.
  out.append("\n").append(words::SpeedGainLine(request.change, t, english, ".")).append("\n");
  const std::vector<words::RetentionTimeTexts> times =
      words::RetentionTimesOf(request.change, t, ".");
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
