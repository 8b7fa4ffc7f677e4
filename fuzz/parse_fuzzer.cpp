// Reading number texts from any bytes.
//
// Input: the first byte picks the decimal separator, the rest is the text.
// Holds when: reading returns either "invalid" or a finite value; a value is
// accepted only from a text of the number grammar; and a text of the grammar
// whose value lies well inside the extended range (at most 40 mantissa digits,
// an exponent of at most 999) is accepted with the value the C library reads
// from the same number. Hangs show up as libFuzzer timeouts.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "check.h"
#include "numtext.h"

namespace {

struct Shape {
  bool valid = false;  // the text matches the number grammar
  bool plain = false;  // ...and its value is far from the ends of the range
  std::string cText;   // the same number in C notation
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The grammar, written out independently of the reader under test: spaces,
// an optional sign, digits with an optional separator and more digits (at
// least a digit or the separator), an optional exponent (E or e, optional
// sign, digits read while the exponent so far is below 500), spaces.
Shape Scan(std::string_view t, std::string_view sep) {
  Shape s;
  std::size_t i = 0;
  auto digitAt = [&] { return i < t.size() && IsDigit(t[i]); };
  while (i < t.size() && t[i] == ' ') ++i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) s.cText += t[i++];
  int digits = 0;
  while (digitAt()) s.cText += t[i++], ++digits;
  bool separator = false;
  if (t.substr(i).starts_with(sep)) {
    separator = true;
    i += sep.size();
    s.cText += '.';
    while (digitAt()) s.cText += t[i++], ++digits;
  }
  if (digits == 0 && !separator) return s;
  if (digits == 0) s.cText += '0';
  int exponent = 0;
  bool negativeExponent = false;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativeExponent = t[i++] == '-';
    while (digitAt()) {
      if (exponent >= 500) return s;  // a digit left over
      exponent = exponent * 10 + (t[i++] - '0');
    }
  }
  while (i < t.size() && t[i] == ' ') ++i;
  if (i != t.size()) return s;
  s.valid = true;
  s.plain = digits <= 40 && exponent <= 999;
  s.cText += 'e';
  if (negativeExponent) s.cText += '-';
  s.cText += std::to_string(exponent);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view sep = fuzzcheck::kSeparators[data[0] % fuzzcheck::kSeparatorCount];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const auto value = numtext::Parse(text, sep);
  const Shape shape = Scan(text, sep);
  auto seen = [&] {
    return "text " + fuzzcheck::Quote(text) + ", separator " + fuzzcheck::Quote(sep) + ", read " +
           (value ? fuzzcheck::Show(*value) : std::string("invalid"));
  };

  if (value) {
    FUZZ_CHECK(std::isfinite(*value), seen());
    FUZZ_CHECK(shape.valid, "accepted outside the grammar: " + seen());
  }
  if (shape.plain) {
    FUZZ_CHECK(value.has_value(), "rejected a plain number: " + seen());
    const long double expected = std::strtold(shape.cText.c_str(), nullptr);
    FUZZ_CHECK(std::fabs(*value - expected) <= std::fabs(expected) * 1e-15L,
               seen() + ", expected " + fuzzcheck::Show(expected));
  }
  // The strict reader of the command line and its files reads a number that
  // the field's reader takes as the same value (it also takes a zero with a
  // long exponent, which the field's reader stops reading), and only what a
  // double stores as a number other than zero where it is not zero.
  if (sep == ".") {
    const numtext::Strict strict = numtext::ParseStrict(text);
    if (strict.fault == numtext::Strict::Fault::kNone) {
      if (value) FUZZ_CHECK(*value == strict.value, "strict " + seen());
      const auto stored = static_cast<double>(strict.value);
      FUZZ_CHECK(std::isfinite(stored) && (stored != 0) == (strict.value != 0), "strict " + seen());
    }
  }
  return 0;
}
