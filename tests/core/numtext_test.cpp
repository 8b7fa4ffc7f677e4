/*
 * Tests the numtext functions that turn numbers into text and back: choosing the decimal separator
 * from a setting, reading with Parse and ParseStrict, writing with FormatFixed and FormatGeneral,
 * and taking the separator from the locale environment. Most tests are tables run row by row under
 * SCOPED_TRACE, and WithSeparator lets one table written with "." be checked against every
 * separator. FormatFixed is also compared over thousands of seeded random values with
 * ReferenceFixed, a separate rounding built on printf. The locale tests run in the
 * LocaleEnvironment fixture, which clears the locale variables except LOCPATH and puts them all
 * back afterwards.
 */
#include "numtext.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

// glibc's newlocale() leaks its copy of the LOCPATH list on every call while
// LOCPATH is set, which the locale tests need; the leak checker of sanitizer
// builds is told to pass over it.
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer calls this function at start-up and skips any leak whose stack holds the named
  // frame.
  return "leak:__argz_add_sep\n";
}

namespace {

using numtext::EffectiveSeparator;
using numtext::FormatFixed;
using numtext::FormatGeneral;
using numtext::Parse;

// A separator of two bytes checks that separators are handled as strings, so that one character is
// not taken to be one byte.
const std::string kArabicSeparator = "\u066B";  // "٫", two bytes in UTF-8

// The same text with "." replaced by another separator.
std::string WithSeparator(std::string text, const std::string& separator) {
  // Only the first point is replaced, so "1.5." with "," becomes "1,5.", and a text with no point,
  // such as "350", comes back unchanged.
  const auto dot = text.find('.');
  if (dot != std::string::npos) text.replace(dot, 1, separator);
  return text;
}

// ---- The separator ----------------------------------------------------------

TEST(EffectiveSeparator, IsTheSettingOnlyWhenItIsOneCharacter) {
  struct Row {
    const char* name;
    // std::nullopt stands for no setting at all, which is a different case from an empty string.
    std::optional<std::string> setting;
    std::string expected;
  };
  // Together the rows give the rule: the setting is used only when it is exactly one whole UTF-8
  // character. Anything else, including a cut-off or invalid byte, falls back to ".".
  const Row rows[] = {
      {"no setting gives a point", std::nullopt, "."},
      {"a comma is used", ",", ","},
      {"a point is used", ".", "."},
      {"a two-byte character is one character", kArabicSeparator, kArabicSeparator},
      {"an empty setting gives a point", "", "."},
      {"two characters give a point", ",,", "."},
      {"a character and a space give a point", ", ", "."},
      {"two two-byte characters give a point", kArabicSeparator + kArabicSeparator, "."},
      {"a cut-off two-byte character gives a point", std::string("\xD9"), "."},
      {"a byte that is no UTF-8 gives a point", std::string("\xB7"), "."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(EffectiveSeparator(row.setting), row.expected);
  }
}

// ---- Reading ----------------------------------------------------------------

TEST(Parse, ReadsEveryFormOfTheGrammar) {
  struct Row {
    const char* name;
    const char* text;  // written with "."; read with each separator below
    long double expected;
  };
  // Values are compared with EXPECT_EQ, so Parse must give the long double nearest the text. The
  // rows also show that a field being typed is taken loosely: a lone separator reads as zero, and
  // an exponent marker with no digits, or with only a sign, adds nothing.
  const Row rows[] = {
      {"plain digits", "350", 350.0L},
      {"digits with decimals", "12.5", 12.5L},
      {"leading and trailing spaces", "   -3.25  ", -3.25L},
      {"a plus sign", "+7", 7.0L},
      {"no integer digits", "-.5", -0.5L},
      {"a lone separator is zero", ".", 0.0L},
      {"a lone separator with spaces is zero", " . ", 0.0L},
      {"digits and the separator", "5.", 5.0L},
      {"an exponent without digits", "1e", 1.0L},
      {"an exponent with only a sign", "1E-", 1.0L},
      {"a signed exponent", "-2.5E-2", -0.025L},
      {"an exponent with a plus sign", "1e+3", 1000.0L},
      {"an exponent after a lone separator", ".e5", 0.0L},
      {"leading zeros of the mantissa", "0000000000000000000000012", 12.0L},
      {"leading zeros of the exponent are read", "1e0000000000000003", 1000.0L},
      {"an exponent of 499", "1e499", 1e499L},
      {"beyond the double range", "1e600", 1e600L},
      {"just inside the extended range", "1.18e4932", 1.18e4932L},
      {"many fraction digits", "0.000000000000000000000000000000000000000001e42", 1.0L},
      {"the extended value of 0.1, not the double one", "0.1", 0.1L},
      {"a mantissa longer than a double holds", "1.0000000000000000001", 1.0L + 0x1p-63L},
  };
  // The c_str() gives the braced list a single element type, const char*, so the three separators
  // can share one loop.
  for (const std::string separator : {".", ",", kArabicSeparator.c_str()}) {
    for (const Row& row : rows) {
      const std::string text = WithSeparator(row.text, separator);
      SCOPED_TRACE(std::string(row.name) + ": \"" + text + "\"");
      const auto value = Parse(text, separator);
      // ASSERT ends the test at the first text that is refused, so the empty optional is never
      // dereferenced.
      ASSERT_TRUE(value.has_value());
      EXPECT_EQ(*value, row.expected);
    }
  }
}

TEST(Parse, RejectsEverythingElse) {
  struct Row {
    const char* name;
    const char* text;
    const char* separator;
  };
  // Only spaces are trimmed, and tabs are refused. There is no digit grouping, the separator must
  // be exactly the one handed in, and inf, nan and hexadecimal are refused. By these rows, an
  // exponent of 5000 or more in size is refused even though "1e-4999" is read.
  const Row rows[] = {
      {"the empty text", "", "."},
      {"spaces only", "   ", ","},
      {"a lone plus", "+", "."},
      {"a lone minus", " - ", ","},
      {"an exponent without a mantissa", "E5", "."},
      {"a lower-case exponent without a mantissa", "e5", ","},
      {"a leading tab", "\t1", "."},
      {"a trailing tab", "1\t", ","},
      {"a space between sign and number", "- 1", "."},
      {"a space inside the digits", "1 2", ","},
      {"two signs", "--1", "."},
      {"two exponent signs", "1e+-1", ","},
      {"a grouping comma", "1,000.5", "."},
      {"a grouping point", "1.000,5", ","},
      {"a point where a comma is the separator", "1.5", ","},
      {"a comma where a point is the separator", "1,5", "."},
      {"the Arabic separator where a point is the separator", "1\u066B5", "."},
      {"a second separator", "1.5.", "."},
      {"a letter", "12a", ","},
      {"a hexadecimal number", "0x10", "."},
      {"infinity", "inf", "."},
      {"not a number", "nan", ","},
      {"an exponent digit left over after 500", "1e5000", "."},
      {"a negative exponent digit left over after 500", "1e-5000", ","},
      {"beyond the extended range", "1e4999", "."},
      {"just beyond the extended range", "-1.2e4932", ","},
      {"many digits beyond the extended range", "123456789012345678901234567890e4910", "."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(Parse(row.text, row.separator).has_value()) << '"' << row.text << '"';
  }
}

TEST(Parse, AValueTooSmallForTheExtendedRangeIsZeroOfItsSign) {
  const auto positive = Parse("1e-4999", ".");
  // The six fraction places shift the exponent, so this text is -1e-4946, and the test expects it
  // to come back as zero with its minus sign.
  const auto negative = Parse("-0,000001e-4940", ",");
  ASSERT_TRUE(positive && negative);
  EXPECT_EQ(*positive, 0.0L);
  EXPECT_FALSE(std::signbit(*positive));
  EXPECT_EQ(*negative, 0.0L);
  EXPECT_TRUE(std::signbit(*negative));
}

// Callers test the FPU flags for faults of their own arithmetic; reading a
// text, valid or not, must not raise any.
TEST(Parse, LeavesTheFpuFlagsAlone) {
  // Each text would raise a flag in plain arithmetic, because it is inexact in binary, overflows
  // or underflows.
  for (const char* text : {"0.1", "1e4999", "1e-4999", "3.3e-4932", "1e600"}) {
    SCOPED_TRACE(text);
    // Clearing the flags before each call means any flag found afterwards came from this Parse
    // alone.
    std::feclearexcept(FE_ALL_EXCEPT);
    Parse(text, ".");
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  }
}

// ---- Reading strictly -------------------------------------------------------

TEST(ParseStrict, ReadsOnlyCompleteNumbersADoubleStores) {
  using Fault = numtext::Strict::Fault;
  // A refused text gives positive zero, which the signbit check at the end of the loop confirms.
  const long double none = 0;  // the value of a text refused
  struct Row {
    const char* text;
    Fault fault;
    long double expected;
  };
  // ParseStrict reads only "." and only complete numbers, and it refuses any value a double cannot
  // hold. A zero mantissa is accepted with any exponent. "-2e-324" is refused because it lies
  // below half the least subnormal (about 4.94e-324), so it would round to zero.
  const Row rows[] = {
      {"0", Fault::kNone, 0.0L},
      {"-0", Fault::kNone, -0.0L},
      {" 2 ", Fault::kNone, 2.0L},
      {"1E+3", Fault::kNone, 1000.0L},
      {"-2.5e-2", Fault::kNone, -0.025L},
      {"5.", Fault::kNone, 5.0L},
      {"-.5", Fault::kNone, -0.5L},
      {"0.1", Fault::kNone, 0.1L},  // the extended value, not the double one
      {"1.7976931348623157e308", Fault::kNone, 1.7976931348623157e308L},
      {"5e-324", Fault::kNone, 5e-324L},  // the least double, subnormal
      {"0e99999", Fault::kNone, 0.0L},    // zero, however large its exponent
      {"0.000e-5000", Fault::kNone, 0.0L},
      // What Parse takes from a field being typed is no complete number.
      {"1e", Fault::kNotANumber, none},
      {"1.5e", Fault::kNotANumber, none},
      {"1E-", Fault::kNotANumber, none},
      {".", Fault::kNotANumber, none},
      {"-.", Fault::kNotANumber, none},
      {" . ", Fault::kNotANumber, none},
      {".e5", Fault::kNotANumber, none},
      {"", Fault::kNotANumber, none},
      {"+", Fault::kNotANumber, none},
      {"e5", Fault::kNotANumber, none},
      {"1,5", Fault::kNotANumber, none},  // the point only, whatever the locale
      {"inf", Fault::kNotANumber, none},
      {"nan", Fault::kNotANumber, none},
      {"1e5x", Fault::kNotANumber, none},
      {"\t1", Fault::kNotANumber, none},
      // Beyond what a double stores, either way; zero is never read for a
      // number that is not zero.
      {"1e400", Fault::kOutOfRange, none},
      {"-1e400", Fault::kOutOfRange, none},
      {"1.8e308", Fault::kOutOfRange, none},
      {"1e-400", Fault::kOutOfRange, none},
      {"-2e-324", Fault::kOutOfRange, none},
      {"1e-4950", Fault::kOutOfRange, none},   // still in the extended range
      {"1e-99999", Fault::kOutOfRange, none},  // not even there
      {"1e99999", Fault::kOutOfRange, none},
      {"1e99999999999999999999", Fault::kOutOfRange, none},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("\"") + row.text + "\"");
    const numtext::Strict read = numtext::ParseStrict(row.text);
    EXPECT_EQ(read.fault, row.fault);
    // EXPECT_EQ treats -0 and +0 as equal, so the next line compares the signs on their own; "-0"
    // must keep its sign.
    EXPECT_EQ(read.value, row.expected);
    EXPECT_EQ(std::signbit(read.value), std::signbit(row.expected));
  }
}

TEST(ParseStrict, LeavesTheFpuFlagsAlone) {
  for (const char* text : {"0.1", "1e400", "1e-400", "5e-324", "1e-4999"}) {
    SCOPED_TRACE(text);
    std::feclearexcept(FE_ALL_EXCEPT);
    numtext::ParseStrict(text);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  }
}

// ---- Writing ----------------------------------------------------------------

struct FixedRow {
  const char* name;
  long double value;
  // The most significant digits kept.
  int precision;
  // The number of places written after the separator, which is also the width the exponent is
  // padded to in scientific form.
  int decimals;
  const char* expected;  // written with "."
};

TEST(FormatFixed, RoundsAndWritesAsTheDisplayFormatsNeed) {
  // Rounding goes by the decimal digits the value carries, and an exact tie such as 0.25 goes up.
  // The double literal 0.15 is 0.1499999…, so it goes down. When the integer digits outnumber the
  // precision, the text turns scientific, trailing zeros are dropped and the exponent is padded to
  // `decimals` digits.
  const FixedRow rows[] = {
      // The carry runs through every digit and adds one.
      {"9.96 with one decimal", 9.96, 6, 1, "10.0"},
      {"9.96 with two decimals", 9.96, 6, 2, "9.96"},
      {"-0.04 rounding to zero has no sign", -0.04, 6, 1, "0.0"},
      {"-0.04 with two decimals", -0.04, 6, 2, "-0.04"},
      {"-0.05 rounds away from zero", -0.05, 6, 1, "-0.1"},
      {"0.0005 rounds on its first digit", 0.0005, 6, 3, "0.001"},
      {"0.0004 rounds to zero on its first digit", 0.0004, 6, 3, "0.000"},
      {"an exact tie rounds up", 0.25, 6, 1, "0.3"},
      {"0.15 lies just below the tie", 0.15, 6, 1, "0.1"},
      // 18 digits give ...500000000000000000, so the second rounding goes up.
      {"just below a tie but above it in 18 digits", std::nextafter(0.15L, 0.0L), 6, 1, "0.2"},
      // More than D places below the point: zero, even if the first digit is 9.
      {"0.00009 with three decimals", 0.00009, 6, 3, "0.000"},
      {"0.0095 becomes one unit of the last decimal", 0.0095, 6, 2, "0.01"},
      {"zero", 0.0, 6, 1, "0.0"},
      {"negative zero", -0.0, 6, 2, "0.00"},
      // The display formats of the program.
      {"350 kPa", 350.0L, 6, 1, "350.0"},
      {"psi from 350 kPa", 350000.0L * 1.45E-4L, 6, 1, "50.8"},
      {"3.5 bar", 350000.0L * 1E-5L, 6, 3, "3.500"},
      {"a flow", 2.6349, 6, 2, "2.63"},
      {"a velocity", 29.84, 6, 1, "29.8"},
      {"a hold-up time", 5.58962, 7, 3, "5.590"},
      {"a split flow of zero", 0.0, 7, 1, "0.0"},
      {"a split ratio", 49.96, 7, 1, "50.0"},
      {"an error result in kPa", -1000.0L * 0.001L, 6, 1, "-1.0"},
      {"an error velocity", -100000.0, 6, 1, "-100000.0"},
      // The precision cuts decimals, which are then padded with zeros.
      {"six digits of 123456.78", 123456.78, 6, 1, "123457.0"},
      {"seven digits of 12345.6789", 12345.6789, 7, 3, "12345.680"},
      {"seven integer digits", 1234567.89, 7, 1, "1234568.0"},
      // More integer digits than the precision: scientific.
      {"1.5 million with one decimal", 1.5e6, 6, 1, "1.5E6"},
      {"1.5 million with two decimals", 1.5e6, 6, 2, "1.5E06"},
      {"1.5 million with three decimals", 1.5e6, 6, 3, "1.5E006"},
      {"a whole number in scientific form", 1e7, 7, 1, "1E7"},
      {"seven kept digits in scientific form", 12345678.9, 7, 1, "1.234568E7"},
      {"an error flow", -6E10, 6, 2, "-6E10"},
      {"a carry into the scientific form", 999999.96, 6, 1, "1E6"},
      {"beyond the double range", 1e600L, 6, 1, "1E600"},
  };
  for (const std::string separator : {".", ","}) {
    for (const FixedRow& row : rows) {
      SCOPED_TRACE(std::string(row.name) + " with \"" + separator + "\"");
      EXPECT_EQ(FormatFixed(row.value, row.precision, row.decimals, separator),
                WithSeparator(row.expected, separator));
    }
  }
}

TEST(FormatFixed, PadsTheExponentToTheDecimalsOnlyForTheWindow) {
  using numtext::Exponent;
  // 45095100 has eight integer digits, more than six, so six digits 450951 are kept and written as
  // 4.50951 with the exponent 7 padded to two digits.
  EXPECT_EQ(FormatFixed(45095100.0L, 6, 2, "."), "4.50951E07");
  EXPECT_EQ(FormatFixed(45095100.0L, 6, 2, ".", Exponent::kDigitsOnly), "4.50951E7");
  EXPECT_EQ(FormatFixed(-1e300L, 6, 4, ",", Exponent::kDigitsOnly), "-1E300");
  // Fixed-point texts are the same either way.
  EXPECT_EQ(FormatFixed(2.6349L, 6, 2, ",", Exponent::kDigitsOnly), "2,63");
}

TEST(FormatFixed, WritesInfinityAndNotANumber) {
  const long double inf = std::numeric_limits<long double>::infinity();
  // Infinity and NaN are written in capitals whatever the precision or decimals, and infinity
  // keeps its sign.
  EXPECT_EQ(FormatFixed(inf, 6, 1, ","), "INF");
  EXPECT_EQ(FormatFixed(-inf, 6, 2, "."), "-INF");
  EXPECT_EQ(FormatFixed(std::numeric_limits<long double>::quiet_NaN(), 7, 3, ","), "NAN");
}

// An independent reference: the 18 digits from the C library's printf, the
// rounding done on them as an integer, the text built with printf again.
std::string ReferenceFixed(long double value, int precision, int decimals) {
  // 64 bytes hold the longest "%.17Le" text of a long double: a sign, 18 digits, the point, and
  // "e" with a signed exponent of up to four digits.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17Le", value);  // C locale: "-d.ddd…e±x"
  const bool negative = buf[0] == '-';
  const char* p = negative ? buf + 1 : buf;
  // 18 decimal digits stay below 10^18, well inside the 1.8e19 that std::uint64_t holds.
  std::uint64_t mantissa = 0;  // the 18 digits as an integer
  for (; *p != 'e'; ++p) {
    if (*p != '.') mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  // e is the number of integer digits. For 350, printf writes 3.5…e+02, so e is 3.
  const int e = std::atoi(p + 1) + 1;  // value = mantissa × 10^(e - 18)
  // Zero gets its own return, so a zero value is never written with a sign.
  if (mantissa == 0) return "0." + std::string(static_cast<std::size_t>(decimals), '0');

  // Keep `keep` digits: divide by 10^(18 - keep) and round half up, which
  // is what looking at the first dropped digit amounts to.
  const int keep = std::min(e + decimals, precision);
  std::uint64_t kept = 0;
  // A negative keep means the value lies more than one place below the last decimal, so kept stays
  // 0. For 0.00009 with 3 decimals, e is -4 and keep is -1, which gives "0.000".
  if (keep >= 0) {
    std::uint64_t divisor = 1;
    // With keep equal to 0 the divisor reaches 10^18, which still fits. For 0.0005 with 3
    // decimals, keep is 0, and 500000000000000010 ≥ 5×10^17 rounds up to kept 1.
    for (int i = keep; i < 18; ++i) divisor *= 10;
    kept = mantissa / divisor + (mantissa % divisor >= divisor / 2 ? 1 : 0);
  }
  // Trace of 9.96 with (6,1): keep = min(2,6) = 2, the digits 996000000000000085 divided by 10^16
  // give 99, the remainder rounds that up to 100, and scale is -1, so the text is "10.0".
  const int scale = e - keep;  // shown value = kept × 10^scale
  // Reached when rounding leaves nothing. Returning here drops the sign, which is why -0.04 with
  // one decimal gives "0.0".
  if (kept == 0) return "0." + std::string(static_cast<std::size_t>(decimals), '0');

  std::string digits = std::to_string(kept);
  // A carry can add a digit. 999999.96 with (6,1) keeps 6 digits, which round up to 1000000 with
  // scale 0, so there are 7 integer digits, more than 6, and the text is "1E6".
  const int integerDigits = static_cast<int>(digits.size()) + scale;
  std::string out = negative ? "-" : "";
  if (integerDigits > precision) {
    while (digits.back() == '0') digits.pop_back();
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    // The exponent is always positive here. "%0*d" pads it to `decimals` digits, so 1.5e6 with 3
    // decimals gives "E006".
    std::snprintf(buf, sizeof buf, "E%0*d", decimals, integerDigits - 1);
    return out + buf;
  }
  // kept × 10^(scale + decimals) is the text without its point.
  digits += std::string(static_cast<std::size_t>(scale + decimals), '0');
  if (digits.size() <= static_cast<std::size_t>(decimals)) {
    // Leading zeros make sure one integer digit remains. Kept 1 with 3 decimals becomes "0001",
    // which is written as "0.001".
    digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  }
  out += digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
  if (decimals > 0) out += "." + digits.substr(digits.size() - static_cast<std::size_t>(decimals));
  return out;
}

std::vector<long double> RandomValues() {
  // A fixed seed makes every run test the same values.
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-8, 9);
  std::uniform_int_distribution<int> tieDigits(1, 7);
  std::uniform_int_distribution<std::uint64_t> tieStem(0, 99999);
  std::vector<long double> values;
  // Three values per pass give 60000 values, each checked in five formats.
  for (int i = 0; i < 20000; ++i) {
    // Odd passes are negative, so the rounding of both signs is covered.
    const double sign = (i & 1) ? -1.0 : 1.0;
    // Doubles of every size the fields show, as the stored values are.
    values.push_back(sign * mantissa(random) * std::pow(10.0, exponent(random)));
    // Decimal ties such as 12.345, whose binary value lies just off the tie.
    const int places = tieDigits(random);
    // For example, stem 1234 with 3 places gives 12345/1000 = 12.345, a decimal tie that the
    // double can only come near.
    values.push_back(sign * static_cast<double>(tieStem(random) * 10 + 5) / std::pow(10.0, places));
    // Extended products, as the pressure text is made from.
    values.push_back(static_cast<long double>(sign * mantissa(random) * 1e5) * 1.45E-4L);
  }
  return values;
}

TEST(FormatFixed, AgreesWithAnIndependentReferenceOnRandomValues) {
  // The (precision, decimals) pairs are the display formats tested in the rows above.
  const std::pair<int, int> formats[] = {{6, 1}, {6, 3}, {6, 2}, {7, 3}, {7, 1}};
  int mismatches = 0;
  for (const long double value : RandomValues()) {
    for (const auto& [precision, decimals] : formats) {
      const std::string expected = ReferenceFixed(value, precision, decimals);
      const std::string actual = FormatFixed(value, precision, decimals, ".");
      // Every mismatch is counted, but only the first ten are reported, so one wide fault cannot
      // flood the output.
      if (actual != expected && ++mismatches <= 10) {
        ADD_FAILURE() << "value " << static_cast<double>(value) << " (" << precision << ','
                      << decimals << "): " << actual << " instead of " << expected;
      }
    }
  }
  // The total still makes the test fail when mismatches beyond the ten reported ones were found.
  EXPECT_EQ(mismatches, 0);
}

TEST(FormatGeneral, WritesUpTo15DigitsWithoutTrailingZeros) {
  struct Row {
    const char* name;
    long double value;
    const char* expected;  // written with "."
  };
  // Up to 15 significant digits are written, with trailing zeros dropped. The text turns
  // scientific with an unpadded exponent when there are more than 15 integer digits or the value
  // is below 0.0001. Negative zero is written as "0".
  const Row rows[] = {
      {"the start-up length", 100.0L, "100"},
      {"the start-up diameter", 0.25L, "0.25"},
      {"the start-up temperature", 35.0L, "35"},
      {"the start-up pressure", 350.0L, "350"},
      {"zero", 0.0L, "0"},
      {"negative zero", -0.0L, "0"},
      {"a negative value", -2.5L, "-2.5"},
      {"the double nearest 0.1", 0.1, "0.1"},
      {"a third", 1.0L / 3.0L, "0.333333333333333"},
      {"two thirds round up", 2.0L / 3.0L, "0.666666666666667"},
      {"15 integer digits", 999999999999999.0L, "999999999999999"},
      {"more than 15 integer digits", 1e15L, "1E15"},
      {"18 integer digits", 123456789012345678.0L, "1.23456789012346E17"},
      {"a carry to 16 integer digits", 9999999999999999.0L, "1E16"},
      {"0.0001 is still plain", 0.0001L, "0.0001"},
      {"below 0.0001", 0.00001L, "1E-5"},
      {"below 0.0001 with digits", -0.000012345L, "-1.2345E-5"},
      {"rounding up to 0.0001", 0.00009999999999999999L, "0.0001"},
      {"beyond the double range", 1e600L, "1E600"},
  };
  for (const std::string separator : {".", ","}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + " with \"" + separator + "\"");
      EXPECT_EQ(FormatGeneral(row.value, separator), WithSeparator(row.expected, separator));
    }
  }
  // A multi-byte separator is written whole in place of the point.
  EXPECT_EQ(FormatGeneral(0.25L, kArabicSeparator), "0\u066B25");
  EXPECT_EQ(FormatGeneral(-std::numeric_limits<long double>::infinity(), "."), "-INF");
}

