#include "given.h"

#include "reasons.h"

namespace tcalc {

UsageError Wrong(Opt id, const std::string& why) {
  return UsageError(std::string(NameOf(id)) + ": " + why);
}

Given::Given(CLI::App& app, Scope scope) {
  for (const OptionRow& row : Options()) {
    if ((row.scope & scope) == 0) continue;
    CLI::Option*& option = options_[static_cast<std::size_t>(row.id)];
    if (row.valueName == nullptr) {
      option = app.add_flag(row.names, row.help)->group(row.group);
      continue;
    }
    // An option without a value is counted rather than rejected by CLI11,
    // and each is taken as often as it is given, so that both messages are
    // ours.
    option = app.add_option(row.names)
                 ->description(HelpOf(row))
                 ->type_name(row.valueName)
                 ->group(row.group)
                 ->expected(0, 1)
                 ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                 ->check(CLI::Validator(
                     [check = row.check](std::string& text) { return check(text); }, ""));
  }
}

void Given::CheckCounts() const {
  for (const OptionRow& row : Options()) {
    const CLI::Option* option = options_[static_cast<std::size_t>(row.id)];
    if (option == nullptr || option->count() == 0) continue;
    if (option->count() > 1) throw Wrong(row.id, reason::kTwice);
    if (row.valueName != nullptr &&
        (option->results().empty() || option->results().front().empty()))
      throw Wrong(row.id, reason::kNeedsValue);
  }
}

std::optional<Opt> Given::Any() const {
  for (const OptionRow& row : Options())
    if (Has(row.id)) return row.id;
  return std::nullopt;
}

bool Given::Has(Opt id) const {
  const CLI::Option* option = options_[static_cast<std::size_t>(id)];
  return option != nullptr && option->count() > 0;
}

std::optional<Opt> Given::OneOf(std::span<const Opt> ids) const {
  std::optional<Opt> given;
  for (const Opt id : ids) {
    if (!Has(id)) continue;
    if (given) throw Wrong(id, reason::CannotBeGivenWith(NameOf(*given)));
    given = id;
  }
  return given;
}

const std::string& Given::Text(Opt id) const {
  return options_[static_cast<std::size_t>(id)]->results().front();
}

}  // namespace tcalc
