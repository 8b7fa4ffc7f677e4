/*
 * Checks three formatting helpers against fixed expectations. FormatArgs expands printf-style
 * conversions from a braced list of mixed texts, integers and floating-point numbers. FormatTime
 * writes a TimeOfDay according to a TimeFormat, and ReadTimeFormat builds such a TimeFormat from a
 * locale's time and AM/PM format strings. Most tests are tables of rows, each run under
 * SCOPED_TRACE so that a failure names its row. Floating-point text is compared with snprintf
 * output rather than with fixed strings, and misuse is expected to surface as FormatError.
 */
#include "futils.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

namespace {

using futils::FormatArgs;
using futils::FormatError;
using futils::FormatTime;
using futils::ReadTimeFormat;
using futils::TimeFormat;
using futils::TimeOfDay;

// ---- FormatArgs ---------------------------------------------------------------

TEST(FormatArgs, ExpandsTextsIntegersAndEscapes) {
  // Each row holds text that is already expanded, so every FormatArgs call runs while the array is
  // built, before any expectation is checked.
  struct Row {
    const char* name;
    std::string got;
    std::string expected;
  };
  // Some rows are worked cases. "%hd" of 70000 keeps 16 bits: 70000 - 65536 = 4464. "%d" of
  // ULLONG_MAX reads the bits as signed and gives -1, while "%u" of -1 gives 2^64 - 1. "%05.3d" of
  // 7 first makes "007" from the precision; the zero flag then no longer applies, so the width of
  // 5 is filled with spaces. At precision 0, 1.5 prints as "2".
  const Row rows[] = {
      {"a text", FormatArgs("<%s>", {"abc"}), "<abc>"},
      {"a text right-aligned", FormatArgs("[%5s]", {"abc"}), "[  abc]"},
      {"a text left-aligned", FormatArgs("[%-5s]", {"abc"}), "[abc  ]"},
      {"a text cut to the precision", FormatArgs("[%.2s]", {"abc"}), "[ab]"},
      {"a text longer than the width", FormatArgs("[%2s]", {"abcd"}), "[abcd]"},
      {"a text with a percent sign", FormatArgs("%s", {"100% %d"}), "100% %d"},
      {"UTF-8 passes through", FormatArgs("%s", {"Wasserstoff \u0434"}), "Wasserstoff \u0434"},
      {"a negative integer", FormatArgs("%d", {-42}), "-42"},
      {"zeros go after the sign", FormatArgs("%05d", {-42}), "-0042"},
      {"minus beats zero", FormatArgs("[%-05d]", {42}), "[42   ]"},
      {"precision gives least digits", FormatArgs("%.3d", {7}), "007"},
      {"precision turns the zero flag off", FormatArgs("[%05.3d]", {7}), "[  007]"},
      // fmt writes the digit that C's printf leaves out.
      {"zero at precision 0 keeps its digit", FormatArgs("[%.0d]", {0}), "[0]"},
      {"the most negative integer", FormatArgs("%d", {LLONG_MIN}), "-9223372036854775808"},
      {"the largest unsigned", FormatArgs("%u", {ULLONG_MAX}), "18446744073709551615"},
      {"an unsigned through %d is signed, as in C", FormatArgs("%d", {ULLONG_MAX}), "-1"},
      {"a negative through %u", FormatArgs("%u", {-1}), "18446744073709551615"},
      {"hex in lower case", FormatArgs("%x", {255u}), "ff"},
      {"hex in upper case, zero-filled", FormatArgs("%08X", {0xBEEF}), "0000BEEF"},
      {"a doubled percent", FormatArgs("100%% of %d", {5}), "100% of 5"},
      {"several arguments in order", FormatArgs("%s=%d%s", {"n", 3, "!"}), "n=3!"},
      {"arguments left over are ignored", FormatArgs("%d", {1, 2, "x"}), "1"},
      // What C's printf also reads, within the arguments.
      {"a length modifier converts, as in C", FormatArgs("%ld %hd", {1, 70000}), "1 4464"},
      {"a star width", FormatArgs("[%*d]", {3, 2}), "[  2]"},
      {"a star precision", FormatArgs("%.*f", {2, 2.5}), "2.50"},
      {"a positional argument", FormatArgs("%2$s%1$s", {"a", "b"}), "ba"},
      {"the plus flag", FormatArgs("%+d", {1}), "+1"},
      {"a precision beyond the int range counts as 0", FormatArgs("%.99999999999f", {1.5}), "2"},
      {"no conversion at all", FormatArgs("plain", {}), "plain"},
  };
  // SCOPED_TRACE attaches the row's name to any failure inside this iteration.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.got, row.expected);
  }
}

