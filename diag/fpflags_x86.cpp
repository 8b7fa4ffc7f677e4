// The fault flags read and cleared with the FPU's own instructions: the C
// library's <cfenv> calls save and reload the whole x87 environment, several
// times slower, and the recalculation of one keystroke tests the flags a dozen
// times. The x87 status word and MXCSR keep the three faults in the same bits.

#include "fpflags.h"

#if !defined(__x86_64__) && !defined(__i386__)
#error "fpflags_x86.cpp is for x86 and x86-64 only; build fpflags_fenv.cpp instead"
#endif

namespace fpfault::flags {

namespace {

constexpr unsigned kFaultBits = kInvalid | kDivideByZero | kOverflow;

}  // namespace

unsigned Raised() noexcept {
  unsigned short status = 0;
  __asm__ __volatile__("fnstsw %0" : "=m"(status) : : "memory");
  unsigned bits = status;
#ifdef __SSE__
  unsigned mxcsr = 0;
  __asm__ __volatile__("stmxcsr %0" : "=m"(mxcsr) : : "memory");
  bits |= mxcsr;
#endif
  return bits & kFaultBits;
}

void Clear() noexcept {
  __asm__ __volatile__("fnclex" : : : "memory");
#ifdef __SSE__
  unsigned mxcsr = 0;
  __asm__ __volatile__("stmxcsr %0" : "=m"(mxcsr) : : "memory");
  if (mxcsr & kFaultBits) {
    mxcsr &= ~kFaultBits;
    __asm__ __volatile__("ldmxcsr %0" : : "m"(mxcsr) : "memory");
  }
#endif
}

void Raise(unsigned faults) noexcept {
#ifdef __SSE__
  // In MXCSR, which Raised() reads beside the x87 status word.
  unsigned mxcsr = 0;
  __asm__ __volatile__("stmxcsr %0" : "=m"(mxcsr) : : "memory");
  mxcsr |= faults & kFaultBits;
  __asm__ __volatile__("ldmxcsr %0" : : "m"(mxcsr) : "memory");
#else
  const int raise = ((faults & kInvalid) ? FE_INVALID : 0) |
                    ((faults & kDivideByZero) ? FE_DIVBYZERO : 0) |
                    ((faults & kOverflow) ? FE_OVERFLOW : 0);
  if (raise != 0) std::feraiseexcept(raise);
#endif
}

unsigned FromResult(long double) noexcept {
  return 0;
}

}  // namespace fpfault::flags
