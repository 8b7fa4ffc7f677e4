// Writing numbers in the display formats.
//
// Input: one selector byte, then the 8 bytes of a double (any bit pattern:
// finite, denormal, infinite, NaN). The selector picks the format (one of the
// (precision, decimals) pairs the window shows, or the general format), the
// separator, and whether the value is first multiplied, in extended
// precision, by a pressure-unit factor as the pressure field does.
// Holds when, for a finite value:
//   - the text has the expected shape: optional "-", digits, the separator
//     and exactly D decimals, or the scientific form with a mantissa of at
//     most P digits and an exponent of at least D digits; no grouping;
//   - "-" stands exactly when the value is negative and a digit is left;
//   - the text reads back, under the same separator, to a value that writes
//     the same text again, and that lies within half a unit of the last shown
//     digit of the value (plus the rounding to 18 digits that comes first);
// and infinities and NaN show as "INF", "-INF" and "NAN".

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "check.h"
#include "numtext.h"

namespace {

struct Format {
  int precision;  // 0: the general format
  int decimals;
};

// Every pair the window uses, then the general format.
constexpr Format kFormats[] = {{6, 1}, {6, 2}, {6, 3}, {7, 1}, {7, 3}, {0, 0}};
constexpr int kFormatCount = 6;
constexpr long double kFactors[] = {1.0L, 0.001L, 1.45E-4L, 1E-5L};

// The parts of a written number.
struct Parts {
  bool negative = false;
  std::string integer;   // digits before the separator (or the mantissa digit)
  std::string fraction;  // digits after the separator
  bool separator = false;
  bool scientific = false;
  bool negativeExponent = false;
  std::string exponent;  // digits after "E"
};

bool AllDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::optional<Parts> Split(std::string_view t, std::string_view sep) {
  Parts p;
  if (t.starts_with("-")) p.negative = true, t.remove_prefix(1);
  if (const auto e = t.find('E'); e != std::string_view::npos) {
    p.scientific = true;
    std::string_view exp = t.substr(e + 1);
    if (exp.starts_with("-")) p.negativeExponent = true, exp.remove_prefix(1);
    if (exp.empty() || !AllDigits(exp)) return std::nullopt;
    p.exponent = exp;
    t = t.substr(0, e);
  }
  if (const auto s = t.find(sep); s != std::string_view::npos) {
    p.separator = true;
    p.fraction = t.substr(s + sep.size());
    t = t.substr(0, s);
    if (!AllDigits(p.fraction)) return std::nullopt;
  }
  if (t.empty() || !AllDigits(t)) return std::nullopt;
  p.integer = t;
  return p;
}

// Significant digits shown: integer and fraction without leading and
// trailing zeros.
std::string Significant(const Parts& p) {
  std::string s = p.integer + p.fraction;
  s.erase(0, s.find_first_not_of('0'));
  if (const auto last = s.find_last_not_of('0'); last != std::string::npos) s.erase(last + 1);
  return s;
}

long double Pow10(int n) {
  return std::pow(10.0L, static_cast<long double>(n));
}

std::string Seen(long double value, const Format& f, std::string_view sep,
                 const std::string& text) {
  return "value " + fuzzcheck::Show(value) + ", format (" + std::to_string(f.precision) + "," +
         std::to_string(f.decimals) + "), separator " + fuzzcheck::Quote(sep) + ", text " +
         fuzzcheck::Quote(text);
}

void CheckSpecial(long double x, const std::string& text, const std::string& seen) {
  if (std::isnan(x)) FUZZ_CHECK(text == "NAN", seen);
  if (std::isinf(x)) FUZZ_CHECK(text == (x < 0 ? "-INF" : "INF"), seen);
}

void CheckFixed(long double x, const Format& f, std::string_view sep) {
  const std::string text = numtext::FormatFixed(x, f.precision, f.decimals, sep);
  const std::string seen = Seen(x, f, sep, text);
  if (!std::isfinite(x)) return CheckSpecial(x, text, seen);

  const auto parts = Split(text, sep);
  FUZZ_CHECK(parts.has_value(), "not a number text: " + seen);
  const std::string digits = Significant(*parts);
  FUZZ_CHECK(parts->negative == (x < 0 && !digits.empty()), "sign: " + seen);

  // The shown exponent E (value = 0.d1d2... x 10^E) and the unit of the last
  // kept digit, 10^(E - min(E + D, P)).
  int e = 0;
  if (parts->scientific) {
    FUZZ_CHECK(!parts->negativeExponent && parts->integer.size() == 1 && parts->integer != "0" &&
                   static_cast<int>(parts->exponent.size()) >= f.decimals &&
                   parts->integer.size() + parts->fraction.size() <=
                       static_cast<std::size_t>(f.precision) &&
                   (parts->separator == !parts->fraction.empty()) &&
                   (parts->fraction.empty() || parts->fraction.back() != '0'),
               "scientific shape: " + seen);
    e = std::stoi(parts->exponent) + 1;
    FUZZ_CHECK(e > f.precision, "scientific below P integer digits: " + seen);
  } else {
    FUZZ_CHECK(parts->separator && static_cast<int>(parts->fraction.size()) == f.decimals &&
                   (parts->integer == "0" || parts->integer[0] != '0'),
               "fixed shape: " + seen);
    e = parts->integer == "0" ? 0 : static_cast<int>(parts->integer.size());
    FUZZ_CHECK(e <= f.precision, "more than P integer digits: " + seen);
  }
  FUZZ_CHECK(static_cast<int>(digits.size()) <= f.precision, "too many digits: " + seen);
  const long double unit = Pow10(e - std::min(e + f.decimals, f.precision));

  const auto back = numtext::Parse(text, sep);
  FUZZ_CHECK(back.has_value(), "does not read back: " + seen);
  const std::string again = numtext::FormatFixed(*back, f.precision, f.decimals, sep);
  FUZZ_CHECK(again == text, seen + ", reads back as " + fuzzcheck::Show(*back) + ", which writes " +
                                fuzzcheck::Quote(again));
  const long double error = std::fabs(*back - x);
  FUZZ_CHECK(error <= unit * 0.5000001L + std::fabs(x) * 1e-17L,
             "rounded too far: " + seen + ", unit " + fuzzcheck::Show(unit));
}

void CheckGeneral(long double x, std::string_view sep) {
  constexpr Format f{0, 0};
  const std::string text = numtext::FormatGeneral(x, sep);
  const std::string seen = Seen(x, f, sep, text);
  if (!std::isfinite(x)) return;  // the general format only ever sees start-up values

  const auto parts = Split(text, sep);
  FUZZ_CHECK(parts.has_value(), "not a number text: " + seen);
  FUZZ_CHECK(parts->negative == (x < 0 && text != "0"), "sign: " + seen);
  FUZZ_CHECK(parts->separator == !parts->fraction.empty() &&
                 (parts->fraction.empty() || parts->fraction.back() != '0') &&
                 (parts->integer == "0" || parts->integer[0] != '0') &&
                 Significant(*parts).size() <= 15,
             "general shape: " + seen);

  const auto back = numtext::Parse(text, sep);
  FUZZ_CHECK(back.has_value(), "does not read back: " + seen);
  const std::string again = numtext::FormatGeneral(*back, sep);
  FUZZ_CHECK(again == text, seen + ", reads back as " + fuzzcheck::Show(*back) + ", which writes " +
                                fuzzcheck::Quote(again));
  const long double error = std::fabs(*back - x);
  FUZZ_CHECK(error <= std::fabs(x) * 5.02e-15L, "rounded too far: " + seen);

  // Scientific only from 15 integer digits up and below 0.0001; values that
  // lie within rounding of either end may go either way.
  const long double a = std::fabs(*back);
  if (parts->scientific) {
    FUZZ_CHECK(a >= 1e15L * (1 - 1e-14L) || a < 1e-4L * (1 + 1e-14L), "needless E: " + seen);
  } else {
    FUZZ_CHECK(a == 0 || (a < 1e15L && a >= 1e-4L * (1 - 1e-14L)), "missing E: " + seen);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 + sizeof(double)) return 0;
  const std::uint8_t selector = data[0];
  double d;
  std::memcpy(&d, data + 1, sizeof d);

  const Format& f = kFormats[selector % kFormatCount];
  const std::string_view sep = fuzzcheck::kSeparators[(selector / kFormatCount) % 3];
  const long double x = static_cast<long double>(d) * kFactors[(selector / 18) % 4];

  if (f.precision == 0) {
    CheckGeneral(x, sep);
  } else {
    CheckFixed(x, f, sep);
  }
  return 0;
}
