// The page's method tools: tessaron-calc's own commands, read from option
// texts by the command line's own reader (cli/given.h, cli/request.h). The
// tables and lines are the core's layouts (translationtext.h,
// efficiencytext.h, predicttable.h) in the page's language and decimal
// separator, the same numbers tessaron-calc prints; the json downloads are
// tessaron-calc's --format json.
//
//   command(name, options, solutesName, solutesText, sep, lang)
//     name      "run" (tessaron-calc itself), "translate", "efficiency" or
//               "predict"
//     options   [[option, text], ...]: long option names ("--length") with
//               their texts as tessaron-calc reads them ("" for a flag)
//     solutes*  the name and text of a solute file the user picked, for
//               --solutes (the page reads no file itself)
//     sep       the decimal separator of the table cells
//     lang      "en" or "de": the language of the tables' words, the notes
//               and the reasons (words.h)
//   returns {error: {option, reason} | null, notes: [...], json, columns,
//            lines, caption, gain, times, predicted, file}: what each command
//            has of these; `json` the --format json output of tessaron-calc,
//            `columns` [{title, unit, cells, words}] the cells of its table;
//            a run's columns also {key, unitKey, values} (methodtable.h).
//            A reason names no option and no command: the page puts the
//            label of the option's field in front of it.
//            `file` the lines about the solute file itself in the page's
//            language (why it or a line of it cannot be read, its warnings),
//            which `notes` leave out.
//
//   optionsOf(name)
//     the long names of the options that the command takes: the method's
//     options that another command has (--every of a program's rows) are
//     left out of the page's calls rather than refused.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "answer.h"
#include "efficiencytext.h"
#include "given.h"
#include "method.h"
#include "methodtable.h"
#include "numtext.h"
#include "optiontable.h"
#include "output.h"
#include "plateheight.h"
#include "prediction.h"
#include "predicttable.h"
#include "request.h"
#include "translationtext.h"
#include "words.h"

