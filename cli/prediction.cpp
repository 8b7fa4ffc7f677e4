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
#include "solutewords.h"
#include "texts.h"
#include "words.h"

namespace tcalc {

namespace {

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

// The line of the file's own that `words` asks for: "tessaron-calc: " and
// the text, to the file's Out or else to `err`.
void FileLine(const FileWords& words, const Out& err, const std::string& text) {
  (words.out ? words.out : err)("tessaron-calc: " + text + "\n");
}

// Each line of the file at fault, with its line number.
void WriteReadErrors(const std::string& name, const std::vector<retention::ReadError>& errors,
                     const Out& err, const FileWords& words) {
  const std::string shown = reason::Escaped(name);
  for (const retention::ReadError& e : errors)
    FileLine(words, err,
             shown + ":" + std::to_string(e.line) + ": " + words::WhyNotRead(e, words.language));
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
    throw Wrong(Opt::kFilm, words::Refusal{words::Refusal::Kind::kNoFilm});
  if (const auto format = given.Get(Opt::kFormat, values::KeywordOf<kFormatRows>))
    r.format = (*format)->format;
  return r;
}

std::optional<retention::SoluteTable> ReadSoluteFile(const std::string& name, const Out& err,
                                                     const FileReader& read,
                                                     const FileWords& words) {
  const std::string shown = reason::Escaped(name);
  std::string why;
  const std::optional<std::string> text = read ? read(name, &why) : ReadAll(name, &why);
  if (!text) {
    FileLine(words, err, "--solutes: cannot read " + shown + ": " + why);
    return std::nullopt;
  }
  retention::SoluteTable table = retention::ReadSolutes(*text);
  if (!table.errors.empty()) {
    WriteReadErrors(name, table.errors, err, words);
    return std::nullopt;
  }
  for (const answer::Note& note : table.notes)
    FileLine(words, err,
             words::Lead(answer::WeightOf(note), words.language) + ": " +
                 words::NoteText(note, words.language, words.separator, words.face));
  return table;
}

std::optional<method::MethodPrediction> PredictUnder(const method::Method& m,
                                                     const retention::SoluteTable& table,
                                                     const std::string& name,
                                                     std::string_view command, const Out& err,
                                                     const FileWords& words) {
  const std::vector<retention::ReadError> never = method::CheckSolutes(m, table);
  if (!never.empty()) {
    WriteReadErrors(name, never, err, words);
    return std::nullopt;
  }
  const auto result = method::Predict(m, table.solutes);
  if (const auto* prediction = std::get_if<method::MethodPrediction>(&result)) return *prediction;
  const auto& failure = std::get<method::PredictFailure>(result);
  using Kind = method::PredictFailure::Kind;
  words::Refusal why{words::Refusal::Kind::kNotPredicted};
  if (failure.kind == Kind::kNoHoldUpTime)
    why = {words::Refusal::Kind::kNoHoldUpTimeAt, words::Control::kOption, {}, {}, failure.time};
  else if (failure.kind == Kind::kBadSolute) {
    FileLine(words, err,
             reason::Escaped(name + ":" + std::to_string(table.lines.at(failure.solute)) + ": " +
                             words::DescribesNoCompound(words.language)));
    return std::nullopt;
  }
  // The page names no command.
  std::string message = words::Why(why, words.language, words.separator, words.face);
  if (words.face == words::Face::kCommandLine) message = std::string(command) + ": " + message;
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
                                      const FileReader& read, const FileWords& words) {
  std::optional<retention::SoluteTable> table = ReadSoluteFile(name, err, read, words);
  if (!table) return std::nullopt;
  const auto before = PredictUnder(original, *table, name, "translate", err, words);
  if (!before) return std::nullopt;
  const auto after = PredictUnder(translated, *table, name, "translate", err, words);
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
