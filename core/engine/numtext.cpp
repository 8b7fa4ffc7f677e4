#include "numtext.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "fpfault.h"
#include "textutil.h"

namespace numtext {

namespace {

// ---- The separator ----------------------------------------------------------

// ---- Reading ----------------------------------------------------------------

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Beyond these decimal exponents (of the leading digit) a value certainly
// overflows or underflows the extended range; nearer ones go to from_chars.
constexpr std::int64_t kSurelyOverflows = 4933;
constexpr std::int64_t kSurelyUnderflows = -4952;

// A text of digits and an exponent ("-12345e-3", no decimal point) read in
// extended precision, exactly rounded.
struct Read {
  std::optional<long double> value;
  bool outOfRange = false;  // beyond the extended range, either way
};

#if defined(__cpp_lib_to_chars)
Read ReadCanonical(const std::string& text) {
  long double value = 0.0L;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) return {std::nullopt, true};
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return {};
  return {value};
}
#else
// Where the C++ library has no floating-point from_chars (emscripten's): the
// C library's strtold, which the text's lack of a decimal point keeps clear
// of the locale.
Read ReadCanonical(const std::string& text) {
  char* end = nullptr;
  errno = 0;
  const long double value = std::strtold(text.c_str(), &end);
  if (errno == ERANGE) return {std::nullopt, true};
  if (end != text.c_str() + text.size()) return {};
  return {value};
}
#endif

// A number text taken apart: spaces, optional sign, digits with an optional
// separator and more digits, optional E/e with optional sign and digits,
// trailing spaces. What it must have of these is for the reader to say.
struct Scanned {
  bool negative = false;
  std::string digits;  // those before and after the separator
  bool hasSeparator = false;
  bool exponent = false;        // an E or e
  bool exponentDigits = false;  // a digit after it
  std::int64_t scale = 0;       // the exponent less the number of fraction digits
  bool complete = false;        // nothing but spaces after what was read
};

// Reads the exponent's digits all (`allExponentDigits`, the exponent bounded
// far beyond any range) or only while the exponent so far is below 500.
Scanned Scan(std::string_view text, std::string_view separator, bool allExponentDigits) {
  Scanned s;
  std::size_t i = 0;
  const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
  while (at(i) == ' ') ++i;

  if (at(i) == '+' || at(i) == '-') s.negative = text[i++] == '-';
  while (IsDigit(at(i))) s.digits += text[i++];
  std::int64_t fractionDigits = 0;
  if (!separator.empty() && text.substr(i).starts_with(separator)) {
    s.hasSeparator = true;
    i += separator.size();
    for (; IsDigit(at(i)); ++fractionDigits) s.digits += text[i++];
  }

  constexpr std::int64_t kExponentBound = 1'000'000'000;
  std::int64_t exponent = 0;
  if (at(i) == 'E' || at(i) == 'e') {
    s.exponent = true;
    ++i;
    bool negativeExponent = false;
    if (at(i) == '+' || at(i) == '-') negativeExponent = text[i++] == '-';
    s.exponentDigits = IsDigit(at(i));
    for (; IsDigit(at(i)) && (allExponentDigits || exponent < 500); ++i)
      exponent = std::min(exponent * 10 + (text[i] - '0'), kExponentBound);
    if (negativeExponent) exponent = -exponent;
  }
  s.scale = exponent - fractionDigits;

  while (at(i) == ' ') ++i;
  s.complete = i == text.size();
  return s;
}

// Converts significant digits × 10^scale, exactly rounded to extended
// precision. nullopt on overflow; an underflow gives zero of the sign.
std::optional<long double> ToExtended(bool negative, std::string_view digits, std::int64_t scale) {
  while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
  const long double zero = negative ? -0.0L : 0.0L;
  if (digits.empty()) return zero;

  const std::int64_t leading = scale + static_cast<std::int64_t>(digits.size()) - 1;
  if (leading > kSurelyOverflows) return std::nullopt;
  if (leading < kSurelyUnderflows) return zero;

  std::string canonical;
  canonical.reserve(digits.size() + 24);
  if (negative) canonical += '-';
  canonical += digits;
  canonical += 'e';
  std::array<char, 24> exponent{};
  const auto written = std::to_chars(exponent.data(), exponent.data() + exponent.size(), scale);
  canonical.append(exponent.data(), written.ptr);

  // Reading a number must leave no trace in the FPU flags: callers test them
  // for faults of their own arithmetic.
  const fpfault::SavedFlags saved = fpfault::SaveFlags();
  const Read read = ReadCanonical(canonical);
  fpfault::RestoreFlags(saved);

  if (read.outOfRange) {
    if (leading >= 0) return std::nullopt;
    return zero;
  }
  return read.value;
}

// ---- Writing ----------------------------------------------------------------

constexpr int kDigits = 18;
constexpr int kGeneralPrecision = 15;

// A finite value as value = 0.d1 d2 … dn × 10^exponent, n ≤ 18, with no
// trailing zero digits; zero has no digits.
struct Decimal {
  std::array<char, kDigits> digits{};
  int count = 0;
  int exponent = 0;
  bool negative = false;
};

// A positive value as "d.ddddddddddddddddde+x": one digit, a point, 17
// digits and the exponent, the digits of the exact binary value rounded to
// nearest with ties to even. Returns the end of the text.
#if defined(__cpp_lib_to_chars)
const char* ScientificDigits(long double magnitude, std::array<char, 64>& text) {
  // Most values shown are stored doubles: their digits come from the double
  // conversion, several times faster than the extended one and equally exact.
  const auto narrow = static_cast<double>(magnitude);
  const auto written = static_cast<long double>(narrow) == magnitude
                           ? std::to_chars(text.data(), text.data() + text.size(), narrow,
                                           std::chars_format::scientific, kDigits - 1)
                           : std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                           std::chars_format::scientific, kDigits - 1);
  return written.ptr;
}
#else
// Where the C++ library has no floating-point to_chars (emscripten's): the C
// library's printf, exact there, with whatever the locale puts between the
// first digit and the others replaced by the point. Long doubles need
// emscripten's full printf (-sPRINTF_LONG_DOUBLE=1); without it they print
// as doubles.
const char* ScientificDigits(long double magnitude, std::array<char, 64>& text) {
  std::array<char, 64> printed{};
  const int length = std::snprintf(printed.data(), printed.size(), "%.*Le", kDigits - 1, magnitude);
  const char* p = printed.data();
  const char* const end = p + (length > 0 ? length : 0);
  char* out = text.data();
  *out++ = *p++;
  *out++ = '.';
  while (p < end && !IsDigit(*p)) ++p;
  while (p < end && out < text.data() + text.size()) *out++ = *p++;
  return out;
}
#endif