namespace {

using emscripten::val;

constexpr std::string_view kLead = "tessaron-calc: ";

// A line of the command line's standard error without its lead and its
// line end: "warning: ...".
std::string Note(std::string_view line) {
  if (line.substr(0, kLead.size()) == kLead) line.remove_prefix(kLead.size());
  while (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  return std::string(line);
}

val Texts(const std::vector<std::string>& texts) {
  val array = val::array();
  for (const std::string& t : texts) array.call<void>("push", t);
  return array;
}

val Columns(const std::vector<method::TableColumn>& columns) {
  val array = val::array();
  for (const method::TableColumn& c : columns) {
    val column = val::object();
    column.set("title", c.title);
    column.set("unit", c.unit);
    column.set("cells", Texts(c.cells));
    column.set("words", c.words);
    if (!c.key.empty()) {
      column.set("key", c.key);
      column.set("unitKey", c.unitKey);
      column.set("values", val::array(c.values.begin(), c.values.end()));
    }
    array.call<void>("push", column);
  }
  return array;
}

// The scope of a command's name; 0 for none.
tcalc::Scope ScopeOf(const std::string& name) {
  if (name == "run") return tcalc::kCalc;
  if (name == "translate") return tcalc::kTranslate;
  if (name == "efficiency") return tcalc::kEfficiency;
  if (name == "predict") return tcalc::kPredict;
  return static_cast<tcalc::Scope>(0);
}

// The options' texts as given, each checked by its own reader.
tcalc::Given GivenOf(tcalc::Scope scope, const val& options) {
  tcalc::Given given;
  const auto count = options["length"].as<unsigned>();
  for (unsigned i = 0; i < count; ++i) {
    const val pair = options[i];
    const auto name = pair[0].as<std::string>();
    std::optional<tcalc::Opt> id;
    for (const tcalc::OptionRow& row : tcalc::Options())
      if ((row.scope & scope) != 0 && tcalc::NameOf(row.id) == name) id = row.id;
    if (!id) throw tcalc::UsageError(name + ": not an option of this command");
    given.Set(*id, pair[1].as<std::string>());
  }
  return given;
}

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The page's language and decimal separator, for the core's sentences.
struct PageWords {
  words::Language language = words::Language::kEnglish;
  std::string separator = ".";
};

// The name of the command in front of a message ("predict: "), which the
// page does not show: it names no command.
std::string WithoutCommand(std::string text) {
  for (const std::string_view command : {"translate: ", "predict: ", "efficiency: ", "run: "})
    if (text.rfind(command, 0) == 0) text.erase(0, command.size());
  return text;
}

class Answer {
 public:
  explicit Answer(PageWords words) : words_(std::move(words)) {
    result_.set("error", val::null());
    result_.set("notes", notes_);
    result_.set("file", file_);
  }

  // A line for standard error, if there is one.
  void Err(const std::string& text) {
    for (const std::string& line : Lines(text))
      if (!line.empty()) notes_.call<void>("push", last_ = Note(line));
  }
  tcalc::Out ErrOut() {
    return [this](std::string_view text) { Err(std::string(text)); };
  }
  // The solute file's own lines, worded in the page's language.
  tcalc::FileWords File() {
    tcalc::FileWords words{words_.language, words_.separator, words::Face::kPage, {}};
    words.out = [this](std::string_view text) {
      for (const std::string& line : Lines(std::string(text)))
        if (!line.empty()) file_.call<void>("push", last_ = Note(line));
    };
    return words;
  }
  // A note of the core, in the page's words: "warning: ...", "Warnung: ...".
  void Add(const std::optional<answer::Note>& note) {
    if (!note) return;
    notes_.call<void>(
        "push", words::Lead(answer::WeightOf(*note), words_.language) + ": " +
                    words::NoteText(*note, words_.language, words_.separator, words::Face::kPage));
  }
  const PageWords& Words() const { return words_; }

  // A failure: the option at fault (empty for none) and why. A message
  // that names its option in front ("--to-optimum: ..."), as a translation's
  // failure does, is the option's too.
  void Fail(std::optional<tcalc::Opt> option, const std::string& text) {
    val error = val::object();
    std::string reason = Note(text);
    for (const tcalc::OptionRow& row : tcalc::Options())
      if (!option && reason.rfind(std::string(tcalc::NameOf(row.id)) + ": ", 0) == 0)
        option = row.id;
    std::string name;
    if (option) {
      name = std::string(tcalc::NameOf(*option));
      if (reason.rfind(name + ": ", 0) == 0) reason.erase(0, name.size() + 2);
    }
    error.set("option", name);
    error.set("reason", WithoutCommand(reason));
    result_.set("error", error);
  }
  // The step of an oven or pressure program that the method refused, as
  // error.oven or error.pressureProgram = {index (from 0, the first step
  // first), what: "temperature" or "pressure", "rate" or "hold"}.
  void FailAt(const tcalc::UsageError& e) {
    Fail(e.option, e.what());
    // The reasons that the core words, in the page's words.
    if (e.refusal)
      result_["error"].set(
          "reason", words::Why(*e.refusal, words_.language, words_.separator, words::Face::kPage));
    if (e.worded) result_["error"].set("reason", e.worded(words_.language, words_.separator));
    if (!e.problem) return;
    // The method model's reason, in the page's words.
    if (e.method)
      result_["error"].set("reason",
                           words::Why(*e.problem, *e.method, e.change.get(), words_.language,
                                      words_.separator, words::Face::kPage));
    struct Part {
      method::Input input;
      const char* program;
      const char* what;
    };
    static constexpr Part kParts[] = {
        {method::Input::kOvenTemperature, "oven", "temperature"},
        {method::Input::kOvenRate, "oven", "rate"},
        {method::Input::kOvenHold, "oven", "hold"},
        {method::Input::kPressureProgramPressure, "pressureProgram", "pressure"},
        {method::Input::kPressureProgramRate, "pressureProgram", "rate"},
        {method::Input::kPressureProgramHold, "pressureProgram", "hold"},
    };
    for (const Part& part : kParts) {
      if (part.input != e.problem->input) continue;
      val step = val::object();
      step.set("index", static_cast<unsigned>(e.problem->index));
      step.set("what", std::string(part.what));
      result_["error"].set(part.program, step);
    }
  }
  // The command failed with the lines it wrote to standard error.
  void Failed() {
    const bool de = words_.language == words::Language::kGerman;
    Fail(std::nullopt,
         last_.empty() ? (de ? "lässt sich nicht berechnen" : "cannot be computed") : last_);
  }

  void Set(const char* key, const val& value) { result_.set(key, value); }
  void Set(const char* key, const std::string& value) { result_.set(key, value); }
  val Result() const { return result_; }

 private:
  PageWords words_;
  val result_ = val::object();
  val notes_ = val::array();
  val file_ = val::array();
  std::string last_;  // the last line written, the file's or not
};

// What the page's program tool shows beside a run's table, in the page's
// notation: the phase ratio of a column with a film (empty without), the
// run time of an oven program (empty for a sweep) and the column's length
// or diameter solved for ({unknown, text, link}: the header's six
// significant digits, in the page's notation and in the point notation a
// field takes; null without --solve).
void RunTexts(Answer& answer, const method::Method& m, const std::string& separator) {
  // Checked by RequestOf: the column is one.
  const method::Column column = method::SolveColumn(m).value_or(m.column);
  answer.Set("phaseRatio",
             method::Film(column) > 0
                 ? method::Text(method::Shown::kPhaseRatio, method::PhaseRatio(column), separator)
                 : std::string());
  const auto* oven = std::get_if<method::OvenProgram>(&m.program);
  answer.Set("runTime", oven ? method::RunTimeText(*oven, separator) : std::string());
  if (!m.solve) return answer.Set("solved", val::null());
  const bool length = m.solve->unknown == calc::ColumnSize::kLength;
  const long double value = length ? column.length : column.diameter;
  val solved = val::object();
  solved.set("unknown", std::string(length ? "length" : "diameter"));
  solved.set("text", method::Significant(value, 6, separator));
  solved.set("link", method::Significant(value, 6));
  answer.Set("solved", solved);
}

// The json is written unless the options ask for another format: the
// program tool asks for the table alone while its fields are typed in (the
// shortest texts of the json's numbers take nine tenths of the time here,
// where printf and strtod compute in software long double) and for the json
// when it is downloaded.
void Run(Answer& answer, const tcalc::Given& given, const std::string& separator) {
  const tcalc::Request r = tcalc::RequestOf(given);
  const method::Method& m = r.method;
  const std::vector<long double> temperatures = method::Temperatures(m);
  if (temperatures.size() > method::kPageRunRows)
    throw tcalc::Wrong(std::holds_alternative<method::OvenProgram>(m.program)
                           ? tcalc::Opt::kEvery
                           : tcalc::Opt::kTemperature,
                       words::Refusal{words::Refusal::Kind::kTooManyRows,
                                      words::Control::kOption,
                                      {},
                                      {},
                                      static_cast<long double>(method::kPageRunRows)});
  answer.Add(answer::ViscosityNote(m.column.gas, m.viscosity, temperatures));
  for (const answer::Note& note : answer::OvenNotes(m)) answer.Add(note);
  const std::vector<method::Row> rows = method::Rows(m);
  method::TableOptions options{r.unit, r.wide};
  options.german = answer.Words().language == words::Language::kGerman;
  answer.Set("columns", Columns(method::Table(m, rows, options, separator)));
  if (!given.Has(tcalc::Opt::kFormat) || r.format == tcalc::OutputFormat::kJson)
    answer.Set("json", tcalc::RunJson(m, rows));
  RunTexts(answer, m, separator);
}

// `lines` the side-by-side table's rows ({keys, titles, original,
// translated, heads}), `caption` the line above it, `gain` its speed-gain
// line, `times` the retention times under it ([[original, translated],
// ...]), in the page's words; `json` tessaron-calc's; with
// a solute file, `predicted` the columns of its side-by-side table of
// predicted retention times and `originalPredicted`/`translatedPredicted`
// each method's prediction, their cells with `separator`.
void Translate(Answer& answer, const tcalc::Given& given, const tcalc::FileReader& read,
               const std::string& separator) {
  tcalc::TranslateRequest r = tcalc::TranslateRequestOf(given);
  const method::Method& m = r.original;
  const auto translation = method::Translate(m, r.change);
  if (const auto* failure = std::get_if<method::TranslateFailure>(&translation)) {
    const PageWords& w = answer.Words();
    const words::Failure why =
        words::WhyNotTranslated(*failure, r.change, w.language, w.separator, words::Face::kPage);
    std::string option;
    if (why.input == method::Input::kRetentionTime)
      option = "--retention-times";
    else if (why.input)
      option = r.target;
    throw tcalc::UsageError(option.empty() ? why.reason : option + ": " + why.reason);
  }
  const auto& t = std::get<method::Translation>(translation);
  for (const answer::Note& note : answer::TranslationNotes(m, r.change, t)) answer.Add(note);
  std::optional<tcalc::SideBySide> predicted;
  if (!r.solutes.empty()) {
    predicted = tcalc::PredictBoth(r.solutes, m, t.run, answer.ErrOut(), read, answer.File());
    if (!predicted) return answer.Failed();
  }
  const tcalc::SideBySide* both = predicted ? &*predicted : nullptr;
  const PageWords& w = answer.Words();
  const words::TranslationLines lines =
      words::TranslationLinesOf(t, r.unit, w.language, separator, words::Face::kPage);
  val sides = val::object();
  sides.set("keys", Texts(lines.keys));
  sides.set("titles", Texts(lines.titles));
  sides.set("original", Texts(lines.original));
  sides.set("translated", Texts(lines.translated));
  sides.set("heads", Texts({words::OriginalHead(w.language), words::TranslatedHead(w.language)}));
  answer.Set("lines", sides);
  answer.Set("caption", words::TranslationCaption(t, w.language, separator));
  answer.Set("gain", words::SpeedGainLine(r.change, t, w.language, separator));
  val times = val::array();
  for (const words::RetentionTimeTexts& time : words::RetentionTimesOf(r.change, t, separator))
    times.call<void>("push", Texts({time.original, time.translated}));
  answer.Set("times", times);
  // The json only when asked for, as a run's (Run): with a large solute
  // file its shortest number texts cost a sixth of the whole.
  if (!given.Has(tcalc::Opt::kTranslateFormat) || r.format == tcalc::OutputFormat::kJson) {
    r.format = tcalc::OutputFormat::kJson;
    answer.Set("json", tcalc::FormatTranslation(r, t, both));
  }
  if (both != nullptr) {
    const auto& solutes = both->table.solutes;
    answer.Set("predicted",
               Columns(method::SideBySideTable(solutes, both->original, both->translated,
                                               t.speedGain, separator, w.language)));
    answer.Set("originalPredicted",
               Columns(method::PredictionTable(m, solutes, both->original, separator, w.language)));
    answer.Set(
        "translatedPredicted",
        Columns(method::PredictionTable(t.run, solutes, both->translated, separator, w.language)));
  }
}

// With the summary (no --curve): `columns` the cells of the table (the
// point's name first), `header` the lines above it and `unshown` those
// below it (an optimum the table cannot show). With --format json only
// `json`, which is all a plot needs.
void Efficiency(Answer& answer, const tcalc::Given& given, const std::string& separator) {
  tcalc::EfficiencyRequest r = tcalc::EfficiencyRequestOf(given);
  const method::Method& m = r.method;
  const bool jsonOnly = r.format == tcalc::OutputFormat::kJson;
  if (!r.curve && !jsonOnly) {
    const words::Language language = answer.Words().language;
    const method::EfficiencyTable table = method::EfficiencyTableOf(
        m, r.solute, method::EfficiencyOf(m, r.solute), r.assumedPhaseDiffusion, r.unit, language,
        separator, words::Face::kPage);
    std::vector<std::string> header;
    for (const method::HeaderLine& line : table.header)
      header.push_back(line.label + ": " + line.text);
    answer.Set("columns", Columns(table.columns));
    answer.Set("header", Texts(header));
    answer.Set("unshown", Texts(table.unshown));
  }
  r.format = tcalc::OutputFormat::kJson;
  answer.Set("json", tcalc::FormatEfficiency(r));
  answer.Add(answer::ViscosityNote(m.column.gas, m.viscosity, method::Temperatures(m)));
}

void Predict(Answer& answer, const tcalc::Given& given, const tcalc::FileReader& read,
             const std::string& separator) {
  tcalc::PredictRequest r = tcalc::PredictRequestOf(given);
  const method::Method& m = r.method;
  answer.Add(answer::ProgramViscosityNote(m));
  for (const answer::Note& note : answer::OvenNotes(m)) answer.Add(note);
  const tcalc::FileWords file = answer.File();
  const auto table = tcalc::ReadSoluteFile(r.solutes, answer.ErrOut(), read, file);
  if (!table) return answer.Failed();
  const auto prediction =
      tcalc::PredictUnder(m, *table, r.solutes, "predict", answer.ErrOut(), file);
  if (!prediction) return answer.Failed();
  answer.Set("columns", Columns(method::PredictionTable(m, table->solutes, *prediction, separator,
                                                        answer.Words().language)));
  if (!given.Has(tcalc::Opt::kFormat) || r.format == tcalc::OutputFormat::kJson) {
    r.format = tcalc::OutputFormat::kJson;
    answer.Set("json", tcalc::FormatPrediction(r, *table, *prediction));
  }
}

val Command(const std::string& name, const val& options, const std::string& solutesName,
            const std::string& solutesText, const std::string& separator,
            const std::string& language) {
  Answer answer(
      {language == "de" ? words::Language::kGerman : words::Language::kEnglish, separator});
  const tcalc::FileReader read = [&](const std::string& file,
                                     std::string* why) -> std::optional<std::string> {
    if (file == solutesName) return solutesText;
    *why = "no such file was picked";
    return std::nullopt;
  };
  try {
    const tcalc::Scope scope = ScopeOf(name);
    if (scope == 0) throw tcalc::UsageError(name + ": not a command");
    const tcalc::Given given = GivenOf(scope, options);
    if (name == "run") Run(answer, given, separator);
    if (name == "translate") Translate(answer, given, read, separator);
    if (name == "efficiency") Efficiency(answer, given, separator);
    if (name == "predict") Predict(answer, given, read, separator);
  } catch (const tcalc::UsageError& e) {
    answer.FailAt(e);
  } catch (const std::exception& e) {
    answer.Fail(std::nullopt, e.what());
  }
  return answer.Result();
}

// The long names of the options that the command `name` takes.
val OptionsOf(const std::string& name) {
  const tcalc::Scope scope = ScopeOf(name);
  val names = val::array();
  for (const tcalc::OptionRow& row : tcalc::Options())
    if ((row.scope & scope) != 0) names.call<void>("push", std::string(tcalc::NameOf(row.id)));
  return names;
}

}  // namespace

EMSCRIPTEN_BINDINGS(tessaron_workbench) {
  emscripten::function("command", &Command);
  emscripten::function("optionsOf", &OptionsOf);
}
