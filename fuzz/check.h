#pragma once

// Checks of the fuzz targets. A failed check prints what it saw and aborts;
// libFuzzer then keeps the input as a crash artefact.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzzcheck {

[[noreturn]] inline void Fail(const char* condition, const std::string& detail) {
  std::fprintf(stderr, "\nfuzz check failed: %s\n%s\n", condition, detail.c_str());
  std::abort();
}

// A text with its bytes made visible: printable ASCII as is, the rest as \xNN.
inline std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  return out + "\"";
}

// A value with all its digits (the fuzz targets run in the C locale).
inline std::string Show(long double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.21Lg", value);
  return buf;
}

// The decimal separators the targets try: the common two and one of two bytes
// (U+066B, the Arabic decimal separator).
inline constexpr std::string_view kSeparators[] = {".", ",", "\xD9\xAB"};
inline constexpr int kSeparatorCount = 3;

}  // namespace fuzzcheck

// The detail expression is evaluated only when the check fails.
#define FUZZ_CHECK(condition, detail)                          \
  do {                                                         \
    if (!(condition)) ::fuzzcheck::Fail(#condition, (detail)); \
  } while (0)
