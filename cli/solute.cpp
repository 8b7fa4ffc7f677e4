#include "solute.h"

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "reasons.h"
#include "texts.h"

namespace tcalc {

namespace {

using text::General;

// --- the solute's options ------------------------------------------------------------

constexpr std::array kSoluteOptions{Opt::kSolute, Opt::kRings, Opt::kDiffusion,
                                    Opt::kRetentionFactor, Opt::kPhaseDiffusion};

Opt OptionOf(method::SoluteInput input) {
  switch (input) {
    case method::SoluteInput::kFormula:
      return Opt::kSolute;
    case method::SoluteInput::kRings:
      return Opt::kRings;
    case method::SoluteInput::kDiffusion:
      return Opt::kDiffusion;
    case method::SoluteInput::kRetentionFactor:
      return Opt::kRetentionFactor;
    case method::SoluteInput::kPhaseDiffusion:
      break;
  }
  return Opt::kPhaseDiffusion;
}

}  // namespace

std::string GoalName(method::Goal goal) {
  for (const GoalRow& row : kGoalRows)
    if (row.goal == goal) return std::string(row.name);
  return {};
}

std::string SoluteText(const method::Solute& s) {
  return method::SoluteText(s, words::Language::kEnglish, ".");
}

std::optional<Opt> AnySoluteOption(const Given& given) {
  for (const Opt id : kSoluteOptions)
    if (given.Has(id)) return id;
  return std::nullopt;
}

method::Solute SoluteOf(const Given& given, std::string_view command) {
  using namespace values;  // the parsers of the option values
  const std::optional<Opt> which = given.OneOf(std::array{Opt::kSolute, Opt::kDiffusion});
  if (given.Has(Opt::kRings) && which != Opt::kSolute)
    throw Wrong(Opt::kRings, reason::OnlyWith(words::Control::kFormula));
  if (!which) throw Wrong(command, reason::Needs(words::Control::kFormulaOrDiffusion));
  method::Solute s;
  if (*which == Opt::kSolute)
    s.diffusion = method::Formula{std::string(*given.Get(Opt::kSolute, AnyText)),
                                  given.Get(Opt::kRings, WholeNumber).value_or(0)};
  else
    s.diffusion = *given.Get(Opt::kDiffusion, Number);
  if (const auto k = given.Get(Opt::kRetentionFactor, Number)) s.retentionFactor = *k;
  if (const auto ds = given.Get(Opt::kPhaseDiffusion, Number)) s.phaseDiffusion = *ds;
  const std::vector<method::SoluteProblem> problems = method::CheckSolute(s);
  if (!problems.empty()) {
    const method::SoluteProblem& p = problems.front();
    UsageError e =
        Wrong(OptionOf(p.input), method::SoluteWhy(p, s, words::Language::kEnglish, "."));
    e.worded = [p, s](words::Language language, std::string_view separator) {
      return method::SoluteWhy(p, s, language, separator);
    };
    throw e;
  }
  return s;
}

void SetToOptimum(TranslateRequest& r) {
  const method::OptimumSet o = method::OptimumOf(r.original, r.change, r.solute, *r.optimum);
  const bool speed = *r.optimum == method::Goal::kSpeed;
  switch (o.found) {
    case efficiency::Found::kInside:
      r.change.set = o.set;
      r.target = NameOf(Opt::kToOptimum);
      return;
    case efficiency::Found::kBeyondLimit:
      throw Wrong(Opt::kToOptimum, words::Refusal{words::Refusal::Kind::kOptimumBeyond,
                                                  words::Control::kOption,
                                                  {},
                                                  {},
                                                  efficiency::kSearchLimit,
                                                  speed});
    case efficiency::Found::kNone:
      break;
  }
  throw Wrong(
      Opt::kToOptimum,
      words::Refusal{words::Refusal::Kind::kNoOptimum, words::Control::kOption, {}, {}, 0, speed});
}

std::string OptimumNote(const TranslateRequest& r) {
  if (!r.optimum) return {};
  return "Set point: the " + GoalName(*r.optimum) + " optimum of the new column for " +
         SoluteText(r.solute) + "\n";
}

}  // namespace tcalc
