#include "output.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json.h"
#include "numtext.h"
#include "shown.h"
#include "viscref.h"

namespace tcalc {

namespace {

constexpr std::string_view kPoint = ".";  // whatever the locale

std::string General(long double value) {
  return numtext::FormatGeneral(value, kPoint);
}

// Fixed decimals, for values the window has no format of.
std::string Fixed(long double value, int decimals) {
  if (std::isnan(value)) return "";
  return numtext::FormatFixed(value, 15, decimals, kPoint);
}

json::Value Known(double value) {
  return std::isnan(value) ? json::Value() : json::Value(value);
}

// The viscosity model in use, as the "Column:" line names it.
std::string ViscosityText(calc::ViscosityModel model, gasnames::GasCode gas) {
  if (model == calc::ViscosityModel::kReference)
    return "reference viscosity (" + std::string(viscref::ReferenceSource(gas)) + ")";
  return "compatible viscosity (the window's fit)";
}

// A kelvin temperature in degrees C, as the warnings show it.
std::string Celsius(long double kelvin) {
  return Fixed(kelvin - calc::kCelsius.offset, 1);
}

// --- csv and json ---------------------------------------------------------------

// One row under the keys of csv and json, in their order.
json::Object RecordOf(const Request& r, const Run& run, const Row& row) {
  const calc::Results& v = row.values;
  const calc::Conditions& c = r.conditions.stored;
  json::Object record;
  if (row.time) record.emplace_back("time_min", static_cast<double>(*row.time));
  const std::pair<const char*, json::Value> fields[] = {
      {"temperature_c", static_cast<double>(row.temperature)},
      {"length_m", static_cast<double>(run.column.length)},
      {"diameter_mm", static_cast<double>(run.column.diameter)},
      {"film_um", static_cast<double>(run.column.film)},
      {"phase_ratio", Known(run.phaseRatio)},
      {"gas", GasOptionName(run.column.gas)},
      {"inlet_pressure_kpa", Known(shown::KPa(v.pressure))},
      {"inlet_pressure_abs_kpa", Known(shown::KPa(v.pressureAbsolute))},
      {"outlet_pressure_kpa", shown::KPa(c.outletPressure)},
      {"ambient_pressure_kpa", shown::KPa(c.ambientPressure)},
      {"column_flow_ml_min", Known(v.flow)},
      {"velocity_cm_s", Known(v.velocity)},
      {"hold_up_time_min", Known(v.holdUpTime)},
      {"outlet_velocity_cm_s", Known(v.outletVelocity)},
      {"outlet_flow_ml_min", Known(v.outletFlow)},
      {"pressure_ratio", Known(v.pressureRatio)},
      {"compression_factor", Known(v.compressionFactor)},
      {"split_flow_ml_min", Known(v.splitFlow)},
      {"split_ratio", Known(v.splitRatio)},
      {"reference_temperature_k", static_cast<double>(c.referenceTemperature)},
      {"reference_pressure_kpa", shown::KPa(c.referencePressure)},
      {"viscosity_upa_s", Known(v.viscosity * 1E6)},
      {"viscosity_model", ViscosityModelName(r.conditions.viscosity)},
  };
  for (const auto& [key, value] : fields) record.emplace_back(key, value);
  return record;
}

std::string CsvCell(const json::Value& value) {
  if (const double* number = std::get_if<double>(&value.v))
    return std::isfinite(*number) ? json::Number(*number) : "";
  if (const auto* text = std::get_if<std::string>(&value.v)) return *text;
  return "";
}

std::string Csv(const Request& request, const Run& run) {
  std::string out;
  const char* comma = "";
  for (const auto& [key, value] : RecordOf(request, run, run.rows.front())) {
    out.append(comma).append(key);
    comma = ",";
  }
  out += '\n';
  for (const Row& row : run.rows) {
    comma = "";
    for (const auto& [key, value] : RecordOf(request, run, row)) {
      out.append(comma).append(CsvCell(value));
      comma = ",";
    }
    out += '\n';
  }
  return out;
}

std::string Json(const Request& request, const Run& run) {
  std::string out = "[\n";
  for (std::size_t i = 0; i < run.rows.size(); ++i)
    out += "  " + json::Write(RecordOf(request, run, run.rows[i])) +
           (i + 1 < run.rows.size() ? ",\n" : "\n");
  return out + "]\n";
}

// --- the table ----------------------------------------------------------------------

struct TableColumn {
  std::string title;
  std::string unit;
  std::vector<std::string> cells;
};

// Characters on the screen, counting each UTF-8 sequence once.
std::size_t Width(std::string_view text) {
  std::size_t n = 0;
  for (const char ch : text) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return n;
}

// Right-aligned columns, two spaces apart, no trailing blanks. Each column
// is measured once, over its title, its unit and all its cells.
std::string Columns(const std::vector<TableColumn>& columns, std::size_t rows) {
  std::vector<std::size_t> widths;
  for (const TableColumn& column : columns) {
    std::size_t width = std::max(Width(column.title), Width(column.unit));
    for (const std::string& cell : column.cells) width = std::max(width, Width(cell));
    widths.push_back(width);
  }
  std::string out;
  const auto line = [&](auto cellOf) {
    std::string text;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const std::string& cell = cellOf(columns[i]);
      text += std::string(i == 0 ? 0 : 2, ' ') + std::string(widths[i] - Width(cell), ' ') + cell;
    }
    text.erase(text.find_last_not_of(' ') + 1);
    out += text + "\n";
  };
  line([](const TableColumn& c) -> const std::string& { return c.title; });
  line([](const TableColumn& c) -> const std::string& { return c.unit; });
  for (std::size_t row = 0; row < rows; ++row)
    line([row](const TableColumn& c) -> const std::string& { return c.cells[row]; });
  return out;
}

std::string OutletText(const Conditions& c) {
  const std::string kpa = General(shown::KPa(c.stored.outletPressure)) + " kPa absolute";
  switch (c.outlet) {
    case OutletKind::kVacuum:
      return "vacuum (" + kpa + ")";
    case OutletKind::kAtmosphere:
      return "atmosphere (" + kpa + ")";
    case OutletKind::kGiven:
      break;
  }
  return kpa;
}

// The column; a length or diameter solved for in 6 digits.
std::string ColumnText(const Column& c) {
  std::string text = Significant(c.length, 6) + " m x " + Significant(c.diameter, 6) + " mm";
  if (c.film > 0) text += " x " + General(c.film) + " um";
  return text;
}

std::string Table(const Request& r, const Run& run) {
  const std::string unit(r.unit.row->name);
  // Each column: its title, its unit and its cell of a row.
  struct Recipe {
    const char* title;
    std::string unit;
    std::string (*cell)(const Request&, const Row&);
    bool shown;
  };
  const bool split = r.split.has_value();
  const Recipe recipes[] = {
      {"Time", "min", [](const Request&, const Row& w) { return Fixed(*w.time, 2); },
       r.oven.has_value()},
      {"Temperature", "°C",
       [](const Request& q, const Row& w) {
         return q.oven ? Fixed(w.temperature, 1) : General(w.temperature);
       },
       true},
      {"Inlet pressure", unit + " gauge",
       [](const Request& q, const Row& w) { return shown::Pressure(w.values.pressure, q.unit); },
       true},
      {"Inlet pressure", unit + " absolute",
       [](const Request& q, const Row& w) {
         return shown::Pressure(w.values.pressureAbsolute, q.unit);
       },
       true},
      {"Column flow", "ml/min",
       [](const Request&, const Row& w) { return shown::Flow(w.values.flow); }, true},
      {"Velocity", "cm/s",
       [](const Request&, const Row& w) { return shown::Velocity(w.values.velocity); }, true},
      {"Hold-up time", "min",
       [](const Request&, const Row& w) { return shown::Time(w.values.holdUpTime); }, true},
      {"Split flow", "ml/min",
       [](const Request&, const Row& w) { return shown::SplitFlow(w.values.splitFlow); }, split},
      {"Split ratio", ": 1",
       [](const Request&, const Row& w) { return shown::SplitRatio(w.values.splitRatio); }, split},
      {"Outlet velocity", "cm/s",
       [](const Request&, const Row& w) { return shown::Velocity(w.values.outletVelocity); },
       r.wide},
      {"Outlet flow", "ml/min",
       [](const Request&, const Row& w) { return shown::Flow(w.values.outletFlow); }, r.wide},
      {"Pressure ratio", "P",
       [](const Request&, const Row& w) { return Fixed(w.values.pressureRatio, 4); }, r.wide},
      {"Compression", "j",
       [](const Request&, const Row& w) { return Fixed(w.values.compressionFactor, 4); }, r.wide},
  };
  std::vector<TableColumn> columns;
  for (const Recipe& recipe : recipes) {
    if (!recipe.shown) continue;
    TableColumn column{recipe.title, recipe.unit, {}};
    column.cells.reserve(run.rows.size());
    for (const Row& row : run.rows) column.cells.push_back(recipe.cell(r, row));
    columns.push_back(std::move(column));
  }

  const calc::Conditions& c = r.conditions.stored;
  std::string out;
  if (r.solve != Solve::kNothing)
    out += std::string("Solved:    the ") + (r.solve == Solve::kLength ? "length" : "diameter") +
           ", for a hold-up time of " + General(r.solveHoldUpTime) + " min\n";
  out += "Column:    " + ColumnText(run.column) + ", " +
         std::string(GasOptionName(run.column.gas)) + ", " +
         ViscosityText(r.conditions.viscosity, run.column.gas) + "\n";
  if (run.column.film > 0) out += "Phase ratio: " + Fixed(run.phaseRatio, 1) + "\n";
  out += "Outlet:    " + OutletText(r.conditions) + ", ambient " +
         General(shown::KPa(c.ambientPressure)) + " kPa\n";
  out += "Flows at:  " + General(c.referenceTemperature) + " K, " +
         General(shown::KPa(c.referencePressure)) + " kPa\n";
  out += "Kept:      " + std::string(QuantityName(r.keep)) + "\n";
  if (r.oven)
    out +=
        "Oven:      " + OvenText(*r.oven, 6) + ", run time " + General(RunTime(*r.oven)) + " min\n";
  return out + "\n" + Columns(columns, run.rows.size());
}

}  // namespace

