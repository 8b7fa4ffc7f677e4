#pragma once

// Why tessaron-calc refuses a value, each reason on one line: a message is
// "--option: reason". The reasons are typed (words::Refusal,
// method::Problem) and worded by the core (words.h), which words them for
// the page too.

#include <string>
#include <string_view>

#include "method.h"
#include "words.h"

namespace tcalc::reason {

// A text as it may appear in a one-line message: control characters, the
// quote and the backslash written as escapes.
std::string Escaped(std::string_view text);
std::string Quoted(std::string_view text);

// The typed reasons (words::Refusal) of the command line's checks; each
// face words them (words::Why), the command line with Text.
words::Refusal NotANumber(std::string_view text);
// A number that a double cannot store (numtext::ParseStrict).
words::Refusal OutOfRange(std::string_view text);
// `choices` as the message lists them: "a, b, c".
words::Refusal NotOneOf(std::string_view text, std::string_view choices);
// `form` is the notation the text should have had ("C or START:STOP:STEP").
words::Refusal NotOfForm(std::string_view text, std::string_view form);
words::Refusal OnlyWith(words::Control other);
words::Refusal CannotBeGivenWith(words::Control other);
// Beside an option that only the command line sets with this one ("--flow").
words::Refusal CannotBeGivenWith(std::string_view option);
words::Refusal Needs(words::Control other);

// The reason in the command line's words.
std::string Text(const words::Refusal& refusal);

// Why the method cannot be computed: the problem worded with the value at
// fault, of `method` or, for a problem of the change, of `change`.
std::string Why(const method::Problem& problem, const method::Method& method,
                const method::Change* change = nullptr);

// Why a translation failed that the checks let pass: a whole message,
// "translate: ..." or "--option: ..."; `target` is the option of the new
// set point (or --speed-gain).
std::string TranslateFailure(const method::TranslateFailure& failure, const method::Change& change,
                             std::string_view target);

}  // namespace tcalc::reason
