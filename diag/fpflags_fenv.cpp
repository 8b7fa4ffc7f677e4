// The fault flags through the C library's <cfenv>: portable to any platform
// with IEEE arithmetic. The empty asm statements keep the compiler from
// moving memory accesses, and with them the arithmetic, across the calls.

#include "fpflags.h"

#include <cfenv>

namespace fpfault::flags {

unsigned Raised() noexcept {
  __asm__ __volatile__("" : : : "memory");
  const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  return ((raised & FE_INVALID) ? kInvalid : 0) | ((raised & FE_DIVBYZERO) ? kDivideByZero : 0) |
         ((raised & FE_OVERFLOW) ? kOverflow : 0);
}

void Clear() noexcept {
  __asm__ __volatile__("" : : : "memory");
  std::feclearexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  __asm__ __volatile__("" : : : "memory");
}

void Raise(unsigned faults) noexcept {
  if (faults & kInvalid) std::feraiseexcept(FE_INVALID);
  if (faults & kDivideByZero) std::feraiseexcept(FE_DIVBYZERO);
  if (faults & kOverflow) std::feraiseexcept(FE_OVERFLOW);
}

unsigned FromResult(long double) noexcept {
  return 0;
}

}  // namespace fpfault::flags
