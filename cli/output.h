#pragma once

// What tessaron-calc prints: a table for people, csv and json for scripts.

#include <string>

#include "method.h"
#include "options.h"

namespace tcalc {

// The whole output of a request's rows, in its format.
std::string FormatRun(const Request& request, const Run& run);

// The whole output of a translation, in its format.
std::string FormatTranslation(const TranslateRequest& request, const Translation& translation);

// The note for standard error when the translation changes the phase ratio.
std::string PhaseRatioNote(const Translation& translation);

}  // namespace tcalc
