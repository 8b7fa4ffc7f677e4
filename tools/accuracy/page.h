#pragma once

// The text helpers of tessaron-accuracy's page, and its sections that live in
// files of their own. Numbers are written with std::to_chars, so the locale
// never reaches them.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>

namespace accuracy {

inline std::string Fixed(long double value, int decimals) {
  char text[64];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                                       std::chars_format::fixed, decimals);
  return ec == std::errc() ? std::string(text, end) : std::string("?");
}

// "+0.56", "-2.43": the sign always shows, but for a value that rounds to
// zero. Built by appending: GCC 12 warns (-Wrestrict, a false alarm) about
// "+" + std::string in a release build.
inline std::string Signed(long double value, int decimals = 2) {
  std::string digits = Fixed(std::fabs(value), decimals);
  if (digits.find_first_not_of("0.") == std::string::npos) return digits;
  std::string text = value >= 0 ? "+" : "-";
  text += digits;
  return text;
}

// Writes each part in turn. Nothing is concatenated: GCC 12 warns
// (-Wrestrict, a false alarm) about "literal" + std::string in a release
// build.
template <class... Parts>
void Print(const Parts&... parts) {
  (std::fputs(std::string(parts).c_str(), stdout), ...);
}

// The plate height's model, its assumptions and its checks (plateheight.cpp).
void PrintPlateHeight();

// Predicted retention times against measured ones, and what the migration
// integral assumes at an atmospheric outlet (retention_section.cpp).
void PrintRetention();

}  // namespace accuracy