// The 18 significant digits of the exact binary value, rounded to nearest
// with ties to even.
Decimal ToDecimal(long double value) {
  Decimal d;
  d.negative = std::signbit(value);
  if (value == 0.0L) return d;

  std::array<char, 64> text{};
  const char* const end = ScientificDigits(std::fabs(value), text);
  d.digits[0] = text[0];
  for (int i = 1; i < kDigits; ++i) d.digits[i] = text[i + 1];
  const char* p = text.data() + kDigits + 2;  // past the 'e'
  const bool negativeExponent = *p == '-';
  ++p;
  int exponent = 0;
  std::from_chars(p, end, exponent);
  d.exponent = (negativeExponent ? -exponent : exponent) + 1;
  d.count = kDigits;
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

// Keeps `keep` digits, rounding up when the first dropped digit is 5 or more.
// Only that digit decides, so a value already rounded to 18 digits may round
// a second time.
void RoundTo(Decimal& d, int keep) {
  if (keep >= d.count) return;
  if (keep < 0) {
    d.count = 0;
    d.exponent = 0;
    return;
  }
  const bool up = d.digits[keep] >= '5';
  d.count = keep;
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') --i;
    if (i < 0) {
      // Carry out of the first digit, or nothing kept at all.
      d.digits[0] = '1';
      d.count = 1;
      ++d.exponent;
    } else {
      ++d.digits[i];
      d.count = i + 1;
    }
  }
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  if (d.count == 0) d.exponent = 0;
}

