#include "reasons.h"

#include <variant>

#include "numtext.h"
#include "textutil.h"
#include "words.h"

namespace tcalc::reason {

std::string Escaped(std::string_view text) {
  return textutil::Escaped(text);
}

std::string Quoted(std::string_view text) {
  return words::Quoted(text);
}

namespace {

using Kind = words::Refusal::Kind;

words::Refusal OfText(Kind kind, std::string_view text, std::string_view detail = {}) {
  return {kind, words::Control::kOption, std::string(text), std::string(detail)};
}

}  // namespace

words::Refusal NotANumber(std::string_view text) {
  return OfText(Kind::kNotANumber, text);
}

words::Refusal OutOfRange(std::string_view text) {
  return OfText(Kind::kOutOfRange, text);
}

words::Refusal NotOneOf(std::string_view text, std::string_view choices) {
  return OfText(Kind::kNotOneOf, text, choices);
}

words::Refusal NotOfForm(std::string_view text, std::string_view form) {
  return OfText(Kind::kNotOfForm, text, form);
}

words::Refusal OnlyWith(words::Control other) {
  return {Kind::kOnlyWith, other};
}

words::Refusal CannotBeGivenWith(words::Control other) {
  return {Kind::kCannotBeGivenWith, other};
}

words::Refusal CannotBeGivenWith(std::string_view option) {
  return OfText(Kind::kCannotBeGivenWith, option);
}

words::Refusal Needs(words::Control other) {
  return {Kind::kNeeds, other};
}

std::string Text(const words::Refusal& refusal) {
  return words::Why(refusal, words::Language::kEnglish, ".", words::Face::kCommandLine);
}

std::string Why(const method::Problem& p, const method::Method& m, const method::Change* change) {
  return words::Why(p, m, change, words::Language::kEnglish, ".", words::Face::kCommandLine);
}

std::string TranslateFailure(const method::TranslateFailure& failure, const method::Change& change,
                             std::string_view target) {
  const words::Failure why = words::WhyNotTranslated(failure, change, words::Language::kEnglish,
                                                     ".", words::Face::kCommandLine);
  std::string_view who = "translate";
  if (why.input == method::Input::kRetentionTime)
    who = "--retention-times";
  else if (why.input)
    who = target;
  return std::string(who) + ": " + why.reason;
}

}  // namespace tcalc::reason