std::string ViscosityWarning(const Conditions& conditions, gasnames::GasCode gas,
                             const std::vector<long double>& celsius) {
  if (celsius.empty()) return {};
  const bool reference = conditions.viscosity == calc::ViscosityModel::kReference;
  const std::optional<viscref::Range> range =
      reference ? viscref::ReferenceRange(gas) : viscref::CompatibleRange(gas);
  if (!range) return {};
  const auto [low, high] = std::minmax_element(celsius.begin(), celsius.end());
  const long double offset = calc::kCelsius.offset;
  const long double outside = *low + offset < range->lowK     ? *low
                              : *high + offset > range->highK ? *high
                                                              : NAN;
  if (std::isnan(outside)) return {};
  const std::string where = Celsius(range->lowK) + " to " + Celsius(range->highK) +
                            " \xC2\xB0"
                            "C";
  const std::string name(GasOptionName(gas));
  if (reference)
    return "tessaron-calc: warning: " + General(outside) +
           " \xC2\xB0"
           "C lies outside " +
           where + ", where the reference viscosity of " + name + " (" +
           std::string(viscref::ReferenceSource(gas)) + ") is stated valid\n";
  return "tessaron-calc: warning: " + General(outside) +
         " \xC2\xB0"
         "C lies outside " +
         where + ", where the compatible viscosity of " + name +
         " stays within 1 % of the reference; --viscosity reference is closer\n";
}