// The exponent E - 1 of the scientific form, with at least `minWidth` digits.
void AppendExponent(std::string& out, int exponent, int minWidth) {
  out += 'E';
  if (exponent < 0) out += '-';
  std::array<char, 16> text{};
  const auto written =
      std::to_chars(text.data(), text.data() + text.size(), exponent < 0 ? -exponent : exponent);
  const int width = static_cast<int>(written.ptr - text.data());
  if (width < minWidth) out.append(static_cast<std::size_t>(minWidth - width), '0');
  out.append(text.data(), written.ptr);
}

void AppendScientific(std::string& out, const Decimal& d, std::string_view separator,
                      int minExponentWidth) {
  if (d.negative) out += '-';
  out += d.digits[0];
  if (d.count > 1) {
    out += separator;
    out.append(d.digits.data() + 1, d.digits.data() + d.count);
  }
  AppendExponent(out, d.exponent - 1, minExponentWidth);
}

// The integer part: "0" for a value below 1, else the first E digits padded
// with zeros.
void AppendIntegerPart(std::string& out, const Decimal& d) {
  if (d.exponent <= 0) {
    out += '0';
    return;
  }
  for (int i = 0; i < d.exponent; ++i) out += i < d.count ? d.digits[i] : '0';
}

// The fraction digits after the separator: zeros for a negative exponent,
// then the digits not in the integer part.
void AppendFraction(std::string& out, const Decimal& d) {
  if (d.exponent < 0) out.append(static_cast<std::size_t>(-d.exponent), '0');
  const int first = d.exponent > 0 ? d.exponent : 0;
  if (first < d.count) out.append(d.digits.data() + first, d.digits.data() + d.count);
}

// `d` moved by `step` (+1 or -1) units of its `digits`-th significant digit
// (d.count <= digits): 1.9 + 1 unit of the second digit is 2, 1 - 1 unit of
// the fourth is 0.999.
Decimal Neighbour(Decimal d, int digits, int step) {
  for (int i = d.count; i < digits; ++i) d.digits[i] = '0';
  d.count = digits;
  int i = digits - 1;
  const char from = step > 0 ? '9' : '0';
  const char to = step > 0 ? '0' : '9';
  while (i >= 0 && d.digits[i] == from) d.digits[i--] = to;
  if (i < 0) {
    // 99 + 1 = 100: one more integer digit.
    d.digits[0] = '1';
    ++d.exponent;
  } else {
    d.digits[i] = static_cast<char>(d.digits[i] + step);
  }
  if (d.digits[0] == '0') {
    // 100 - 1 = 099: one digit fewer.
    for (int k = 1; k < d.count; ++k) d.digits[k - 1] = d.digits[k];
    --d.count;
    --d.exponent;
  }
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  if (d.count == 0) d.exponent = 0;
  return d;
}

// A text that Parse reads back in the point notation: plain, or scientific
// beyond 21 integer digits or below 1E-5.
std::string PointText(const Decimal& d) {
  if (d.count == 0) return d.negative ? "-0" : "0";
  std::string out;
  if (d.exponent > 21 || d.exponent < -4) {
    AppendScientific(out, d, ".", 0);
    return out;
  }
  if (d.negative) out += '-';
  AppendIntegerPart(out, d);
  if (d.count > d.exponent) {
    out += '.';
    AppendFraction(out, d);
  }
  return out;
}

std::optional<std::string> NonFinite(long double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  return std::nullopt;
}

}  // namespace

std::string EffectiveSeparator(const std::optional<std::string>& setting) {
  if (setting && !setting->empty() && textutil::Utf8SequenceLength(*setting) == setting->size()) {
    return *setting;
  }
  return ".";
}

