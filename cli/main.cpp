// tessaron-calc: the calculator on the command line. Reads the column, the
// gas, one set quantity and the conditions from the options, asks the engine
// at each temperature of the program and prints the values as a table, csv
// or json; `tessaron-calc translate` moves a method to another column or
// gas, `tessaron-calc efficiency` gives the plate height and the optimum
// velocities, and `tessaron-calc predict` gives the retention times of a
// solute file's compounds under a method. A wrong command line gets one line
// on standard error and exit status 2, with nothing on standard output.

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "answer.h"
#include "futils.h"
#include "method.h"
#include "options.h"
#include "output.h"
#include "plateheight.h"
#include "prediction.h"
#include "reasons.h"
#include "solute.h"

namespace {

bool Write(std::FILE* stream, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
}

// Standard output, written a piece at a time through the C library's
// buffer; whether every piece got there.
class Output {
 public:
  void operator()(std::string_view text) {
    ok_ = ok_ && std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  }
  bool Done() { return ok_ && std::fflush(stdout) == 0 && !std::ferror(stdout); }

 private:
  bool ok_ = true;
};

}  // namespace

int main(int argc, char** argv) {
  // A diagnostic of the flow equations goes to standard error, so that it
  // can never land inside the csv or json on standard output.
  futils::ProcessWriter().LogHandle = STDERR_FILENO;
  futils::ApplyLogLevelEnvironment("tessaron-calc");
  // --log-level, once the command line is known to be right, overrides it.
  const auto applyLogLevel = [](const std::optional<int>& level) {
    if (level) futils::ProcessWriter().LogLevel = *level;
  };
  // Nothing reaches standard output before the command line is known to be
  // right; then csv and json go out row by row.
  Output out;
  try {
    const auto parsed = tcalc::ParseCommandLine(argc, argv);
    if (const auto* text = std::get_if<std::string>(&parsed)) {
      out(*text);
    } else if (const auto* request = std::get_if<tcalc::Request>(&parsed)) {
      applyLogLevel(request->logLevel);
      const method::Method& m = request->method;
      Write(stderr, tcalc::ViscosityWarning(m.column.gas, m.viscosity, method::Temperatures(m)));
      Write(stderr, tcalc::OvenWarnings(m));
      // Every row is computed before the first is written, so that the
      // notes on rows far off what an instrument does come before them, as
      // the other warnings do.
      const std::vector<method::Row> rows = method::Rows(m);
      for (const answer::Note& note : answer::FarOffNotes(m.column.gas, rows))
        Write(stderr, tcalc::NoteLine(note));
      tcalc::WriteRun(*request, rows, std::ref(out));
    } else if (const auto* efficiency = std::get_if<tcalc::EfficiencyRequest>(&parsed)) {
      applyLogLevel(efficiency->logLevel);
      const method::Method& m = efficiency->method;
      // Computed whole before it is written: a --curve that the model
      // refuses leaves standard output empty.
      const std::string text = tcalc::FormatEfficiency(*efficiency);
      Write(stderr, tcalc::ViscosityWarning(m.column.gas, m.viscosity, method::Temperatures(m)));
      out(text);
    } else if (const auto* predict = std::get_if<tcalc::PredictRequest>(&parsed)) {
      applyLogLevel(predict->logLevel);
      Write(stderr, tcalc::ProgramViscosityWarning(predict->method));
      Write(stderr, tcalc::OvenWarnings(predict->method));
      const auto err = [](std::string_view text) { Write(stderr, text); };
      if (!tcalc::WritePrediction(*predict, std::ref(out), err)) return 2;
    } else {
      const auto& translate = std::get<tcalc::TranslateRequest>(parsed);
      applyLogLevel(translate.logLevel);
      const auto translation = method::Translate(translate.original, translate.change);
      if (const auto* failure = std::get_if<method::TranslateFailure>(&translation))
        throw tcalc::UsageError(
            tcalc::reason::TranslateFailure(*failure, translate.change, translate.target));
      const auto& t = std::get<method::Translation>(translation);
      const method::Method& m = translate.original;
      Write(stderr, tcalc::TranslationWarnings(translate, t));
      std::optional<tcalc::SideBySide> predicted;
      if (!translate.solutes.empty()) {
        const auto err = [](std::string_view text) { Write(stderr, text); };
        predicted = tcalc::PredictBoth(translate.solutes, m, t.run, err);
        if (!predicted) return 2;
      }
      out(tcalc::FormatTranslation(translate, t, predicted ? &*predicted : nullptr));
      if (translate.format == tcalc::OutputFormat::kTable) out(tcalc::OptimumNote(translate));
    }
  } catch (const tcalc::UsageError& e) {
    Write(stderr, std::string("tessaron-calc: ") + e.what() + "\n");
    return 2;
  }
  if (!out.Done()) {
    std::fputs("tessaron-calc: cannot write the output\n", stderr);
    return 1;
  }
  return 0;
}
