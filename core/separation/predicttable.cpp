#include "predicttable.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace method {

std::vector<TableColumn> PredictionTable(const Method& method,
                                         std::span<const retention::Solute> solutes,
                                         const MethodPrediction& prediction,
                                         std::string_view separator) {
  const std::vector<retention::Prediction>& rows = prediction.rows;
  // A column of one value of each row.
  const auto numbers = [&](const char* title, std::string unit, Shown what,
                           long double (*value)(const retention::Prediction&)) {
    std::vector<long double> values;
    for (const retention::Prediction& row : rows) values.push_back(value(row));
    return NumberColumn(title, std::move(unit), what, values, separator);
  };
  TableColumn names{"Compound", "", {}, true};
  TableColumn notes{"", "", {}, true};
  for (const retention::Prediction& row : rows) {
    names.cells.push_back(solutes[row.solute].name);
    notes.cells.push_back(row.elution == retention::Elution::kInProgram       ? ""
                          : row.elution == retention::Elution::kBeyondProgram ? "after the program"
                                                                              : "never");
  }
  const auto* oven = std::get_if<OvenProgram>(&method.program);
  const std::string first =
      oven != nullptr && !oven->empty()
          ? Text(Shown::kOvenTemperature, oven->front().temperature, separator)
          : std::string();
  std::vector<TableColumn> columns{
      std::move(names),
      numbers("Retention time", "min", Shown::kRetentionTime,
              [](const retention::Prediction& r) -> long double { return r.retentionTime; }),
      numbers("Elution temperature", "°C", Shown::kOvenTemperature,
              [](const retention::Prediction& r) -> long double { return ElutionCelsius(r); }),
      numbers(
          "k at elution", "", Shown::kRetentionFactor,
          [](const retention::Prediction& r) -> long double { return r.retentionFactorAtElution; }),
      numbers(
          "k at start", "at " + first + " °C", Shown::kRetentionFactor,
          [](const retention::Prediction& r) -> long double { return r.initialRetentionFactor; }),
  };
  if (std::any_of(rows.begin(), rows.end(), [](const retention::Prediction& r) {
        return r.elution != retention::Elution::kInProgram;
      }))
    columns.push_back(std::move(notes));
  return columns;
}

}  // namespace method
