// tessaron-calc predict: the solute file read, the method's retention times
// asked of the core (core/separation/predict.h) and written as a table, csv or json.

#include "prediction.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "json.h"
#include "layout.h"
#include "methodtable.h"
#include "output.h"
#include "predict.h"
#include "predicttable.h"
#include "reasons.h"
#include "request.h"
#include "solutes.h"
#include "texts.h"

namespace tcalc {

namespace {

using retention::ReadProblem;
using retention::SoluteColumn;

// --- the solute file ----------------------------------------------------------------

// A file's name: the text as it is.
struct FileNameText {
  std::string name;
};
values::Parsed<FileNameText> FileName(std::string_view text) {
  return FileNameText{std::string(text)};
}

// The whole of a file, or of standard input for "-"; nullopt with the
// system's reason.
std::optional<std::string> ReadAll(const std::string& path, std::string* why) {
  const bool standardInput = path == "-";
  std::FILE* file = standardInput ? stdin : std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    *why = std::strerror(errno);
    return std::nullopt;
  }
  std::string text;
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  if (!standardInput) std::fclose(file);
  if (failed) {
    *why = std::strerror(error);
    return std::nullopt;
  }
  return text;
}

// The name of a column of the file as its header names it.
const char* ColumnName(SoluteColumn column) {
  switch (column) {
    case SoluteColumn::kName:
      return "Name";
    case SoluteColumn::kTchar:
      return "Tchar";
    case SoluteColumn::kThetachar:
      return "thetachar";
    case SoluteColumn::kDCp:
      return "dCp";
    case SoluteColumn::kPhase:
      return "phase";
    case SoluteColumn::kReferencePhaseRatio:
      return "beta_ref";
  }
  return "";
}

// What a value of the column must be.
const char* RangeOf(SoluteColumn column) {
  switch (column) {
    case SoluteColumn::kTchar:
      return "finite and above absolute zero";
    case SoluteColumn::kThetachar:
    case SoluteColumn::kReferencePhaseRatio:
      return "finite and above zero";
    default:
      return "finite";
  }
}

// Why a line of the file was not read, on one line.
std::string WhyNotRead(const retention::ReadError& e) {
  const std::string column = e.column ? ColumnName(*e.column) : "";
  const std::string value = reason::Quoted(e.text);
  switch (e.problem) {
    case ReadProblem::kNoHeader:
      return "no header row (Name, Tchar, thetachar, dCp)";
    case ReadProblem::kMissingColumn:
      return "the header has no column " + column;
    case ReadProblem::kDuplicateColumn:
      return value + " names " + column + " a second time";
    case ReadProblem::kUnknownUnit:
      return value + " is not a unit of " + column;
    case ReadProblem::kUnclosedQuote:
      return "a quoted value does not end on its line";
    case ReadProblem::kBadText:
      return column.empty() ? "not UTF-8 text, or a control character"
                            : column + ": not UTF-8 text, or a control character";
    case ReadProblem::kMissingValue:
      return "no value of " + column;
    case ReadProblem::kNotANumber:
      return column + ": " + reason::NotANumber(e.text);
    case ReadProblem::kOutOfRange:
      return column + ": " + value + " is out of range (it must be " + RangeOf(*e.column) + ")";
    case ReadProblem::kBeyondDouble:
      return column + ": " + reason::OutOfRange(e.text);
    case ReadProblem::kExtraValue:
      return value + " lies beyond the header's last column";
    case ReadProblem::kNoSolutes:
      return "a header and no compounds";
    case ReadProblem::kNeverRetained:
      return column +
             ": with it k lies beyond the range of a double at every temperature of the method, "
             "a compound that never leaves the column";
  }
  return "cannot be read";
}

// Each line of the file at fault, with its line number.
void WriteReadErrors(const std::string& name, const std::vector<retention::ReadError>& errors,
                     const Out& err) {
  const std::string shown = reason::Escaped(name);
  for (const retention::ReadError& e : errors)
    err("tessaron-calc: " + shown + ":" + std::to_string(e.line) + ": " + WhyNotRead(e) + "\n");
}

// --- the output ---------------------------------------------------------------------

struct Predicted {
  const PredictRequest& request;
  const retention::SoluteTable& table;
  const method::MethodPrediction& prediction;
};

json::Value Known(double value) {
  return std::isfinite(value) ? json::Value(value) : json::Value();
}

// One compound under the keys of csv and json, in their order.
json::Object RecordOf(const Predicted& p, const retention::Prediction& row) {
  const retention::Solute& solute = p.table.solutes[row.solute];
  return {
      {"name", std::string_view(solute.name)},
      {"phase", std::string_view(solute.phase)},
      {"retention_time_min", Known(row.retentionTime)},
      {"elution_temperature_c", method::ElutionCelsius(row)},
      {"retention_factor_at_elution", row.retentionFactorAtElution},
      {"initial_retention_factor", row.initialRetentionFactor},
      {"beyond_program", json::Boolean{row.elution != retention::Elution::kInProgram}},
      {"line", static_cast<double>(p.table.lines[row.solute])},
  };
}

std::string Csv(const Predicted& p) {
  std::string out;
  for (const retention::Prediction& row : p.prediction.rows) {
    const json::Object record = RecordOf(p, row);
    if (out.empty()) out += json::CsvHeader(record);
    out += json::CsvLine(record);
  }
  return out;
}

std::string Json(const Predicted& p) {
  std::string out = "[";
  const char* before = "\n  ";
  for (const retention::Prediction& row : p.prediction.rows) {
    out += before + json::Write(RecordOf(p, row));
    before = ",\n  ";
  }
  return out + (p.prediction.rows.empty() ? "]\n" : "\n]\n");
}

std::string Table(const Predicted& p) {
  const method::Method& m = p.request.method;
  const std::size_t count = p.prediction.rows.size();
  const std::string name = p.request.solutes == "-" ? "standard input" : p.request.solutes;
  std::string out = method::Text(method::Shown::kPhaseRatio, p.prediction.phaseRatio, ".");
  out = MethodHeader(m) + "Solutes:   " + std::to_string(count) +
        (count == 1 ? " compound" : " compounds") + " from " + reason::Escaped(name) +
        "; k at the phase ratio d/(4 df) = " + out + "\n\n";
  return out + layout::Columns(method::PredictionTable(m, p.table.solutes, p.prediction, ".",
                                                       words::Language::kEnglish),
                               count);
}

}  // namespace

