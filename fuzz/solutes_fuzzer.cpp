// Reading solute files from any bytes, and predicting from what they give.
//
// Input: the bytes of a solute file.
// Holds when: the reader gives either solutes or errors, never both and never
// neither; every error names a line of the text (1 to one past the last line);
// every solute is one Predict takes, with its line; and the prediction over a
// short program gives one row per solute, sorted by retention time, each time
// a number above zero or +inf with its elution marked never.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "retention.h"
#include "solutes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const retention::SoluteTable table = retention::ReadSolutes(text);
  const std::string input = fuzzcheck::Quote(text);
  FUZZ_CHECK(table.errors.empty() != table.solutes.empty(), input);
  FUZZ_CHECK(table.solutes.size() == table.lines.size(), input);
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const retention::ReadError& e : table.errors)
    FUZZ_CHECK(e.line >= 1 && e.line <= lines, input + " line " + std::to_string(e.line));
  for (std::size_t i = 0; i < table.solutes.size(); ++i) {
    FUZZ_CHECK(retention::IsValid(table.solutes[i]), input);
    FUZZ_CHECK(table.lines[i] >= 1 && table.lines[i] <= lines, input);
    FUZZ_CHECK(i == 0 || table.lines[i] > table.lines[i - 1], input);
  }
  if (table.solutes.empty()) return 0;

  const std::vector<retention::Corner> program{{0, 313.15}, {1, 313.15}, {6, 573.15}};
  const retention::PredictResult r = retention::Predict(
      table.solutes, program,
      [](double, double kelvin) { return 0.5 * std::pow(kelvin / 313.15, 0.7); }, 250);
  FUZZ_CHECK(!r.error, input);
  FUZZ_CHECK(r.rows.size() == table.solutes.size(), input);
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    const retention::Prediction& p = r.rows[i];
    const bool never = p.elution == retention::Elution::kNever;
    FUZZ_CHECK(
        never ? p.retentionTime == INFINITY : std::isfinite(p.retentionTime) && p.retentionTime > 0,
        input + " time " + fuzzcheck::Show(p.retentionTime));
    FUZZ_CHECK(i == 0 || r.rows[i - 1].retentionTime <= p.retentionTime, input);
  }
  // A row whose k lies beyond the double range all along the program never
  // elutes.
  for (const retention::ReadError& e : retention::CheckRetention(table, 313.15, 573.15, 250)) {
    const auto row = std::find_if(
        r.rows.begin(), r.rows.end(),
        [&](const retention::Prediction& p) { return table.lines[p.solute] == e.line; });
    FUZZ_CHECK(row != r.rows.end() && row->elution == retention::Elution::kNever,
               input + " line " + std::to_string(e.line));
  }
  return 0;
}
