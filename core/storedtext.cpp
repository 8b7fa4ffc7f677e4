#include "storedtext.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "numtext.h"

namespace calc {

std::optional<std::string> StoredText(double stored, Scale reading) {
  if (!std::isfinite(stored)) return std::nullopt;
  const auto bits = std::bit_cast<std::uint64_t>(stored);
  // Where to look: the typed value that stores as `stored`, undone in
  // extended precision. Only an approximation; each text is read back.
  long double typed = stored;
  if (reading.offset != 0) typed -= reading.offset;
  if (reading.factor != 1) typed /= reading.factor;
  return numtext::Shortest(typed, [&](const std::string& text) {
    const std::optional<long double> read = numtext::Parse(text, ".");
    if (!read) return false;
    const std::optional<double> again = Store(*read, reading);
    return again && std::bit_cast<std::uint64_t>(*again) == bits;
  });
}

}  // namespace calc
