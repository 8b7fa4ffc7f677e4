#include "plateheight.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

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

// One value of a point: its table column, the unit it is shown in (from
// the model's SI unit) and its keys at the set point and at each optimum.
struct PointValue {
  const char* title;
  const char* unit;  // after the pressure unit's name for a pressure
  Shown shown;
  calc::Scale scale;  // of json and csv; a pressure's text is converted by its unit
  double (*value)(const efficiency::Point&);
  std::array<const char*, 3> keys;  // by Where
};

constexpr PointValue kPointValues[] = {
    {"Velocity",
     "cm/s",
     Shown::kVelocity,
     calc::kAsTyped,
     [](const efficiency::Point& p) { return p.velocity; },
     {"velocity_cm_s", "optimum_velocity_cm_s", "speed_optimum_velocity_cm_s"}},
    {"Column flow",
     "ml/min",
     Shown::kFlow,
     calc::kAsTyped,
     [](const efficiency::Point& p) { return p.flow; },
     {"column_flow_ml_min", "optimum_flow_ml_min", "speed_optimum_flow_ml_min"}},
    {"Inlet pressure",
     " gauge",
     Shown::kPressure,
     calc::kKiloPascals,
     [](const efficiency::Point& p) { return p.pressure; },
     {"inlet_pressure_kpa", "optimum_inlet_pressure_kpa", "speed_optimum_inlet_pressure_kpa"}},
    {"Plate height",
     "mm",
     Shown::kPlateHeight,
     calc::kMillimetres,
     [](const efficiency::Point& p) { return p.plateHeight; },
     {"plate_height_mm", "min_plate_height_mm", "speed_optimum_plate_height_mm"}},
    {"Plates",
     "N",
     Shown::kPlates,
     calc::kAsTyped,
     [](const efficiency::Point& p) { return p.plates; },
     {"plates", "max_plates", "speed_optimum_plates"}},
    {"Time per plate",
     "ms",
     Shown::kTimePerPlate,
     calc::kMilliseconds,
     [](const efficiency::Point& p) { return p.timePerPlate; },
     {"time_per_plate_ms", "optimum_time_per_plate_ms", "speed_optimum_time_per_plate_ms"}},
    {"f1",
     "",
     Shown::kF1,
     calc::kAsTyped,
     [](const efficiency::Point& p) { return p.f1; },
     {"f1", "optimum_f1", "speed_optimum_f1"}},
};

// The value as json and csv give it, in the unit of its key.
double Scaled(const PointValue& v, const efficiency::Point& p) {
  return static_cast<double>(calc::InUnit(v.value(p), v.scale));
}

// The value as the table shows it, with the decimal separator `sep`.
std::string Cell(const PointValue& v, const efficiency::Point& p, calc::PressureUnit unit,
                 std::string_view sep) {
  if (v.shown == Shown::kPressure) return method::Text(v.shown, v.value(p), sep, unit);
  return method::Text(v.shown, calc::InUnit(v.value(p), v.scale), sep);
}

// The columns of the points, `labels` first (flush left) when there are any.
std::vector<method::TableColumn> PointColumns(const std::vector<efficiency::Point>& points,
                                              calc::PressureUnit unit,
                                              const std::vector<std::string>& labels,
                                              std::string_view sep) {
  std::vector<method::TableColumn> columns;
  if (!labels.empty()) columns.push_back({"", "", labels, true});
  const std::string unitName(calc::PressureUnitOf(unit)->name);
  for (const PointValue& v : kPointValues) {
    method::TableColumn column{
        v.title, v.shown == Shown::kPressure ? unitName + v.unit : v.unit, {}};
    for (const efficiency::Point& p : points) column.cells.push_back(Cell(v, p, unit, sep));
    columns.push_back(std::move(column));
  }
  return columns;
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
      {"solute", f ? json::Value(FormulaText(*f)) : json::Value()},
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
    const efficiency::Point& p = optimum != nullptr ? optimum->point : e.setPoint;
    for (const PointValue& v : kPointValues)
      record.emplace_back(v.keys[where], json::Known(Scaled(v, p)));
  }
  return record;
}

