#include "output.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json.h"
#include "layout.h"
#include "methodtable.h"
#include "methodtext.h"
#include "texts.h"
#include "viscref.h"
#include "words.h"

namespace tcalc {

namespace {

using text::General;
using text::KPa;

// --- csv and json ---------------------------------------------------------------

// What every row shares: the column as run and the conditions as stored.
struct Common {
  const method::Method& method;
  method::Column column;
  double phaseRatio;
  calc::Conditions stored;
};

// One row under the keys of csv and json, in their order.
json::Object RecordOf(const Common& common, const method::Row& row) {
  const calc::Results& v = row.values;
  const calc::Conditions& c = common.stored;
  const method::Column& column = common.column;
  json::Object record;
  if (row.time) record.emplace_back("time_min", static_cast<double>(*row.time));
  const std::pair<const char*, json::Value> fields[] = {
      {"temperature_c", static_cast<double>(row.temperature)},
      {"length_m", static_cast<double>(column.length)},
      {"diameter_mm", static_cast<double>(column.diameter)},
      {"film_um", static_cast<double>(column.film)},
      {"phase_ratio", json::Known(common.phaseRatio)},
      {"gas", GasOptionName(column.gas)},
      {"inlet_pressure_kpa", json::Known(KPa(v.pressure))},
      {"inlet_pressure_abs_kpa", json::Known(KPa(v.pressureAbsolute))},
      {"outlet_pressure_kpa", KPa(static_cast<double>(c.outletPressure))},
      {"ambient_pressure_kpa", KPa(static_cast<double>(c.ambientPressure))},
      {"column_flow_ml_min", json::Known(v.flow)},
      {"velocity_cm_s", json::Known(v.velocity)},
      {"hold_up_time_min", json::Known(v.holdUpTime)},
      {"outlet_velocity_cm_s", json::Known(v.outletVelocity)},
      {"outlet_flow_ml_min", json::Known(v.outletFlow)},
      {"pressure_ratio", json::Known(v.pressureRatio)},
      {"compression_factor", json::Known(v.compressionFactor)},
      {"split_flow_ml_min", json::Known(v.splitFlow)},
      {"split_ratio", json::Known(v.splitRatio)},
      {"reference_temperature_k", static_cast<double>(c.referenceTemperature)},
      {"reference_pressure_kpa", KPa(static_cast<double>(c.referencePressure))},
      {"viscosity_upa_s", json::Known(v.viscosity * 1E6)},
      {"viscosity_model", ViscosityModelName(common.method.viscosity)},
  };
  for (const auto& [key, value] : fields) record.emplace_back(key, value);
  return record;
}

// The rows as csv: a header, then a line per row, written a line at a time.
void Csv(const Common& common, const std::vector<method::Row>& rows, const Out& out) {
  bool header = true;
  for (const method::Row& row : rows) {
    const json::Object record = RecordOf(common, row);
    out((std::exchange(header, false) ? json::CsvHeader(record) : std::string()) +
        json::CsvLine(record));
  }
}

// The rows as a json array, an object per row, written a row at a time.
void Json(const Common& common, const std::vector<method::Row>& rows, const Out& out) {
  out("[\n");
  const char* before = "  ";
  for (const method::Row& row : rows) {
    out(before + json::Write(RecordOf(common, row)));
    before = ",\n  ";
  }
  out(std::string_view(before) == "  " ? "]\n" : "\n]\n");
}

Common CommonOf(const method::Method& m) {
  // Checked: the column is one.
  const method::Column column = method::SolveColumn(m).value_or(m.column);
  return {m, column, method::PhaseRatio(column), method::Stored(m.conditions)};
}

// --- the table ----------------------------------------------------------------------

// The lines above the table: what was computed, with which values.
std::string Header(const Common& common) {
  const method::Method& m = common.method;
  const method::Column& column = common.column;
  const calc::Conditions& c = common.stored;
  std::string out;
  if (m.solve)
    out += std::string("Solved:    the ") +
           (m.solve->unknown == calc::ColumnSize::kLength ? "length" : "diameter") +
           ", for a hold-up time of " + General(m.solve->holdUpTime) + " min\n";
  out += "Column:    " + text::ColumnText(column) + ", " + std::string(GasOptionName(column.gas)) +
         ", " + ViscosityText(m.viscosity, column.gas) + "\n";
  if (method::Film(column) > 0)
    out +=
        "Phase ratio: " + method::Text(method::Shown::kPhaseRatio, common.phaseRatio, ".") + "\n";
  out += "Outlet:    " + text::OutletText(m.conditions) + ", ambient " +
         text::Pressure(static_cast<double>(c.ambientPressure)) + " kPa\n";
  out += "Flows at:  " + method::Significant(c.referenceTemperature, 6) + " K, " +
         text::Pressure(static_cast<double>(c.referencePressure)) + " kPa\n";
  if (m.pressureProgram)
    out += "Kept:      the pressure program " + method::PressureProgramText(*m.pressureProgram, 6) +
           " (kPa gauge), then its last pressure\n";
  else
    out += "Kept:      " + std::string(QuantityName(method::Kept(m))) + "\n";
  if (const auto* oven = std::get_if<method::OvenProgram>(&m.program))
    out += "Oven:      " + method::OvenText(*oven, 6) + ", run time " + method::RunTimeText(*oven) +
           " min\n";
  return out;
}

std::string Table(const Request& r, const Common& common, const std::vector<method::Row>& rows) {
  const std::vector<method::TableColumn> columns =
      method::Table(r.method, rows, {r.unit, r.wide}, ".");
  return Header(common) + "\n" + layout::Columns(columns, rows.size());
}

}  // namespace

std::string ViscosityText(calc::ViscosityModel model, gasnames::GasCode gas) {
  return words::ViscosityText(model, gas, words::Language::kEnglish, words::Face::kCommandLine);
}

std::string NoteLine(const answer::Note& note) {
  const words::Language english = words::Language::kEnglish;
  return "tessaron-calc: " + words::Lead(answer::WeightOf(note), english) + ": " +
         words::NoteText(note, english, ".", words::Face::kCommandLine) + "\n";
}

std::string ViscosityWarning(gasnames::GasCode gas, calc::ViscosityModel model,
                             const std::vector<long double>& celsius) {
  const std::optional<answer::Note> note = answer::ViscosityNote(gas, model, celsius);
  return note ? NoteLine(*note) : std::string();
}

std::string OvenWarnings(const method::Method& m) {
  std::string text;
  for (const answer::Note& note : answer::OvenNotes(m)) text += NoteLine(note);
  return text;
}

std::string ProgramViscosityWarning(const method::Method& m) {
  const std::optional<answer::Note> note = answer::ProgramViscosityNote(m);
  return note ? NoteLine(*note) : std::string();
}

std::string MethodHeader(const method::Method& m) {
  return Header(CommonOf(m));
}

std::string RunJson(const method::Method& m, const std::vector<method::Row>& rows) {
  std::string text;
  Json(CommonOf(m), rows, [&](std::string_view piece) { text += piece; });
  return text;
}

void WriteRun(const Request& request, const std::vector<method::Row>& rows, const Out& out) {
  // Checked: the column is one.
  const Common common = CommonOf(request.method);
  switch (request.format) {
    case OutputFormat::kCsv:
      return Csv(common, rows, out);
    case OutputFormat::kJson:
      return Json(common, rows, out);
    case OutputFormat::kTable:
      break;
  }
  out(Table(request, common, rows));
}

}  // namespace tcalc
