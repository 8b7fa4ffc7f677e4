#include "given.h"

#include "reasons.h"

namespace tcalc {

UsageError Wrong(Opt id, const std::string& why) {
  return UsageError(std::string(NameOf(id)) + ": " + why, id);
}

UsageError Wrong(Opt id, const words::Refusal& why) {
  UsageError error = Wrong(id, reason::Text(why));
  error.refusal = why;
  return error;
}

UsageError Wrong(std::string_view command, const words::Refusal& why) {
  UsageError error(std::string(command) + ": " + reason::Text(why));
  error.refusal = why;
  return error;
}

void Given::Set(Opt id, std::string text) {
  const OptionRow& row = RowOf(id);
  if (row.valueName != nullptr) {
    if (text.empty()) throw Wrong(id, words::Refusal{words::Refusal::Kind::kNeedsValue});
    if (const auto why = row.check(text)) throw Wrong(id, *why);
  }
  options_[static_cast<std::size_t>(id)] = Taken{1, std::move(text)};
}

void Given::CheckCounts() const {
  for (const OptionRow& row : Options()) {
    const Taken& option = options_[static_cast<std::size_t>(row.id)];
    if (option.count == 0) continue;
    if (option.count > 1) throw Wrong(row.id, words::Refusal{words::Refusal::Kind::kTwice});
    if (row.valueName != nullptr && option.text.empty())
      throw Wrong(row.id, words::Refusal{words::Refusal::Kind::kNeedsValue});
  }
}

std::optional<Opt> Given::Any() const {
  for (const OptionRow& row : Options())
    if (Has(row.id)) return row.id;
  return std::nullopt;
}

bool Given::Has(Opt id) const {
  return options_[static_cast<std::size_t>(id)].count > 0;
}

std::optional<Opt> Given::OneOf(std::span<const Opt> ids) const {
  std::optional<Opt> given;
  for (const Opt id : ids) {
    if (!Has(id)) continue;
    // Of the options taken one at a time, only a formula and D1 are fields
    // of the page side by side.
    if (given)
      throw Wrong(id, *given == Opt::kSolute ? reason::CannotBeGivenWith(words::Control::kFormula)
                                             : reason::CannotBeGivenWith(NameOf(*given)));
    given = id;
  }
  return given;
}

const std::string& Given::Text(Opt id) const {
  return options_[static_cast<std::size_t>(id)].text;
}

}  // namespace tcalc
