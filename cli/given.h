#pragma once

// The options of one command as CLI11 read them: each option's text was
// read by its row's parser (optiontable.h) while CLI11 parsed; what is left
// is how the options go together.

#include <CLI/CLI.hpp>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "options.h"
#include "optiontable.h"
#include "values.h"

namespace tcalc {

// A wrong option: "--option: reason".
UsageError Wrong(Opt id, const std::string& why);

class Given {
 public:
  // Adds the options of `scope` to `app`.
  Given(CLI::App& app, Scope scope);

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
    if (const auto* why = std::get_if<std::string>(&parsed)) throw Wrong(id, *why);
    return std::get<T>(parsed);
  }

  // The first of `ids` that was given; throws when a second one was too.
  std::optional<Opt> OneOf(std::span<const Opt> ids) const;

 private:
  const std::string& Text(Opt id) const;

  std::array<CLI::Option*, kOptionCount> options_{};
};

}  // namespace tcalc
