#pragma once

// Texts laid out in columns for the terminal.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "methodtable.h"

namespace tcalc::layout {

// Characters on the screen, counting each UTF-8 sequence once.
std::size_t Width(std::string_view text);

// Columns two spaces apart, numbers right-aligned and words
// (TableColumn::words) left-aligned, no trailing blanks: the titles,
// the units, then a line per row. Each column is measured once, over its
// title, its unit and all its cells.
std::string Columns(const std::vector<method::TableColumn>& columns, std::size_t rows);

}  // namespace tcalc::layout
