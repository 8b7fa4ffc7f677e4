// The fault flags of a platform that has none: WebAssembly's floating-point
// instructions raise nothing and <cfenv> there is empty. A trapped
// computation's fault shows in its result instead; invalid operations give a
// NaN, overflows and divisions by zero an infinity.

#include <cmath>

#include "fpflags.h"

namespace fpfault::flags {

unsigned Raised() noexcept {
  return 0;
}

void Clear() noexcept {}

void Raise(unsigned) noexcept {}

unsigned FromResult(long double result) noexcept {
  if (std::isnan(result)) return kInvalid;
  if (std::isinf(result)) return kOverflow;
  return 0;
}

}  // namespace fpfault::flags
