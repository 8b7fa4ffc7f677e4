#pragma once

// Why tessaron-calc refuses a value: one wording for each reason, each on
// one line. A message is "--option: reason".

#include <string>
#include <string_view>

#include "method.h"

namespace tcalc::reason {

// A text as it may appear in a one-line message: control characters, the
// quote and the backslash written as escapes.
std::string Escaped(std::string_view text);
std::string Quoted(std::string_view text);

std::string NotANumber(std::string_view text);
// A number that a double cannot store (numtext::ParseStrict).
std::string OutOfRange(std::string_view text);
// `choices` as the message lists them: "a, b, c".
std::string NotOneOf(std::string_view text, std::string_view choices);
// `form` is the notation the text should have had ("C or START:STOP:STEP").
std::string NotOfForm(std::string_view text, std::string_view form);
std::string AtOrBelowAbsoluteZero(std::string_view text);
std::string CannotBeGivenWith(std::string_view option);
std::string OnlyWith(std::string_view option);
std::string Needs(std::string_view option);

// Why the method cannot be computed: the problem worded with the value at
// fault, of `method` or, for a problem of the change, of `change`.
std::string Why(const method::Problem& problem, const method::Method& method,
                const method::Change* change = nullptr);

// Why a translation failed that the checks let pass: a whole message,
// "translate: ..." or "--option: ..."; `target` is the option of the new
// set point (or --speed-gain).
std::string TranslateFailure(const method::TranslateFailure& failure, const method::Change& change,
                             std::string_view target);

inline constexpr const char* kAboveZero = "must be above zero";
inline constexpr const char* kNotBelowZero = "must not be below zero";
inline constexpr const char* kOutOfRange = "out of range";
inline constexpr const char* kTwice = "given more than once";
inline constexpr const char* kNeedsValue = "needs a value";

}  // namespace tcalc::reason
