#include "fpfault.h"

#include <cfenv>

namespace fpfault {

namespace {

constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

#if defined(__x86_64__) || defined(__i386__)
// The FPU's flags are read and cleared with its own instructions: the C
// library's <cfenv> calls save and reload the whole x87 environment, several
// times slower, and the recalculation of one keystroke tests the flags a
// dozen times. The x87 status word and MXCSR keep the three faults in the
// same bits.
constexpr unsigned kInvalidBit = 0x01;
constexpr unsigned kDivideByZeroBit = 0x04;
constexpr unsigned kOverflowBit = 0x08;
constexpr unsigned kFaultBits = kInvalidBit | kDivideByZeroBit | kOverflowBit;

unsigned RaisedBits() noexcept {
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

void ClearRaised() noexcept {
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
#else
constexpr unsigned kInvalidBit = 1;
constexpr unsigned kDivideByZeroBit = 2;
constexpr unsigned kOverflowBit = 4;

unsigned RaisedBits() noexcept {
  const int raised = std::fetestexcept(kFaultFlags);
  return ((raised & FE_INVALID) ? kInvalidBit : 0) |
         ((raised & FE_DIVBYZERO) ? kDivideByZeroBit : 0) |
         ((raised & FE_OVERFLOW) ? kOverflowBit : 0);
}

void ClearRaised() noexcept {
  __asm__ __volatile__("" : : : "memory");
  std::feclearexcept(kFaultFlags);
  __asm__ __volatile__("" : : : "memory");
}
#endif

}  // namespace

FloatFault::FloatFault(Fault fault) : std::runtime_error(FaultMessage(fault)), fault_(fault) {}

const char* FaultMessage(Fault fault) noexcept {
  switch (fault) {
    case Fault::kInvalid:
      return "Invalid floating point operation";
    case Fault::kDivideByZero:
      return "Floating point division by zero";
    case Fault::kOverflow:
      return "Floating point overflow";
  }
  return "Invalid floating point operation";
}

void ClearFlags() noexcept {
  ClearRaised();
}

void ThrowOnFlags() {
  const unsigned raised = RaisedBits();
  if (raised & kInvalidBit) throw FloatFault(Fault::kInvalid);
  if (raised & kDivideByZeroBit) throw FloatFault(Fault::kDivideByZero);
  if (raised & kOverflowBit) throw FloatFault(Fault::kOverflow);
}

SavedFlags SaveFlags() noexcept {
  return SavedFlags{RaisedBits()};
}

void RestoreFlags(SavedFlags saved) noexcept {
  ClearRaised();
  // Rare: a fault was pending before the computation; raise it again.
  if (saved.raised & kInvalidBit) std::feraiseexcept(FE_INVALID);
  if (saved.raised & kDivideByZeroBit) std::feraiseexcept(FE_DIVBYZERO);
  if (saved.raised & kOverflowBit) std::feraiseexcept(FE_OVERFLOW);
}

double ToDouble(long double value) {
  return Checked([&] {
    Pin(value);
    return static_cast<double>(value);
  });
}

}  // namespace fpfault
