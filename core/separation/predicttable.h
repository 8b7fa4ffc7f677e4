#pragma once

// The texts of a prediction of retention times (predict.h), as every face
// shows them, in the digits of a method's table (methodtable.h).

#include <span>
#include <string_view>
#include <vector>

#include "methodtable.h"
#include "predict.h"

namespace method {

// The columns of a prediction (predict.h), a row per compound in the order
// of its rows: the compound's name, its retention time, elution temperature,
// k at elution and k at the program's first temperature (titled with it),
// and where a compound elutes after the program's end, a note saying so.
std::vector<TableColumn> PredictionTable(const Method& method,
                                         std::span<const retention::Solute> solutes,
                                         const MethodPrediction& prediction,
                                         std::string_view separator);

}  // namespace method
