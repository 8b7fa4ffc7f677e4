#pragma once

// The options of one command as given: each option's text, read by its
// row's parser (optiontable.h) before it got here, and how often it was
// given; what is left is how the options go together. tessaron-calc fills
// it from its command line (options.cpp), the page from its fields.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "options.h"
#include "optiontable.h"
#include "values.h"

namespace tcalc {

// A wrong option: "--option: reason".
UsageError Wrong(Opt id, const std::string& why);
UsageError Wrong(Opt id, const words::Refusal& why);
// A wrong command as a whole: "command: reason".
UsageError Wrong(std::string_view command, const words::Refusal& why);

class Given {
 public:
  // An option as given: how often, and the text of its first value (empty
  // for a flag, or for an option given without its value).
  struct Taken {
    int count = 0;
    std::string text;
  };
  using AllTaken = std::array<Taken, kOptionCount>;

  Given() = default;
  explicit Given(AllTaken options) : options_(std::move(options)) {}

  // Each option given once, with `text`, as the page gives them; the text
  // is checked by its row's parser first (throws UsageError).
  void Set(Opt id, std::string text);

  // Each option at most once, with a value.
  void CheckCounts() const;

  // The first option given, in the order of the table.
  std::optional<Opt> Any() const;

  bool Has(Opt id) const;

  // The option's value as `parse` reads it; its validator has let it pass.
  template <class T>
  std::optional<T> Get(Opt id, values::Parsed<T> (*parse)(std::string_view)) const {
    if (!Has(id)) return std::nullopt;
    const values::Parsed<T> parsed = parse(Text(id));
    if (const auto* why = std::get_if<words::Refusal>(&parsed)) throw Wrong(id, *why);
    return std::get<T>(parsed);
  }

  // The first of `ids` that was given; throws when a second one was too.
  std::optional<Opt> OneOf(std::span<const Opt> ids) const;

 private:
  const std::string& Text(Opt id) const;

  AllTaken options_{};
};

}  // namespace tcalc
