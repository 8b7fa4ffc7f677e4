#pragma once

// The efficiency's table (methodefficiency.h) as every face shows it, in the
// face's language and with its decimal separator: the lines above it that
// name the method and the solute, the columns of the set point and the
// optima, and what it says of an optimum it cannot show.

#include <string>
#include <string_view>
#include <vector>

#include "efficiency.h"
#include "methodefficiency.h"
#include "methodtable.h"
#include "units.h"
#include "words.h"

namespace method {

// One value of a point: its title in English and German, its unit (after
// the pressure unit's name for a pressure), how the table shows it and the
// scale from the model's SI unit to the unit of its column.
struct PointValue {
  const char* english;
  const char* german;
  const char* unit;
  Shown shown;
  calc::Scale scale;
  double (*value)(const efficiency::Point&);
};
inline constexpr int kPointValueCount = 7;
extern const PointValue kPointValues[kPointValueCount];

// The columns of the points, `labels` first (flush left) when there are any.
std::vector<TableColumn> PointColumns(const std::vector<efficiency::Point>& points,
                                      calc::PressureUnit unit,
                                      const std::vector<std::string>& labels,
                                      std::string_view separator, words::Language language);

// A line above the table: "Column" and what it names.
struct HeaderLine {
  std::string label;
  std::string text;
};
// The method at its first temperature, its gas and viscosity model, the
// solute and its diffusion coefficients.
std::vector<HeaderLine> EfficiencyHeader(const Method& method, const Solute& solute,
                                         const Efficiency& efficiency, bool assumedPhaseDiffusion,
                                         words::Language language, std::string_view separator,
                                         words::Face face);
// The lines as the command line writes them: each label and its colon set
// in a column of 11 characters, a line end after each.
std::string HeaderText(const std::vector<HeaderLine>& lines);

struct EfficiencyTable {
  std::vector<HeaderLine> header;
  std::vector<TableColumn> columns;  // the point's name first
  std::vector<std::string> unshown;  // one line per optimum the table cannot show
};
EfficiencyTable EfficiencyTableOf(const Method& method, const Solute& solute,
                                  const Efficiency& efficiency, bool assumedPhaseDiffusion,
                                  calc::PressureUnit unit, words::Language language,
                                  std::string_view separator, words::Face face);

// --- the solute's texts ---------------------------------------------------------------

inline constexpr const char* kSquareCentimetresPerSecond = " cm\xC2\xB2/s";

// The formula without the spaces around it.
std::string FormulaText(const Formula& formula);

// The solute as given: its formula and rings, or its D1; and its k
// ("C8H10 with 1 ring, k = 3").
std::string SoluteText(const Solute& solute, words::Language language, std::string_view separator);

// Why the solute is refused (CheckSolute), with the value or the part of
// the formula at fault: the reason alone, which a face puts after the name
// of the input it marks. A text of the user's is quoted, its control
// characters, quotes and backslashes escaped.
std::string SoluteWhy(const SoluteProblem& problem, const Solute& solute, words::Language language,
                      std::string_view separator);

// The search limit of the optima: "1000 kPa gauge".
std::string SearchLimit(words::Language language, std::string_view separator);

}  // namespace method
