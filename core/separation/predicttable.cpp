#include "predicttable.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace method {

namespace {

std::string AfterTheProgram(words::Language language) {
  return language == words::Language::kGerman ? "nach dem Programm" : "after the program";
}

}  // namespace

std::vector<const retention::Prediction*> ByCompound(const MethodPrediction& p) {
  std::vector<const retention::Prediction*> rows(p.rows.size());
  for (const retention::Prediction& row : p.rows) rows[row.solute] = &row;
  return rows;
}

std::vector<TableColumn> PredictionTable(const Method& method,
                                         std::span<const retention::Solute> solutes,
                                         const MethodPrediction& prediction,
                                         std::string_view separator, words::Language language) {
  const bool de = language == words::Language::kGerman;
  const std::vector<retention::Prediction>& rows = prediction.rows;
  // A column of one value of each row.
  const auto numbers = [&](std::string title, std::string unit, Shown what,
                           long double (*value)(const retention::Prediction&)) {
    std::vector<long double> values;
    for (const retention::Prediction& row : rows) values.push_back(value(row));
    return NumberColumn(title, std::move(unit), what, values, separator);
  };
  TableColumn names = Titled(de ? "Substanz" : "Compound", "", true);
  TableColumn notes = Titled("", "", true);
  for (const retention::Prediction& row : rows) {
    names.cells.push_back(solutes[row.solute].name);
    notes.cells.push_back(row.elution == retention::Elution::kInProgram ? ""
                          : row.elution == retention::Elution::kBeyondProgram
                              ? AfterTheProgram(language)
                              : (de ? "nie" : "never"));
  }
  const auto* oven = std::get_if<OvenProgram>(&method.program);
  const std::string first =
      oven != nullptr && !oven->empty()
          ? Text(Shown::kOvenTemperature, oven->front().temperature, separator)
          : std::string();
  std::vector<TableColumn> columns{
      std::move(names),
      numbers(de ? "Retentionszeit" : "Retention time", "min", Shown::kRetentionTime,
              [](const retention::Prediction& r) -> long double { return r.retentionTime; }),
      numbers(de ? "Elutionstemperatur" : "Elution temperature", "°C", Shown::kOvenTemperature,
              [](const retention::Prediction& r) -> long double { return ElutionCelsius(r); }),
      numbers(
          de ? "k bei der Elution" : "k at elution", "", Shown::kRetentionFactor,
          [](const retention::Prediction& r) -> long double { return r.retentionFactorAtElution; }),
      numbers(
          de ? "k am Start" : "k at start", (de ? "bei " : "at ") + first + " °C",
          Shown::kRetentionFactor,
          [](const retention::Prediction& r) -> long double { return r.initialRetentionFactor; }),
  };
  if (std::any_of(rows.begin(), rows.end(), [](const retention::Prediction& r) {
        return r.elution != retention::Elution::kInProgram;
      }))
    columns.push_back(std::move(notes));
  return columns;
}

std::vector<TableColumn> SideBySideTable(std::span<const retention::Solute> solutes,
                                         const MethodPrediction& original,
                                         const MethodPrediction& translated, long double speedGain,
                                         std::string_view separator, words::Language language) {
  const bool de = language == words::Language::kGerman;
  const auto after = ByCompound(translated);
  const auto time = [separator](double minutes) {
    return std::isfinite(minutes) ? Text(Shown::kRetentionTime, minutes, separator) : "";
  };
  const std::string originalTitle = de ? "Ursprünglich" : "Original";
  TableColumn names = Titled(de ? "Substanz" : "Compound", "", true);
  TableColumn before = Titled(originalTitle, "min");
  TableColumn now = Titled(de ? "Übertragen" : "Translated", "min");
  TableColumn scaled = Titled(originalTitle + " / G", "min");
  TableColumn notes = Titled("", "", true);
  bool beyond = false;
  // In the order of the original's retention times.
  for (const retention::Prediction& row : original.rows) {
    const retention::Prediction& other = *after[row.solute];
    names.cells.push_back(solutes[row.solute].name);
    before.cells.push_back(time(row.retentionTime));
    now.cells.push_back(time(other.retentionTime));
    scaled.cells.push_back(time(static_cast<double>(row.retentionTime / speedGain)));
    const bool late = row.elution != retention::Elution::kInProgram ||
                      other.elution != retention::Elution::kInProgram;
    notes.cells.push_back(late ? AfterTheProgram(language) : "");
    beyond |= late;
  }
  std::vector<TableColumn> columns{names, before, now, scaled};
  if (beyond) columns.push_back(notes);
  return columns;
}

}  // namespace method