std::string FormatRun(const Request& request, const Run& run) {
  switch (request.format) {
    case OutputFormat::kCsv:
      return Csv(request, run);
    case OutputFormat::kJson:
      return Json(request, run);
    case OutputFormat::kTable:
      break;
  }
  return Table(request, run);
}

// --- a translation -----------------------------------------------------------------

namespace {

json::Value MethodJson(const Method& m) {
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
      {"outlet_pressure_kpa", shown::KPa(m.conditions.stored.outletPressure)},
      {"inlet_pressure_kpa", Known(shown::KPa(m.values.pressure))},
      {"column_flow_ml_min", Known(m.values.flow)},
      {"velocity_cm_s", Known(m.values.velocity)},
      {"hold_up_time_min", Known(m.values.holdUpTime)},
      {"oven", std::move(oven)},
      {"run_time_min", static_cast<double>(m.runTime)},
  };
}

std::string TranslationJson(const TranslateRequest& request, const Translation& t) {
  json::Array times;
  for (std::size_t i = 0; i < t.retentionTimes.size(); ++i)
    times.push_back(json::Object{{"original", static_cast<double>(request.retentionTimes[i])},
                                 {"translated", static_cast<double>(t.retentionTimes[i])}});
  return "{\"original\": " + json::Write(MethodJson(t.original)) +
         ",\n \"translated\": " + json::Write(MethodJson(t.translated)) +
         ",\n \"speed_gain\": " + json::Write(static_cast<double>(t.speedGain)) +
         ",\n \"retention_times_min\": " + json::Write(std::move(times)) + "}\n";
}

