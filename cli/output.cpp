#include "output.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "json.h"
#include "numtext.h"

namespace tcalc {

namespace {

using calc::Field;

constexpr std::string_view kPoint = ".";  // whatever the locale

// A value of csv and json: unknown, a number or a text.
using Cell = std::variant<std::monostate, double, std::string_view>;
using Record = std::vector<std::pair<std::string_view, Cell>>;

Cell Known(double value) {
  return std::isnan(value) ? Cell{} : Cell{value};
}

double InKPa(long double pa) {
  return static_cast<double>(pa / 1000.0L);
}

// One row under the keys of csv and json, in their order.
Record RecordOf(const Request& r, const Row& row) {
  const calc::State& s = row.state;
  const calc::Conditions& c = r.conditions;
  const bool split = r.split.has_value();
  const Cell pressure =
      std::isnan(s.FPres)
          ? Cell{}
          : Cell{static_cast<double>(*calc::PressureInUnit(s.FPres, calc::PressureUnit::kKPa))};
  return {
      {"temperature_c", static_cast<double>(row.temperature)},
      {"length_m", static_cast<double>(r.length)},
      {"diameter_mm", static_cast<double>(r.diameter)},
      {"gas", GasOptionName(r.gas)},
      {"inlet_pressure_kpa", pressure},
      {"outlet_pressure_kpa", InKPa(c.outletPressure)},
      {"ambient_pressure_kpa", InKPa(c.ambientPressure)},
      {"column_flow_ml_min", Known(s.FFlow)},
      {"velocity_cm_s", Known(s.FVel)},
      {"hold_up_time_min", Known(s.FTime)},
      {"split_flow_ml_min", split ? Known(s.FSplt) : Cell{}},
      {"split_ratio", split ? Known(s.FRate) : Cell{}},
      {"reference_temperature_k", static_cast<double>(c.referenceTemperature)},
      {"reference_pressure_kpa", InKPa(c.referencePressure)},
  };
}

std::string Csv(const Request& request, const std::vector<Row>& rows) {
  std::string out;
  const char* comma = "";
  for (const auto& [key, cell] : RecordOf(request, rows.front())) {
    out.append(comma).append(key);
    comma = ",";
  }
  out += '\n';
  for (const Row& row : rows) {
    comma = "";
    for (const auto& [key, cell] : RecordOf(request, row)) {
      out += comma;
      comma = ",";
      if (const double* number = std::get_if<double>(&cell)) out += json::Number(*number);
      if (const auto* text = std::get_if<std::string_view>(&cell)) out += *text;
    }
    out += '\n';
  }
  return out;
}

std::string Json(const Request& request, const std::vector<Row>& rows) {
  std::string out = "[\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    json::Object object;
    for (const auto& [key, cell] : RecordOf(request, rows[i])) {
      json::Value value;
      if (const double* number = std::get_if<double>(&cell)) value = *number;
      if (const auto* text = std::get_if<std::string_view>(&cell)) value = *text;
      object.emplace_back(key, std::move(value));
    }
    out += "  " + json::Write(object) + (i + 1 < rows.size() ? ",\n" : "\n");
  }
  return out + "]\n";
}

// --- the table ---------------------------------------------------------

// A computed value in the window's display digits; empty when unknown.
std::string Shown(double value, Field field) {
  if (std::isnan(value)) return "";
  const calc::Format f = *calc::DisplayFormat(field);
  return numtext::FormatFixed(value, f.precision, f.decimals, kPoint);
}

// The inlet pressure in the unit of the command line: kPa and bar as the
// window shows them, psi with the exact factor that --pressure reads with.
std::string ShownPressure(double pres, calc::PressureUnit unit) {
  if (std::isnan(pres)) return "";
  const long double value = unit == calc::PressureUnit::kPsi
                                ? static_cast<long double>(pres) / UnitRowOf(unit).paPerUnit
                                : *calc::PressureInUnit(pres, unit);
  const calc::Format f = *calc::DisplayFormat(Field::kPres, unit);
  return numtext::FormatFixed(value, f.precision, f.decimals, kPoint);
}

std::string General(long double value) {
  return numtext::FormatGeneral(value, kPoint);
}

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

std::string OutletText(const Request& r) {
  const std::string kpa = General(r.conditions.outletPressure / 1000.0L) + " kPa absolute";
  switch (r.outlet) {
    case OutletKind::kVacuum:
      return "vacuum (" + kpa + ")";
    case OutletKind::kAtmosphere:
      return "atmosphere (" + kpa + ")";
    case OutletKind::kGiven:
      break;
  }
  return kpa;
}

std::string Table(const Request& r, const std::vector<Row>& rows) {
  const std::string unit(UnitRowOf(r.unit).name);
  std::vector<TableColumn> columns{
      {"Temperature", "°C", {}},     {"Inlet pressure", unit + " gauge", {}},
      {"Column flow", "ml/min", {}}, {"Velocity", "cm/s", {}},
      {"Hold-up time", "min", {}},
  };
  if (r.split) {
    columns.push_back({"Split flow", "ml/min", {}});
    columns.push_back({"Split ratio", ": 1", {}});
  }
  for (const Row& row : rows) {
    const calc::State& s = row.state;
    const std::string cells[] = {
        General(row.temperature),     ShownPressure(s.FPres, r.unit), Shown(s.FFlow, Field::kFlow),
        Shown(s.FVel, Field::kVel),   Shown(s.FTime, Field::kTime),   Shown(s.FSplt, Field::kSplt),
        Shown(s.FRate, Field::kRate),
    };
    for (std::size_t i = 0; i < columns.size(); ++i) columns[i].cells.push_back(cells[i]);
  }

  std::string out;
  out += "Column:    " + General(r.length) + " m x " + General(r.diameter) + " mm, " +
         std::string(GasOptionName(r.gas)) + "\n";
  out += "Outlet:    " + OutletText(r) + ", ambient " +
         General(r.conditions.ambientPressure / 1000.0L) + " kPa\n";
  out += "Flows at:  " + General(r.conditions.referenceTemperature) + " K, " +
         General(r.conditions.referencePressure / 1000.0L) + " kPa\n";
  if (rows.size() > 1) out += "Kept:      " + std::string(KeepName(r.keep)) + "\n";
  out += "\n";

  // Right-aligned columns, two spaces apart, no trailing blanks. Each
  // column is measured once, over its title, its unit and all its cells.
  std::vector<std::size_t> widths;
  for (const TableColumn& column : columns) {
    std::size_t width = std::max(Width(column.title), Width(column.unit));
    for (const std::string& cell : column.cells) width = std::max(width, Width(cell));
    widths.push_back(width);
  }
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
  for (std::size_t row = 0; row < rows.size(); ++row)
    line([row](const TableColumn& c) -> const std::string& { return c.cells[row]; });
  return out;
}

}  // namespace

std::string FormatRows(const Request& request, const std::vector<Row>& rows) {
  switch (request.format) {
    case OutputFormat::kCsv:
      return Csv(request, rows);
    case OutputFormat::kJson:
      return Json(request, rows);
    case OutputFormat::kTable:
      break;
  }
  return Table(request, rows);
}

}  // namespace tcalc