// Floating-point texts must be what the C library writes in the C locale for
// the nearest double, or for the extended value itself beyond the double
// range; snprintf serves as the reference.
TEST(FormatArgs, FloatingPointMatchesTheCLibrary) {
  // Each format ends in its conversion letter, which the loop relies on when it inserts the L
  // modifier.
  const char* formats[] = {"%e",     "%.0e",    "%.3e",    "%f",    "%.0f",  "%.2f",
                           "%12.4f", "%-12.4f", "%012.4f", "%.20f", "%g",    "%.0g",
                           "%.3g",   "%10g",    "%-10g",   "%010g", "%.18g", "%5.1f"};
  // Only the long double maximum is both finite and beyond DBL_MAX, so it alone takes the extended
  // path. The infinities are not finite and go through double, and 1e-310 becomes a subnormal
  // double.
  const long double values[] = {0.0L,
                                -0.0L,
                                1.0L,
                                -2.5L,
                                0.1L,
                                0.5L,
                                2.5L,
                                1234.5678L,
                                1e-5L,
                                123456789.0L,
                                1e300L,
                                1e-310L,
                                1.0L / 3.0L,
                                std::numeric_limits<long double>::max(),
                                std::numeric_limits<long double>::infinity(),
                                -std::numeric_limits<long double>::infinity()};
  for (const char* format : formats) {
    std::string extendedFormat = format;
    // "%12.4f" becomes "%12.4Lf" here, the form snprintf needs for a long double argument.
    extendedFormat.insert(extendedFormat.size() - 1, "L");
    for (long double value : values) {
      // 6000 characters hold the longest case, "%.20f" of the long double maximum, whose integer
      // part alone runs to thousands of digits.
      std::string expected(6000, '\0');
      // snprintf returns the full length of the text it wrote, which the resize then uses to trim
      // the zero-filled buffer.
      const int size =
          std::isfinite(value) && std::fabs(value) > DBL_MAX
              ? std::snprintf(expected.data(), expected.size(), extendedFormat.c_str(), value)
              : std::snprintf(expected.data(), expected.size(), format, static_cast<double>(value));
      expected.resize(static_cast<std::size_t>(size));
      SCOPED_TRACE(std::string(format) + " of " + expected);
      // FormatArgs always receives the long double itself, while the reference narrows it to
      // double except beyond the double range. The expectation is therefore the text for the
      // nearest double.
      EXPECT_EQ(FormatArgs(format, {value}), expected);
    }
  }
}

