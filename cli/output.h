#pragma once

// What tessaron-calc prints: a table for people, csv and json for scripts.

#include <string>
#include <vector>

#include "options.h"
#include "oven.h"

namespace tcalc {

// The whole output for the rows of a request, in its format.
std::string FormatRows(const Request& request, const std::vector<Row>& rows);

}  // namespace tcalc