std::string SolutesOf(const Given& given) {
  return given.Get(Opt::kSolutes, FileName)->name;
}

PredictRequest PredictRequestOf(const Given& given) {
  given.CheckCounts();
  if (!given.Has(Opt::kSolutes)) throw UsageError("predict: needs --solutes FILE");
  if (!given.Has(Opt::kOven)) throw UsageError("predict: needs --oven");
  PredictRequest r;
  // The retention times come from the program, not from its rows: their
  // number does not count.
  const Request request = RequestOf(given, false);
  r.method = request.method;
  r.logLevel = request.logLevel;
  r.solutes = SolutesOf(given);
  if (std::isnan(method::TablePhaseRatio(r.method)))
    throw Wrong(Opt::kFilm, "a column without a film retains nothing");
  if (const auto format = given.Get(Opt::kFormat, values::KeywordOf<kFormatRows>))
    r.format = (*format)->format;
  return r;
}

std::optional<retention::SoluteTable> ReadSoluteFile(const std::string& name, const Out& err,
                                                     const FileReader& read) {
  const std::string shown = reason::Escaped(name);
  std::string why;
  const std::optional<std::string> text = read ? read(name, &why) : ReadAll(name, &why);
  if (!text) {
    err("tessaron-calc: --solutes: cannot read " + shown + ": " + why + "\n");
    return std::nullopt;
  }
  retention::SoluteTable table = retention::ReadSolutes(*text);
  if (!table.errors.empty()) {
    WriteReadErrors(name, table.errors, err);
    return std::nullopt;
  }
  return table;
}