// Every row must throw FormatError rather than read past the argument list or return partial text.
TEST(FormatArgs, MisuseThrowsInsteadOfReadingOn) {
  struct Row {
    const char* name;
    // Wrapping the expansion in a lambda makes it run inside EXPECT_THROW, not while the table is
    // built.
    std::function<std::string()> expand;
  };
  const Row rows[] = {
      {"a conversion without an argument", [] { return FormatArgs("%d", {}); }},
      {"the second conversion without an argument", [] { return FormatArgs("%s %s", {"a"}); }},
      {"a text for %d", [] { return FormatArgs("%d", {"7"}); }},
      {"an integer for %s", [] { return FormatArgs("%s", {7}); }},
      {"an integer for %f", [] { return FormatArgs("%f", {7}); }},
      {"a floating-point number for %x", [] { return FormatArgs("%x", {7.0}); }},
      {"an unknown conversion", [] { return FormatArgs("%q", {1}); }},
      {"a star width that takes the only argument", [] { return FormatArgs("%*d", {1}); }},
      {"a star precision that takes the only argument", [] { return FormatArgs("%.*f", {1}); }},
      {"a text for a star width",
       [] {
         // The star width meets the text "5", not an integer, so the row must throw even though an
         // integer follows.
         return FormatArgs("%*d", {"5", 1});
       }},
      {"a position past the arguments", [] { return FormatArgs("%2$d", {1}); }},
      {"a position 0", [] { return FormatArgs("%0$d", {1}); }},
      {"%n", [] { return FormatArgs("%n", {1}); }},
      {"a lone percent at the end", [] { return FormatArgs("50%", {1}); }},
      {"an unfinished conversion", [] { return FormatArgs("%-5", {1}); }},
      {"a width beyond the int range", [] { return FormatArgs("%99999999999d", {1}); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_THROW(row.expand(), FormatError);
  }
}

// ---- FormatTime ---------------------------------------------------------------

TEST(FormatTime, WritesTheHourAsTheLocaleAsks) {
  // A default TimeFormat writes 24 hours with leading zeros and ':' between fields. Each variant
  // below changes one or two fields, some starting from a copy of another variant.
  TimeFormat h24;
  TimeFormat h24NoZero;
  h24NoZero.leadingZero = false;
  TimeFormat dotted;
  dotted.separator = ".";
  TimeFormat h12;
  h12.twelveHour = true;
  TimeFormat h12NoZero = h12;
  h12NoZero.leadingZero = false;
  // markerFirst starts from the 12-hour copy without a leading zero, so it also drops the hour's
  // zero.
  TimeFormat markerFirst = h12NoZero;
  markerFirst.markerFirst = true;
  // These non-ASCII markers check that multibyte UTF-8 text is placed unchanged in front of the
  // time.
  markerFirst.am = "\uC624\uC804";
  markerFirst.pm = "\uC624\uD6C4";

  struct Row {
    const char* name;
    TimeOfDay time;
    // A reference is enough because the TimeFormat objects above outlive the rows.
    const TimeFormat& format;
    std::string expected;
  };
  // Hour 0 maps to 12 AM and hour 12 to 12 PM. Hour 13 becomes 01 when the leading zero is kept.
  const Row rows[] = {
      {"24 hours with leading zeros", {9, 5, 3}, h24, "09:05:03"},
      {"24 hours, the last second", {23, 59, 59}, h24, "23:59:59"},
      {"24 hours at midnight", {0, 0, 0}, h24, "00:00:00"},
      {"24 hours without leading zero", {9, 5, 3}, h24NoZero, "9:05:03"},
      {"24 hours without leading zero, two digits", {10, 5, 3}, h24NoZero, "10:05:03"},
      {"another separator", {9, 5, 3}, dotted, "09.05.03"},
      {"12 hours: midnight is 12 AM", {0, 0, 0}, h12, "12:00:00 AM"},
      {"12 hours: the last morning second", {11, 59, 59}, h12, "11:59:59 AM"},
      {"12 hours: noon is 12 PM", {12, 30, 0}, h12, "12:30:00 PM"},
      {"12 hours: afternoon with leading zero", {13, 5, 3}, h12, "01:05:03 PM"},
      {"12 hours: afternoon without leading zero", {21, 5, 3}, h12NoZero, "9:05:03 PM"},
      {"12 hours: the marker first", {21, 5, 3}, markerFirst, "\uC624\uD6C4 9:05:03"},
      {"12 hours: the morning marker first", {9, 5, 3}, markerFirst, "\uC624\uC804 9:05:03"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FormatTime(row.time, row.format), row.expected);
  }
}

// ---- ReadTimeFormat -----------------------------------------------------------

TEST(ReadTimeFormat, FollowsTheConversionsOfTheLocale) {
  // Each row gives the locale's time format and its AM/PM format, with the latter empty where the
  // locale has none.
  struct Row {
    const char* name;
    const char* timeFormat;
    const char* amPmFormat;
    std::string morning;  // 09:05:03 as the result writes it
  };
  // Every fallback row expects 09:05:03, the same as a plain "%H:%M:%S". "%r" with an empty AM/PM
  // format still yields a 12-hour clock, while "%p" beside a 24-hour "%H" is dropped. Unit texts
  // between the fields and direction marks around the format give way to ':' separators in the
  // output.
  const Row rows[] = {
      {"hours, minutes, seconds", "%H:%M:%S", "", "09:05:03"},
      {"%T", "%T", "", "09:05:03"},
      {"a space-padded hour", "%k.%M.%S", "", "9.05.03"},
      {"an hour with padding turned off", "%-H:%M:%S", "", "9:05:03"},
      {"an hour padded with spaces", "%_H:%M:%S", "", "9:05:03"},
      {"%k padded with zeros", "%0k:%M:%S", "", "09:05:03"},
      {"alternative digits", "%OH:%OM:%OS", "", "09:05:03"},
      {"no seconds", "%H:%M", "", "09:05:03"},
      {"no separator", "%H%M%S", "", "090503"},
      {"%r, the 12-hour format", "%r", "%I:%M:%S %p", "09:05:03 AM"},
      {"%r of a locale without one", "%r", "", "09:05:03 AM"},
      {"12 hours without leading zero", "%l:%M:%S %p", "", "9:05:03 AM"},
      {"12 hours, marker first", "%p %I:%M:%S", "", "AM 09:05:03"},
      {"12 hours between direction marks", "%r", "\u202B%I:%M:%S %p\u202C", "09:05:03 AM"},
      {"fields named by units, 24 hours", "%H\uC2DC %M\uBD84 %S\uCD08", "", "09:05:03"},
      {"fields named by units, 12 hours", "%r", "%p %I\uC2DC %M\uBD84 %S\uCD08", "AM 09:05:03"},
      {"the marker without a 12-hour clock", "%H:%M:%S %p", "", "09:05:03"},
      {"fallback: no hour", "%Y-%m-%d", "", "09:05:03"},
      {"fallback: empty", "", "", "09:05:03"},
      {"fallback: an hour alone", "%l %p", "", "09:05:03"},
      {"fallback: something between hour and minutes", "%I %p %M", "", "09:05:03"},
      {"fallback: a format that refers to itself", "%X", "", "09:05:03"},
      {"fallback: an unfinished conversion", "%l:%M:%S %", "", "09:05:03"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // "AM" and "PM" are passed in as the markers, so a 12-hour result shows them even when the
    // locale's own format names none.
    const TimeFormat format = ReadTimeFormat(row.timeFormat, row.amPmFormat, "AM", "PM");
    // 09:05:03 is a morning hour below 10, so each row shows both the AM marker and the
    // leading-zero choice.
    EXPECT_EQ(FormatTime({9, 5, 3}, format), row.morning);
  }
}

}  // namespace
