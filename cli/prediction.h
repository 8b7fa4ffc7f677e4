#pragma once

// tessaron-calc predict: the retention times of a solute file's compounds
// under one method, from the core's prediction (core/separation/predict.h).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json.h"
#include "methodtable.h"
#include "options.h"
#include "output.h"
#include "predict.h"
#include "solutes.h"
#include "words.h"

namespace tcalc {

// Reads a file whole by its name, or says why not in `why` and returns
// nullopt. The default reads the file system ("-": standard input); the
// page hands in the text of a file the user picked.
using FileReader =
    std::function<std::optional<std::string>(const std::string& name, std::string* why)>;

// How the lines about the solute file itself are worded (words.h,
// solutewords.h) and where they go: by default in the command line's
// English to `err` with the rest; the page asks for its language and
// separator and takes them apart from the method's faults.
struct FileWords {
  words::Language language = words::Language::kEnglish;
  std::string separator = ".";
  words::Face face = words::Face::kCommandLine;
  Out out;  // the file's lines; empty: to `err`
};

// The compounds of a solute file; nullopt once the file's lines have had
// why not: the file that cannot be read, or each line that cannot. A table
// read has its notes there too ("warning: ...").
std::optional<retention::SoluteTable> ReadSoluteFile(const std::string& name, const Out& err,
                                                     const FileReader& read = {},
                                                     const FileWords& words = {});

// Where the compounds of the file `name` elute under `m`; nullopt once `err`
// has had why not, a message of `command` ("predict"), or the file's lines
// the rows that describe no compound.
std::optional<method::MethodPrediction> PredictUnder(const method::Method& m,
                                                     const retention::SoluteTable& table,
                                                     const std::string& name,
                                                     std::string_view command, const Out& err,
                                                     const FileWords& words = {});

// The compounds of a solute file under a method and its translation.
struct SideBySide {
  retention::SoluteTable table;
  method::MethodPrediction original;
  method::MethodPrediction translated;
};
std::optional<SideBySide> PredictBoth(const std::string& name, const method::Method& original,
                                      const method::Method& translated, const Out& err,
                                      const FileReader& read = {}, const FileWords& words = {});

// Both methods' retention times, a row per compound in the order of the
// original's, beside the original's divided by the speed gain
// (method::SideBySideTable), with its title line.
std::string SideBySideTable(const SideBySide& predicted, long double speedGain);
// The same as a json array of {"name", "original_min", "translated_min",
// "original_beyond_program", "translated_beyond_program"}.
json::Value SideBySideJson(const SideBySide& predicted);

// The rows of a prediction in the request's format.
std::string FormatPrediction(const PredictRequest& request, const retention::SoluteTable& table,
                             const method::MethodPrediction& prediction);

// Reads the request's solute file, predicts and writes the rows to `out` in
// the request's format. What is wrong goes to `err`, a whole line each: the
// file that cannot be read, or every line of it that cannot, or why the
// method has no prediction; then nothing goes to `out` and it returns false.
bool WritePrediction(const PredictRequest& request, const Out& out, const Out& err,
                     const FileReader& read = {});

}  // namespace tcalc