std::optional<method::MethodPrediction> PredictUnder(const method::Method& m,
                                                     const retention::SoluteTable& table,
                                                     const std::string& name,
                                                     std::string_view command, const Out& err) {
  const std::vector<retention::ReadError> never = method::CheckSolutes(m, table);
  if (!never.empty()) {
    WriteReadErrors(name, never, err);
    return std::nullopt;
  }
  const auto result = method::Predict(m, table.solutes);
  if (const auto* prediction = std::get_if<method::MethodPrediction>(&result)) return *prediction;
  const auto& failure = std::get<method::PredictFailure>(result);
  using Kind = method::PredictFailure::Kind;
  std::string message = std::string(command) + ": the method cannot be predicted";
  if (failure.kind == Kind::kNoHoldUpTime)
    message = std::string(command) + ": the method has no hold-up time at " +
              text::General(failure.time) + " min of its program";
  else if (failure.kind == Kind::kBadSolute)
    message = name + ":" + std::to_string(table.lines.at(failure.solute)) +
              ": the parameters describe no compound";
  err("tessaron-calc: " + reason::Escaped(message) + "\n");
  return std::nullopt;
}

bool WritePrediction(const PredictRequest& request, const Out& out, const Out& err,
                     const FileReader& read) {
  const std::optional<retention::SoluteTable> table = ReadSoluteFile(request.solutes, err, read);
  if (!table) return false;
  const auto prediction = PredictUnder(request.method, *table, request.solutes, "predict", err);
  if (!prediction) return false;
  out(FormatPrediction(request, *table, *prediction));
  return true;
}

std::string FormatPrediction(const PredictRequest& request, const retention::SoluteTable& table,
                             const method::MethodPrediction& prediction) {
  const Predicted p{request, table, prediction};
  switch (request.format) {
    case OutputFormat::kCsv:
      return Csv(p);
    case OutputFormat::kJson:
      return Json(p);
    case OutputFormat::kTable:
      break;
  }
  return Table(p);
}

std::optional<SideBySide> PredictBoth(const std::string& name, const method::Method& original,
                                      const method::Method& translated, const Out& err,
                                      const FileReader& read) {
  std::optional<retention::SoluteTable> table = ReadSoluteFile(name, err, read);
  if (!table) return std::nullopt;
  const auto before = PredictUnder(original, *table, name, "translate", err);
  if (!before) return std::nullopt;
  const auto after = PredictUnder(translated, *table, name, "translate", err);
  if (!after) return std::nullopt;
  return SideBySide{std::move(*table), *before, *after};
}

std::string SideBySideTable(const SideBySide& s, long double speedGain) {
  return "\nPredicted retention times (" + std::to_string(s.original.rows.size()) +
         " compounds; k at the phase ratios d/(4 df) " +
         method::Text(method::Shown::kPhaseRatio, s.original.phaseRatio, ".") + " and " +
         method::Text(method::Shown::kPhaseRatio, s.translated.phaseRatio, ".") + "):\n\n" +
         layout::Columns(method::SideBySideTable(s.table.solutes, s.original, s.translated,
                                                 speedGain, ".", words::Language::kEnglish),
                         s.original.rows.size());
}

json::Value SideBySideJson(const SideBySide& s) {
  const auto after = method::ByCompound(s.translated);
  json::Array rows;
  for (const retention::Prediction& row : s.original.rows) {
    const retention::Prediction& other = *after[row.solute];
    const auto known = [](double v) { return std::isfinite(v) ? json::Value(v) : json::Value(); };
    rows.push_back(json::Object{
        {"name", std::string_view(s.table.solutes[row.solute].name)},
        {"original_min", known(row.retentionTime)},
        {"translated_min", known(other.retentionTime)},
        {"original_beyond_program", json::Boolean{row.elution != retention::Elution::kInProgram}},
        {"translated_beyond_program",
         json::Boolean{other.elution != retention::Elution::kInProgram}},
    });
  }
  return rows;
}

}  // namespace tcalc