// ---- The process locale and the user's setting --------------------------------

// Starts each test with only LOCPATH of the locale variables set and puts
// the previous values back.
class LocaleEnvironment : public ::testing::Test {
 protected:
  // Each variable in kNames is saved in order and then unset, so saved_[i] always belongs to
  // kNames[i].
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
    // CTest points LOCPATH at the test locales of the build folder.
    ASSERT_TRUE(saved_.back().has_value()) << "LOCPATH must name the test locales";
    testLocales_ = *saved_.back();
    // Only LOCPATH is set again, so the test locales are found while no locale variable is set.
    Set("LOCPATH", testLocales_.c_str());
  }
  void TearDown() override {
    // Each variable is restored by its index, and one that was unset before is unset again.
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      if (saved_[i]) {
        setenv(kNames[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kNames[i]);
      }
    }
  }
  static void Set(const char* name, const char* value) { setenv(name, value, 1); }

  // The order matters: SetUp relies on LOCPATH being the last name.
  static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LANG", "LOCPATH"};
  // Parallel to kNames, with std::nullopt for a variable that was unset.
  std::vector<std::optional<std::string>> saved_;
  std::string testLocales_;
};

using SystemDecimalSetting = LocaleEnvironment;

TEST_F(SystemDecimalSetting, IsTheDecimalPointOfTheNumericLocale) {
  struct Row {
    const char* name;
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
    std::optional<std::string> expected;
  };
  // The rows give the order of precedence: LC_ALL, then LC_NUMERIC, then LANG. A locale that
  // cannot be found gives no setting rather than a point.
  const Row rows[] = {
      {"German gives a comma", "de_DE.UTF-8", nullptr, nullptr, ","},
      {"American English gives a point", "en_US.UTF-8", nullptr, nullptr, "."},
      {"Pashto gives the Arabic separator", "ps_AF.UTF-8", nullptr, nullptr, kArabicSeparator},
      {"an unknown locale is no setting", "xx_YY.UTF-8", nullptr, nullptr, std::nullopt},
      {"LC_NUMERIC is used without LC_ALL", nullptr, "de_DE.UTF-8", "en_US.UTF-8", ","},
      {"LANG is used alone", nullptr, nullptr, "de_DE.UTF-8", ","},
      {"LC_ALL wins over LC_NUMERIC", "en_US.UTF-8", "de_DE.UTF-8", nullptr, "."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row sets or unsets all three variables, so nothing set for an earlier row carries over.
    for (const auto& [name, value] :
         {std::pair{"LC_ALL", row.lcAll}, {"LC_NUMERIC", row.lcNumeric}, {"LANG", row.lang}}) {
      if (value) {
        Set(name, value);
      } else {
        unsetenv(name);
      }
    }
    EXPECT_EQ(numtext::SystemDecimalSetting(), row.expected);
  }
}

// The results change with each change of the environment, so SystemDecimalSetting does not keep an
// earlier answer.
TEST_F(SystemDecimalSetting, FollowsAChangeOfTheEnvironmentBetweenTwoCalls) {
  Set("LC_ALL", "de_DE.UTF-8");
  EXPECT_EQ(numtext::SystemDecimalSetting(), ",");
  EXPECT_EQ(numtext::SystemDecimalSetting(), ",");
  Set("LC_ALL", "en_US.UTF-8");
  EXPECT_EQ(numtext::SystemDecimalSetting(), ".");
  Set("LC_ALL", "de_DE.UTF-8");
  EXPECT_EQ(numtext::SystemDecimalSetting(), ",");
  // Where the locales come from counts as much as their name.
  Set("LOCPATH", "/nonexistent/tessaron-locales");
  // With the test locales out of reach, de_DE cannot be found and there is no setting.
  EXPECT_EQ(numtext::SystemDecimalSetting(), std::nullopt);
  Set("LOCPATH", testLocales_.c_str());
  // Once LOCPATH is back, the setting passes through EffectiveSeparator as the program would use
  // it.
  EXPECT_EQ(EffectiveSeparator(numtext::SystemDecimalSetting()), ",");
}

// Whatever the process locale says, the texts use only the separator handed
// in.
TEST_F(LocaleEnvironment, TheProcessLocaleDoesNotReachTheNumberTexts) {
  // setlocale may overwrite the text it returns on its next call, so the old name is copied into a
  // string here.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // This fails if LOCPATH does not lead to a German locale, which would make the test meaningless.
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);

  const auto point = Parse("1.5e1", ".");
  const auto comma = Parse("1,5e1", ",");
  // In a German locale "," is the decimal point, yet Parse with "." must still refuse "1,5".
  const bool commaRejected = !Parse("1,5", ".").has_value();
  const std::string fixed = FormatFixed(1234.5678L, 7, 3, ".");
  const std::string general = FormatGeneral(0.25L, ".");
  // The locale is restored before any ASSERT can end the test, so later tests never run under
  // German.
  std::setlocale(LC_ALL, previous.c_str());

  ASSERT_TRUE(point && comma);
  EXPECT_EQ(*point, 15.0L);
  EXPECT_EQ(*comma, 15.0L);
  EXPECT_TRUE(commaRejected);
  EXPECT_EQ(fixed, "1234.568");
  EXPECT_EQ(general, "0.25");
}

}  // namespace
