// tessaron-calc: the calculator on the command line. Reads the column, the
// gas, one set quantity and the conditions from the options, asks the engine
// at each temperature of the program and prints the values as a table, csv
// or json; `tessaron-calc translate` moves a method to another column or
// gas. A wrong command line gets one line on standard error and exit status
// 2, with nothing on standard output.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "futils.h"
#include "options.h"
#include "output.h"

namespace {

bool Write(std::FILE* stream, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A diagnostic of the flow equations goes to standard error, so that it
  // can never land inside the csv or json on standard output.
  futils::ProcessWriter().LogHandle = STDERR_FILENO;
  std::string out;
  try {
    const auto parsed = tcalc::ParseCommandLine(argc, argv);
    if (const auto* text = std::get_if<std::string>(&parsed)) {
      out = *text;
    } else if (const auto* request = std::get_if<tcalc::Request>(&parsed)) {
      const tcalc::Run run = tcalc::RunRequest(*request);
      std::vector<long double> celsius;
      for (const tcalc::Row& row : run.rows) celsius.push_back(row.temperature);
      Write(stderr, tcalc::ViscosityWarning(request->conditions, run.column.gas, celsius));
      out = tcalc::FormatRun(*request, run);
    } else {
      const auto& translate = std::get<tcalc::TranslateRequest>(parsed);
      const tcalc::Translation translation = tcalc::Translate(translate);
      std::vector<long double> celsius;
      for (const tcalc::OvenStep& step : translate.oven) celsius.push_back(step.temperature);
      Write(stderr, tcalc::ViscosityWarning(translate.fromConditions, translate.from.gas, celsius));
      if (translate.to.gas != translate.from.gas)
        Write(stderr, tcalc::ViscosityWarning(translate.toConditions, translate.to.gas, celsius));
      if (translation.filmKeepingPhaseRatio) Write(stderr, tcalc::PhaseRatioNote(translation));
      out = tcalc::FormatTranslation(translate, translation);
    }
  } catch (const tcalc::UsageError& e) {
    Write(stderr, std::string("tessaron-calc: ") + e.what() + "\n");
    return 2;
  }
  if (!Write(stdout, out)) {
    std::fputs("tessaron-calc: cannot write the output\n", stderr);
    return 1;
  }
  return 0;
}
