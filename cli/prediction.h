#pragma once

// tessaron-calc predict: the retention times of a solute file's compounds
// under one method, from the core's prediction (core/predict.h).

#include "options.h"
#include "output.h"

namespace tcalc {

// Reads the request's solute file, predicts and writes the rows to `out` in
// the request's format. What is wrong goes to `err`, a whole line each: the
// file that cannot be read, or every line of it that cannot, or why the
// method has no prediction; then nothing goes to `out` and it returns false.
bool WritePrediction(const PredictRequest& request, const Out& out, const Out& err);

}  // namespace tcalc
