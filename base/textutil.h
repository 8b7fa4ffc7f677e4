#pragma once

// Small text helpers that every layer shares: ASCII case and well-formed
// UTF-8. Locale-free: nothing here asks the C library about characters.

#include <cstddef>
#include <string>
#include <string_view>

namespace textutil {

// `c` with an ASCII capital made small; every other byte as it is.
constexpr char LowerAscii(char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string LowerAscii(std::string_view text);

// The same text but for the case of ASCII letters ("Helium", "helium").
bool SameWord(std::string_view a, std::string_view b) noexcept;

// Length of a well-formed UTF-8 sequence at the start of `text`, 0 if it is
// not one (stray continuation byte, overlong form, surrogate, beyond U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view text) noexcept;

// Whether all of `text` is well-formed UTF-8.
bool IsUtf8(std::string_view text) noexcept;

// `text` safe to show in a line: a quote and a backslash with a backslash
// before them, a C0 control character and DEL as \xNN.
std::string Escaped(std::string_view text);

}  // namespace textutil
