#pragma once

// The texts of a method's rows, as every face shows them: which columns a
// table has, their titles and units, and each value in the window's display
// digits (calc::DisplayFormat) or the decimals of the method's own values.
// A value other than zero never shows as zero: a column gains decimals where
// one of its values needs them, and keeps its usual ones otherwise. The
// faces only lay the cells out.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "method.h"
#include "units.h"

namespace method {

// What a text shows, each with its usual digits.
enum class Shown {
  kTime,              // min, 2 decimals
  kSweepTemperature,  // degrees C as given: up to 15 significant digits
  kOvenTemperature,   // degrees C of an oven program's row, 1 decimal
  kPressure,          // Pa, shown in a unit in the window's decimals
  kFlow,              // ml/min, the window's
  kVelocity,          // cm/s, the window's
  kHoldUpTime,        // min, the window's
  kSplitFlow,         // ml/min, the window's
  kSplitRatio,        // the window's
  kPressureRatio,     // P, 4 decimals
  kCompression,       // j, 4 decimals
  kPhaseRatio,        // 1 decimal
  kSpeedGain,         // 3 decimals
  kPlateHeight,       // mm, 4 decimals
  kPlates,            // N, no decimals
  kTimePerPlate,      // ms, 3 decimals
  kDiffusion,         // cm^2/s, 4 decimals
  kF1,                // the pressure correction f1, 4 decimals
  kRetentionTime,     // min, 3 decimals
  kRetentionFactor,   // k, 3 decimals
};

// One value as a table shows it, with `separator` as the decimal point:
// its usual digits, more decimals where it would otherwise show as zero,
// and scientific notation where even nine decimals would or where it has
// more integer digits than its precision ("4.50951E7": the exponent's
// digits alone); empty for a value that is not known (not finite). A
// pressure is given in Pa and shown in `unit`, converted by the unit's
// definition (calc::PressureUnitRow::exact).
std::string Text(Shown what, long double value, std::string_view separator,
                 calc::PressureUnit unit = calc::PressureUnit::kKPa);

struct TableOptions {
  calc::PressureUnit unit = calc::PressureUnit::kKPa;  // of the pressures shown
  bool wide = false;                                   // also the outlet velocity and flow, P and j
  bool german = false;  // the titles and units in German ("Eingangsdruck", "kPa Überdruck")
};

struct TableColumn {
  std::string title;  // "Inlet pressure"
  std::string unit;   // "kPa gauge"
  std::vector<std::string> cells;
  bool words = false;  // names or notes, which a face sets flush left; else numbers
  // Of the method's rows (Table): which quantity the column holds, as the
  // json output names it without its unit ("inlet_pressure",
  // "inlet_pressure_abs", "column_flow" ...), the id of the unit shown
  // ("min", "c", "kpa", "psi", "bar", "ml_min", "cm_s", "" for a number
  // without one), and each value as a double in that unit (NaN where a cell
  // is empty), so that a face finds a column and plots it without reading
  // titles or texts.
  std::string key;
  std::string unitKey;
  std::vector<double> values;
};

// An empty column with its title and unit; `words` as TableColumn's.
TableColumn Titled(std::string title, std::string unit, bool words = false);

// The columns of the method's rows: the time (of an oven program), the
// temperature, the inlet pressure above ambient and absolute, the column
// flow, the velocity, the hold-up time, the split flow and ratio (with a
// split), and with `wide` the outlet velocity and flow, P and j.
std::vector<TableColumn> Table(const Method& method, const std::vector<Row>& rows,
                               const TableOptions& options, std::string_view separator);

// A column of numbers as a table shows them: each in the decimals of the one
// that needs the most (at least the usual ones of `what`).
TableColumn NumberColumn(std::string title, std::string unit, Shown what,
                         std::span<const long double> values, std::string_view separator);

}  // namespace method
