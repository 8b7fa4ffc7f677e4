// The output of tessaron-calc translate: both methods side by side, or json.

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "json.h"
#include "layout.h"
#include "methodtable.h"
#include "output.h"
#include "texts.h"

namespace tcalc {

namespace {

using method::Shown;
using text::General;
using text::KPa;

json::Value Known(double value) {
  return std::isnan(value) ? json::Value() : json::Value(value);
}

json::Value MethodJson(const method::MethodAt& m) {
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
      {"phase_ratio", Known(m.phaseRatio)},
      {"gas", GasOptionName(m.column.gas)},
      {"outlet_pressure_kpa",
       KPa(static_cast<double>(method::Stored(m.conditions).outletPressure))},
      {"inlet_pressure_kpa", Known(KPa(m.values.pressure))},
      {"column_flow_ml_min", Known(m.values.flow)},
      {"velocity_cm_s", Known(m.values.velocity)},
      {"hold_up_time_min", Known(m.values.holdUpTime)},
      {"oven", std::move(oven)},
      {"run_time_min", static_cast<double>(m.runTime)},
  };
}

std::string TranslationJson(const TranslateRequest& request, const method::Translation& t) {
  json::Array times;
  for (std::size_t i = 0; i < t.retentionTimes.size(); ++i)
    times.push_back(
        json::Object{{"original", static_cast<double>(request.change.retentionTimes[i])},
                     {"translated", static_cast<double>(t.retentionTimes[i])}});
  return "{\"original\": " + json::Write(MethodJson(t.original)) +
         ",\n \"translated\": " + json::Write(MethodJson(t.translated)) +
         ",\n \"speed_gain\": " + json::Write(static_cast<double>(t.speedGain)) +
         ",\n \"retention_times_min\": " + json::Write(std::move(times)) + "}\n";
}

std::string TranslationTable(const TranslateRequest& request, const method::Translation& t) {
  const calc::PressureUnit unit = request.unit;
  const std::string unitName(calc::PressureUnitOf(unit)->name);
  const auto shown = [](Shown what, long double value) { return method::Text(what, value, "."); };
  const auto lines = [&](const method::MethodAt& m) {
    return std::vector<std::string>{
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
    };
  };
  const char* titles[] = {"Column",         "Phase ratio", "Gas",      "Outlet",
                          "Inlet pressure", "Column flow", "Velocity", "Hold-up time",
                          "Oven program",   "Run time"};
  const std::vector<std::string> original = lines(t.original);
  const std::vector<std::string> translated = lines(t.translated);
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
  out += "\nSpeed gain: " + shown(Shown::kSpeedGain, t.speedGain) + "\n";
  if (!t.retentionTimes.empty()) {
    out += "Retention times (min):";
    for (std::size_t i = 0; i < t.retentionTimes.size(); ++i)
      out += std::string(i == 0 ? " " : ", ") + General(request.change.retentionTimes[i]) + " -> " +
             shown(Shown::kTime, t.retentionTimes[i]);
    out += "\n";
  }
  return out;
}

}  // namespace

std::string FormatTranslation(const TranslateRequest& request,
                              const method::Translation& translation) {
  return request.format == OutputFormat::kJson ? TranslationJson(request, translation)
                                               : TranslationTable(request, translation);
}

std::string PhaseRatioNote(const method::Translation& t) {
  if (!t.phaseRatio) return {};
  const method::PhaseRatioChange& change = *t.phaseRatio;
  const auto ratio = [](double beta) { return method::Text(Shown::kPhaseRatio, beta, "."); };
  const std::string lead = "tessaron-calc: note: ";
  const std::string pattern = ", so the elution pattern will change; ";
  const std::string film = "a film of " + General(change.film) + " um keeps it on " +
                           General(t.translated.column.diameter) + " mm\n";
  if (std::isnan(change.before))
    return lead + "the original column has no film, the new one a phase ratio of " +
           ratio(change.after) + pattern + "a column without a film (--to-film 0) keeps it\n";
  if (std::isnan(change.after))
    return lead + "the new column has no film, the original a phase ratio of " +
           ratio(change.before) + pattern + film;
  return lead + "the phase ratio changes from " + ratio(change.before) + " to " +
         ratio(change.after) + pattern + film;
}

}  // namespace tcalc
