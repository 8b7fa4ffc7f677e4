// tessaron-calc: the calculator on the command line. Reads the column, the
// gas, one set quantity and the conditions from the options, runs the
// window's recalculation for each temperature and prints the values as a
// table, csv or json. A wrong command line gets one line on standard error
// and exit status 2, with nothing on standard output.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "futils.h"
#include "options.h"
#include "output.h"
#include "oven.h"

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
    const std::variant<tcalc::Request, std::string> parsed = tcalc::ParseCommandLine(argc, argv);
    if (const std::string* text = std::get_if<std::string>(&parsed)) {
      out = *text;
    } else {
      const tcalc::Request& request = std::get<tcalc::Request>(parsed);
      out = tcalc::FormatRows(request, tcalc::RunProgram(request));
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
