#include "fpfault.h"

#include <cfenv>

namespace fpfault {

namespace {
constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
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
  __asm__ __volatile__("" : : : "memory");
  std::feclearexcept(kFaultFlags);
  __asm__ __volatile__("" : : : "memory");
}

void ThrowOnFlags() {
  __asm__ __volatile__("" : : : "memory");
  const int raised = std::fetestexcept(kFaultFlags);
  if (raised & FE_INVALID) throw FloatFault(Fault::kInvalid);
  if (raised & FE_DIVBYZERO) throw FloatFault(Fault::kDivideByZero);
  if (raised & FE_OVERFLOW) throw FloatFault(Fault::kOverflow);
}

double ToDouble(long double value) {
  return Checked([&] {
    Pin(value);
    return static_cast<double>(value);
  });
}

}  // namespace fpfault
