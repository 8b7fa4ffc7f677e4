#include "plateheight.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "efficiencytext.h"
#include "json.h"
#include "layout.h"
#include "methodtable.h"
#include "output.h"
#include "solute.h"
#include "texts.h"

namespace tcalc {

namespace {

using method::Shown;
using text::General;

const char* FoundName(efficiency::Found found) {
  switch (found) {
    case efficiency::Found::kInside:
      return "inside";
    case efficiency::Found::kBeyondLimit:
      return "beyond_limit";
    case efficiency::Found::kNone:
      break;
  }
  return "none";
}

// --- the values of a point ------------------------------------------------------------

// What the efficiency's set point and optima are at.
enum Where { kSetPoint, kEfficiencyOptimum, kSpeedOptimum };

// The keys of each value of a point (efficiencytext.h) at the set point and
// at each optimum, by Where, in the order of method::kPointValues.
constexpr std::array<const char*, 3> kPointKeys[method::kPointValueCount] = {
    {"velocity_cm_s", "optimum_velocity_cm_s", "speed_optimum_velocity_cm_s"},
    {"column_flow_ml_min", "optimum_flow_ml_min", "speed_optimum_flow_ml_min"},
    {"inlet_pressure_kpa", "optimum_inlet_pressure_kpa", "speed_optimum_inlet_pressure_kpa"},
    {"plate_height_mm", "min_plate_height_mm", "speed_optimum_plate_height_mm"},
    {"plates", "max_plates", "speed_optimum_plates"},
    {"time_per_plate_ms", "optimum_time_per_plate_ms", "speed_optimum_time_per_plate_ms"},
    {"f1", "optimum_f1", "speed_optimum_f1"},
};

// The value as json and csv give it, in the unit of its key.
double Scaled(const method::PointValue& v, const efficiency::Point& p) {
  return static_cast<double>(calc::InUnit(v.value(p), v.scale));
}

// The values of a point under their keys at `where`.
void AddPoint(json::Object& record, const efficiency::Point& p, Where where) {
  for (int i = 0; i < method::kPointValueCount; ++i)
    record.emplace_back(kPointKeys[i][where], json::Known(Scaled(method::kPointValues[i], p)));
}

// --- the output --------------------------------------------------------------------

// What every record and the table's header share.
struct Context {
  const EfficiencyRequest& request;
  const method::Efficiency& efficiency;
  calc::Conditions stored;
  long double celsius;
};

Context ContextOf(const EfficiencyRequest& r, const method::Efficiency& e) {
  return {r, e, method::Stored(r.method.conditions),
          std::get<method::Sweep>(r.method.program).from};
}

// The keys that name the column, the gas and the solute, in their order.
json::Object Common(const Context& c) {
  const method::Method& m = c.request.method;
  const method::Solute& s = c.request.solute;
  const auto* f = std::get_if<method::Formula>(&s.diffusion);
  json::Object record{
      {"temperature_c", static_cast<double>(c.celsius)},
      {"length_m", static_cast<double>(m.column.length)},
      {"diameter_mm", static_cast<double>(m.column.diameter)},
      {"film_um", static_cast<double>(m.column.film)},
      {"gas", GasOptionName(m.column.gas)},
      {"outlet_pressure_kpa", text::KPa(c.stored.outletPressure)},
      {"ambient_pressure_kpa", text::KPa(c.stored.ambientPressure)},
      {"reference_temperature_k", c.stored.referenceTemperature},
      {"reference_pressure_kpa", text::KPa(c.stored.referencePressure)},
      {"viscosity_model", ViscosityModelName(m.viscosity)},
      {"solute", f ? json::Value(method::FormulaText(*f)) : json::Value()},
      {"rings", f ? json::Value(static_cast<double>(f->rings)) : json::Value()},
      {"diffusion_cm2_s", json::Known(c.efficiency.diffusion)},
      {"retention_factor", static_cast<double>(s.retentionFactor)},
      {"phase_diffusion_cm2_s", static_cast<double>(s.phaseDiffusion)},
  };
  return record;
}

json::Object SummaryRecord(const Context& c) {
  json::Object record = Common(c);
  const method::Efficiency& e = c.efficiency;
  const std::pair<Where, const efficiency::Optimum*> optima[] = {
      {kSetPoint, nullptr}, {kEfficiencyOptimum, &e.efficiency}, {kSpeedOptimum, &e.speed}};
  for (const auto& [where, optimum] : optima) {
    if (optimum != nullptr)
      record.emplace_back(where == kEfficiencyOptimum ? "optimum" : "speed_optimum",
                          FoundName(optimum->found));
    AddPoint(record, optimum != nullptr ? optimum->point : e.setPoint, where);
  }
  return record;
}

json::Object CurveRecord(const Context& c, const efficiency::Point& p) {
  json::Object record = Common(c);
  AddPoint(record, p, kSetPoint);
  return record;
}

std::string Csv(const std::vector<json::Object>& records) {
  std::string out;
  for (const json::Object& record : records) {
    if (out.empty()) out += json::CsvHeader(record);
    out += json::CsvLine(record);
  }
  return out;
}

std::string Header(const Context& c) {
  return method::HeaderText(method::EfficiencyHeader(
      c.request.method, c.request.solute, c.efficiency, c.request.assumedPhaseDiffusion,
      words::Language::kEnglish, ".", words::Face::kCommandLine));
}

std::string SummaryTable(const Context& c) {
  const method::EfficiencyTable table = method::EfficiencyTableOf(
      c.request.method, c.request.solute, c.efficiency, c.request.assumedPhaseDiffusion,
      c.request.unit, words::Language::kEnglish, ".", words::Face::kCommandLine);
  std::string out = method::HeaderText(table.header) + "\n" + layout::Columns(table.columns, 3);
  for (const std::string& line : table.unshown) out += line + "\n";
  return out;
}

std::string Json(const std::vector<json::Object>& records) {
  std::string out = "[\n";
  for (std::size_t i = 0; i < records.size(); ++i)
    out += (i == 0 ? "  " : ",\n  ") + json::Write(records[i]);
  return out + (records.empty() ? "]\n" : "\n]\n");
}

}  // namespace

std::string FormatEfficiency(const EfficiencyRequest& r) {
  const method::Efficiency e = method::EfficiencyOf(r.method, r.solute);
  const Context c = ContextOf(r, e);
  if (!r.curve) {
    switch (r.format) {
      case OutputFormat::kCsv:
        return Csv({SummaryRecord(c)});
      case OutputFormat::kJson:
        return json::Write(SummaryRecord(c)) + "\n";
      case OutputFormat::kTable:
        break;
    }
    return SummaryTable(c);
  }
  const auto curve = method::CurveOf(r.method, r.solute, *r.curve);
  if (const auto* fault = std::get_if<efficiency::Fault>(&curve)) {
    if (*fault == efficiency::Fault::kCurveLength)
      throw Wrong(Opt::kCurve, "more than " + General(efficiency::kMaxCurvePoints) + " velocities");
    throw Wrong(Opt::kCurve,
                "must go from FROM, not below zero, up to TO in steps of STEP above zero");
  }
  const auto& points = std::get<std::vector<efficiency::Point>>(curve);
  if (r.format == OutputFormat::kTable)
    return Header(c) + "\n" +
           layout::Columns(method::PointColumns(points, r.unit, {}, ".", words::Language::kEnglish),
                           points.size());
  std::vector<json::Object> records;
  for (const efficiency::Point& p : points) records.push_back(CurveRecord(c, p));
  return r.format == OutputFormat::kCsv ? Csv(records) : Json(records);
}

}  // namespace tcalc
