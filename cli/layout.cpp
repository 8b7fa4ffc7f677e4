#include "layout.h"

#include <algorithm>

namespace tcalc::layout {

std::size_t Width(std::string_view text) {
  std::size_t n = 0;
  for (const char ch : text) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return n;
}

std::string Columns(const std::vector<method::TableColumn>& columns, std::size_t rows) {
  std::vector<std::size_t> widths;
  for (const method::TableColumn& column : columns) {
    std::size_t width = std::max(Width(column.title), Width(column.unit));
    for (const std::string& cell : column.cells) width = std::max(width, Width(cell));
    widths.push_back(width);
  }
  std::string out;
  const auto line = [&](auto cellOf) {
    std::string text;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const std::string& cell = cellOf(columns[i]);
      const std::string pad(widths[i] - Width(cell), ' ');
      text += std::string(i == 0 ? 0 : 2, ' ') + (columns[i].words ? cell + pad : pad + cell);
    }
    text.erase(text.find_last_not_of(' ') + 1);
    out += text + "\n";
  };
  line([](const method::TableColumn& c) -> const std::string& { return c.title; });
  line([](const method::TableColumn& c) -> const std::string& { return c.unit; });
  for (std::size_t row = 0; row < rows; ++row)
    line([row](const method::TableColumn& c) -> const std::string& { return c.cells[row]; });
  return out;
}

}  // namespace tcalc::layout
