// A diagnostic level's text, read the same by every program and by the page
// (which writes no messages, but reads tessaron-calc's options).

#include "futils.h"

namespace futils {

std::optional<std::int32_t> ParseLogLevel(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::int32_t level = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    level = level * 10 + (c - '0');
    if (level > kMaxLogLevel) return std::nullopt;
  }
  return level;
}

}  // namespace futils