json::Object CurveRecord(const Context& c, const efficiency::Point& p) {
  json::Object record = Common(c);
  for (const PointValue& v : kPointValues)
    record.emplace_back(v.keys[kSetPoint], json::Known(Scaled(v, p)));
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
  const EfficiencyRequest& r = c.request;
  const method::Method& m = r.method;
  const method::Solute& s = r.solute;
  std::string out = "Column:    " + text::ColumnText(m.column) + ", " +
                    std::string(GasOptionName(m.column.gas)) + ", " +
                    ViscosityText(m.viscosity, m.column.gas) + "\n";
  if (method::Film(m.column) > 0)
    out += "Phase ratio: " + method::Text(Shown::kPhaseRatio, method::PhaseRatio(m.column), ".") +
           "\n";
  out += "Outlet:    " + text::OutletText(m.conditions) + ", ambient " +
         text::Pressure(c.stored.ambientPressure) + " kPa\n";
  out += "Flows at:  " + method::Significant(c.stored.referenceTemperature, 6) + " K, " +
         text::Pressure(c.stored.referencePressure) + " kPa\n";
  out += "Temperature: " + General(c.celsius) + " \xC2\xB0" + "C\n";
  out += "Solute:    " + SoluteText(s) + "\n";
  out +=
      "D1:        " + method::Text(Shown::kDiffusion, c.efficiency.diffusion, ".") +
      kSquareCentimetresPerSecond + " at 1 atm" +
      (std::holds_alternative<method::Formula>(s.diffusion) ? " (Fuller, Schettler & Giddings 1966)"
                                                            : " (given)") +
      "\n";
  out += "D_s:       " + General(s.phaseDiffusion) + kSquareCentimetresPerSecond +
         (r.assumedPhaseDiffusion ? " (assumed)" : "") + "\n";
  return out;
}

// What the table says of an optimum it cannot show.
std::string Unshown(const char* name, efficiency::Found found) {
  switch (found) {
    case efficiency::Found::kBeyondLimit:
      return std::string("The ") + name + " optimum lies beyond an inlet pressure of " +
             SearchLimit() + ".\n";
    case efficiency::Found::kNone:
      return std::string("The ") + name + " optimum cannot be computed.\n";
    case efficiency::Found::kInside:
      break;
  }
  return {};
}

EfficiencyTable TableOf(const Context& c, std::string_view sep) {
  const method::Efficiency& e = c.efficiency;
  const std::vector<efficiency::Point> points{e.setPoint, e.efficiency.point, e.speed.point};
  return {Header(c),
          PointColumns(points, c.request.unit, {"Set point", "Efficiency optimum", "Speed optimum"},
                       sep),
          Unshown("efficiency", e.efficiency.found) + Unshown("speed", e.speed.found)};
}

std::string SummaryTable(const Context& c) {
  const EfficiencyTable table = TableOf(c, ".");
  return table.header + "\n" + layout::Columns(table.columns, 3) + table.unshown;
}

std::string Json(const std::vector<json::Object>& records) {
  std::string out = "[\n";
  for (std::size_t i = 0; i < records.size(); ++i)
    out += (i == 0 ? "  " : ",\n  ") + json::Write(records[i]);
  return out + (records.empty() ? "]\n" : "\n]\n");
}

}  // namespace

EfficiencyTable EfficiencyTableOf(const EfficiencyRequest& r, std::string_view separator) {
  const method::Efficiency e = method::EfficiencyOf(r.method, r.solute);
  return TableOf(ContextOf(r, e), separator);
}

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
    return Header(c) + "\n" + layout::Columns(PointColumns(points, r.unit, {}, "."), points.size());
  std::vector<json::Object> records;
  for (const efficiency::Point& p : points) records.push_back(CurveRecord(c, p));
  return r.format == OutputFormat::kCsv ? Csv(records) : Json(records);
}

}  // namespace tcalc
