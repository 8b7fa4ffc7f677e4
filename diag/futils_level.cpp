// The diagnostic threshold as the user sets it: a level's text, and the
// environment variable that every program reads at its start.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "futils.h"

namespace futils {

namespace {

// A value from the environment as it can stand in one line: printable ASCII
// as it is, any other byte as \xHH, and no more than 32 bytes of it.
std::string Shown(std::string_view value) {
  constexpr std::size_t kShownBytes = 32;
  std::string out;
  for (std::size_t i = 0; i < value.size() && i < kShownBytes; ++i) {
    const auto byte = static_cast<unsigned char>(value[i]);
    if (byte >= 0x20 && byte < 0x7F) {
      out += static_cast<char>(byte);
    } else {
      constexpr char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  if (value.size() > kShownBytes) out += "...";
  return out;
}

}  // namespace

std::optional<std::int32_t> ApplyLogLevelEnvironment(std::string_view program) {
  const char* value = std::getenv(kLogLevelVariable);
  if (value == nullptr || *value == '\0') return std::nullopt;
  const std::optional<std::int32_t> level = ParseLogLevel(value);
  if (!level) {
    const std::string line = std::string(program) + ": ignoring " + kLogLevelVariable + "=\"" +
                             Shown(value) + "\": not a level from 0 to " +
                             std::to_string(kMaxLogLevel) + "\n";
    std::fputs(line.c_str(), stderr);
    return std::nullopt;
  }
  ProcessWriter().LogLevel = *level;
  return level;
}

}  // namespace futils
