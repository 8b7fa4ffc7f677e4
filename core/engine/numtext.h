#pragma once

// Number texts of the edit fields: locale-free parsing and formatting with
// the user's decimal separator handed in. Nothing here reads LC_NUMERIC or
// calls the C library's number conversions.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace numtext {

// The user's decimal-separator setting as UTF-8, or nullopt when there is
// none. Asked afresh at every use.
using DecimalSetting = std::function<std::optional<std::string>()>;

// The system's seam: the decimal separator of the user's locale, asked of
// the operating system (each platform has its own file, decimal_<platform>.cpp;
// on POSIX systems the decimal point of the LC_NUMERIC locale that the
// environment names, not the process locale). The answer is cached for the
// environment it was read from, behind a mutex, so calls from several threads
// are safe among themselves. The environment itself is not: it is read with
// getenv, which races with setenv, putenv and unsetenv in another thread.
// Change the environment only while no other thread can call this.
std::optional<std::string> SystemDecimalSetting();

// The separator to use: the setting when it is one character (one UTF-8
// code point), "." otherwise.
std::string EffectiveSeparator(const std::optional<std::string>& setting);

// Reads a number text: spaces, optional sign, digits with an optional
// separator and more digits (at least a digit or the separator), optional
// E/e with optional sign and digits, trailing spaces. The value is formed in
// extended precision. nullopt for an invalid text or one beyond the extended
// range.
std::optional<long double> Parse(std::string_view text, std::string_view separator);

// A number text read strictly, as the command line and its files read one:
// the value, or why the text is none.
struct Strict {
  enum class Fault {
    kNone,
    kNotANumber,
    kOutOfRange,  // a number that a double cannot store: beyond its largest
                  // value, or not zero and stored as zero ("1e-400")
  };
  long double value = 0;
  Fault fault = Fault::kNone;
};

// Reads a complete number with "." as the decimal point: spaces, optional
// sign, digits with an optional point and more digits (at least one digit in
// all), optional E/e with optional sign and at least one digit, trailing
// spaces. Unlike Parse, "1e", "." and "-." are no numbers. The value is
// formed in extended precision; whether it is in range is judged by the
// double it is stored as.
Strict ParseStrict(std::string_view text);

// The form of an exponent in scientific notation: with at least as many
// digits as there are decimals ("1.5E07" at 2 decimals), as the window's
// fields show it, or with its digits alone ("1.5E7").
enum class Exponent { kPaddedToDecimals, kDigitsOnly };

// Fixed-point text with `precision` significant digits and `decimals`
// decimals; scientific when there are more than `precision` integer digits.
// Rounded from 18 significant digits of the exact binary value.
std::string FormatFixed(long double value, int precision, int decimals, std::string_view separator,
                        Exponent exponent = Exponent::kPaddedToDecimals);

// General text: up to 15 significant digits, no trailing zeros, scientific
// only above 15 integer digits or below 0.0001.
std::string FormatGeneral(long double value, std::string_view separator);

// The shortest text near `value` that `accepts` takes, with "." as the
// separator: zero first, then `value` rounded to 1, 2, ... 18 significant
// digits, each with its neighbours one unit of the last digit below and
// above. Plain digits, or scientific ("1.5E-7") beyond 21 integer digits or
// below 1E-5. nullopt for a value that is not finite or when no candidate
// is taken. Where to look is all this knows; `accepts` decides what a text
// must read back as.
std::optional<std::string> Shortest(long double value,
                                    const std::function<bool(const std::string& text)>& accepts);

}  // namespace numtext
