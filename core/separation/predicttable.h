#pragma once

// The texts of a prediction of retention times (predict.h), as every face
// shows them, in the digits of a method's table (methodtable.h).

#include <span>
#include <string_view>
#include <vector>

#include "methodtable.h"
#include "predict.h"
#include "words.h"

namespace method {

// Each compound's row of a prediction, by its index in the solute file.
std::vector<const retention::Prediction*> ByCompound(const MethodPrediction& prediction);

// The columns of a prediction (predict.h), a row per compound in the order
// of its rows: the compound's name, its retention time, elution temperature,
// k at elution and k at the program's first temperature (titled with it),
// and where a compound elutes after the program's end, a note saying so.
// Titles and notes in `language`.
std::vector<TableColumn> PredictionTable(const Method& method,
                                         std::span<const retention::Solute> solutes,
                                         const MethodPrediction& prediction,
                                         std::string_view separator, words::Language language);

// Both methods of a translation side by side, a row per compound in the
// order of the original's retention times: its name, its retention time
// under each method, the original's divided by the speed gain and, where a
// compound elutes after either program's end, a note saying so.
std::vector<TableColumn> SideBySideTable(std::span<const retention::Solute> solutes,
                                         const MethodPrediction& original,
                                         const MethodPrediction& translated, long double speedGain,
                                         std::string_view separator, words::Language language);

}  // namespace method
