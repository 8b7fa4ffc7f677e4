// The user's decimal separator on POSIX systems: the decimal point of the
// LC_NUMERIC locale that the environment names. The process locale is never
// touched; the locale is loaded on its own with newlocale().

#include <langinfo.h>
#include <locale.h>

#include <array>
#include <cstdlib>
#include <mutex>

#include "numtext.h"

namespace numtext {

namespace {

// The environment variables that decide which LC_NUMERIC newlocale() loads,
// and where from.
constexpr std::array<const char*, 4> kLocaleVariables = {"LC_ALL", "LC_NUMERIC", "LANG", "LOCPATH"};

using Environment = std::array<std::optional<std::string>, kLocaleVariables.size()>;

Environment CurrentEnvironment() {
  Environment env;
  for (std::size_t i = 0; i < kLocaleVariables.size(); ++i) {
    if (const char* value = std::getenv(kLocaleVariables[i])) env[i] = value;
  }
  return env;
}

// Whether the environment still holds the values `env` was read from,
// without copying them.
bool Unchanged(const Environment& env) {
  for (std::size_t i = 0; i < kLocaleVariables.size(); ++i) {
    const char* value = std::getenv(kLocaleVariables[i]);
    if (value == nullptr ? env[i].has_value() : (!env[i] || *env[i] != value)) return false;
  }
  return true;
}

// A locale that cannot be loaded counts as no setting.
std::optional<std::string> LoadDecimalPoint() {
  const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", locale_t{});
  if (numeric == locale_t{}) return std::nullopt;
  std::optional<std::string> point;
  if (const char* radix = nl_langinfo_l(RADIXCHAR, numeric)) point = radix;
  freelocale(numeric);
  return point;
}

}  // namespace

std::optional<std::string> SystemDecimalSetting() {
  // The recalculation asks several times per keystroke; loading a locale
  // each time would be wasteful. The answer is kept for the environment it
  // was read from, so a changed environment is still followed at once.
  struct Memo {
    std::mutex mutex;
    std::optional<Environment> env;
    std::optional<std::string> point;
  };
  static Memo memo;

  const std::lock_guard lock(memo.mutex);
  if (!memo.env || !Unchanged(*memo.env)) {
    memo.env = CurrentEnvironment();
    memo.point = LoadDecimalPoint();
  }
  return memo.point;
}

}  // namespace numtext
