#include "storedtext.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "numtext.h"

namespace calc {

bool SameBits(double a, double b) noexcept {
  std::uint64_t x = 0;
  std::uint64_t y = 0;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}

std::optional<std::string> StoredText(double stored, Scale reading) {
  if (!std::isfinite(stored)) return std::nullopt;
  // Where to look: the typed value that stores as `stored`, undone in
  // extended precision. Only an approximation; each text is read back.
  long double typed = stored;
  if (reading.offset != 0) typed -= reading.offset;
  if (reading.factor != 1) typed /= reading.factor;
  return numtext::Shortest(typed, [&](const std::string& text) {
    const std::optional<long double> read = numtext::Parse(text, ".");
    if (!read) return false;
    const std::optional<double> again = Store(*read, reading);
    return again && SameBits(*again, stored);
  });
}

}  // namespace calc