std::string TranslationTable(const TranslateRequest& request, const Translation& t) {
  const Unit& unit = request.unit;
  const auto lines = [&](const Method& m) {
    return std::vector<std::string>{
        ColumnText(m.column),
        Fixed(m.phaseRatio, 1),
        std::string(GasOptionName(m.column.gas)),
        OutletText(m.conditions),
        shown::Pressure(m.values.pressure, unit) + " " + std::string(unit.row->name) + " gauge",
        shown::Flow(m.values.flow) + " ml/min",
        shown::Velocity(m.values.velocity) + " cm/s",
        shown::Time(m.values.holdUpTime) + " min",
        OvenText(m.oven, 4),
        Fixed(m.runTime, 2) + " min",
    };
  };
  const char* titles[] = {"Column",         "Phase ratio", "Gas",      "Outlet",
                          "Inlet pressure", "Column flow", "Velocity", "Hold-up time",
                          "Oven program",   "Run time"};
  const std::vector<std::string> original = lines(t.original);
  const std::vector<std::string> translated = lines(t.translated);
  std::size_t titleWidth = 0, originalWidth = Width("Original");
  for (std::size_t i = 0; i < original.size(); ++i) {
    titleWidth = std::max(titleWidth, Width(titles[i]));
    originalWidth = std::max(originalWidth, Width(original[i]));
  }
  const auto line = [&](std::string_view title, const std::string& a, const std::string& b) {
    std::string text = std::string(title) + std::string(titleWidth + 2 - Width(title), ' ') + a +
                       std::string(originalWidth + 2 - Width(a), ' ') + b;
    text.erase(text.find_last_not_of(' ') + 1);
    return text + "\n";
  };
  std::string out = "At the first temperature of the program, " +
                    General(t.original.oven.front().temperature) + " °C:\n\n";
  out += line("", "Original", "Translated");
  for (std::size_t i = 0; i < original.size(); ++i)
    out += line(titles[i], original[i], translated[i]);
  out += "\nSpeed gain: " + Fixed(t.speedGain, 3) + "\n";
  if (!t.retentionTimes.empty()) {
    out += "Retention times (min):";
    for (std::size_t i = 0; i < t.retentionTimes.size(); ++i)
      out += std::string(i == 0 ? " " : ", ") + General(request.retentionTimes[i]) + " -> " +
             Fixed(t.retentionTimes[i], 2);
    out += "\n";
  }
  return out;
}

}  // namespace

std::string FormatTranslation(const TranslateRequest& request, const Translation& translation) {
  return request.format == OutputFormat::kJson ? TranslationJson(request, translation)
                                               : TranslationTable(request, translation);
}

std::string PhaseRatioNote(const Translation& t) {
  return "tessaron-calc: note: the phase ratio changes from " + Fixed(t.original.phaseRatio, 1) +
         " to " + Fixed(t.translated.phaseRatio, 1) +
         ", so the elution pattern will change; a film of " + General(*t.filmKeepingPhaseRatio) +
         " um keeps it on " + General(t.translated.column.diameter) + " mm\n";
}

}  // namespace tcalc