std::optional<long double> Parse(std::string_view text, std::string_view separator) {
  // Exponent digits are read only while the exponent so far is below 500;
  // a digit left over leaves the text incomplete.
  const Scanned s = Scan(text, separator, false);
  if ((s.digits.empty() && !s.hasSeparator) || !s.complete) return std::nullopt;
  return ToExtended(s.negative, s.digits, s.scale);
}

Strict ParseStrict(std::string_view text) {
  using Fault = Strict::Fault;
  // Exponent digits beyond any range still count: the value is then out of
  // range (or zero), not the text unreadable.
  const Scanned s = Scan(text, ".", true);
  if (s.digits.empty() || (s.exponent && !s.exponentDigits) || !s.complete)
    return {0, Fault::kNotANumber};

  const std::optional<long double> value = ToExtended(s.negative, s.digits, s.scale);
  if (!value) return {0, Fault::kOutOfRange};
  if (*value == 0.0L) {
    // Zero itself, or a number too small for even the extended range.
    const bool zero = s.digits.find_first_not_of('0') == std::string::npos;
    return zero ? Strict{*value, Fault::kNone} : Strict{0, Fault::kOutOfRange};
  }
  // The double it is stored as, without a trace in the FPU flags.
  const fpfault::SavedFlags saved = fpfault::SaveFlags();
  const auto stored = static_cast<double>(*value);
  fpfault::RestoreFlags(saved);
  if (stored == 0 || std::isinf(stored)) return {0, Fault::kOutOfRange};
  return {*value, Fault::kNone};
}

std::string FormatFixed(long double value, int precision, int decimals, std::string_view separator,
                        Exponent exponent) {
  if (auto text = NonFinite(value)) return *text;

  Decimal d = ToDecimal(value);
  const int wanted = d.exponent + decimals;
  RoundTo(d, wanted < precision ? wanted : precision);

  std::string out;
  if (d.count > 0 && d.exponent > precision) {
    AppendScientific(out, d, separator, exponent == Exponent::kPaddedToDecimals ? decimals : 0);
    return out;
  }
  if (d.negative && d.count > 0) out += '-';
  AppendIntegerPart(out, d);
  if (decimals > 0) {
    out += separator;
    const std::size_t start = out.size();
    AppendFraction(out, d);
    // The kept digits never reach past the last decimal; pad up to it.
    const std::size_t end = start + static_cast<std::size_t>(decimals);
    if (out.size() < end) out.resize(end, '0');
  }
  return out;
}

std::string FormatGeneral(long double value, std::string_view separator) {
  if (auto text = NonFinite(value)) return *text;

  Decimal d = ToDecimal(value);
  RoundTo(d, kGeneralPrecision);
  if (d.count == 0) return "0";

  std::string out;
  if (d.exponent > kGeneralPrecision || d.exponent < -3) {
    AppendScientific(out, d, separator, 0);
    return out;
  }
  if (d.negative) out += '-';
  AppendIntegerPart(out, d);
  if (d.count > d.exponent) {
    out += separator;
    AppendFraction(out, d);
  }
  return out;
}

std::optional<std::string> Shortest(long double value,
                                    const std::function<bool(const std::string& text)>& accepts) {
  if (!std::isfinite(value)) return std::nullopt;
  const Decimal exact = ToDecimal(value);
  const auto take = [&](const Decimal& d) -> std::optional<std::string> {
    std::string text = PointText(d);
    if (accepts(text)) return text;
    return std::nullopt;
  };

  Decimal zero;
  if (auto text = take(zero)) return text;
  if (exact.negative) {
    zero.negative = true;
    if (auto text = take(zero)) return text;
  }
  if (exact.count == 0) return std::nullopt;

  for (int digits = 1; digits <= kDigits; ++digits) {
    Decimal nearest = exact;
    RoundTo(nearest, digits);
    for (const Decimal& d :
         {nearest, Neighbour(nearest, digits, -1), Neighbour(nearest, digits, +1)}) {
      if (auto text = take(d)) return text;
    }
  }
  return std::nullopt;
}

}  // namespace numtext
