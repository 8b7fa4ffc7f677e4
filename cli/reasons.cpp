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

std::string NotANumber(std::string_view text) {
  return Quoted(text) + " is not a number";
}

std::string OutOfRange(std::string_view text) {
  return Quoted(text) + " is out of range";
}

std::string NotOneOf(std::string_view text, std::string_view choices) {
  return Quoted(text) + " is not one of " + std::string(choices);
}

std::string NotOfForm(std::string_view text, std::string_view form) {
  return Quoted(text) + " is not " + std::string(form);
}

std::string AtOrBelowAbsoluteZero(std::string_view text) {
  return std::string(text) + " is at or below absolute zero (-273.15)";
}

std::string CannotBeGivenWith(std::string_view option) {
  return "cannot be given with " + std::string(option);
}

std::string OnlyWith(std::string_view option) {
  return "only with " + std::string(option);
}

std::string Needs(std::string_view option) {
  return "needs " + std::string(option);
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
