#include "fpfault.h"

#include "fpflags.h"

namespace fpfault {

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
  flags::Clear();
}

namespace {

void ThrowOn(unsigned raised) {
  if (raised & flags::kInvalid) throw FloatFault(Fault::kInvalid);
  if (raised & flags::kDivideByZero) throw FloatFault(Fault::kDivideByZero);
  if (raised & flags::kOverflow) throw FloatFault(Fault::kOverflow);
}

}  // namespace

void ThrowOnFlags() {
  ThrowOn(flags::Raised());
}

void ThrowOnResult(long double result) {
  ThrowOn(flags::FromResult(result));
}

SavedFlags SaveFlags() noexcept {
  return SavedFlags{flags::Raised()};
}

void RestoreFlags(SavedFlags saved) noexcept {
  flags::Clear();
  // Rare: a fault was pending before the computation; raise it again.
  flags::Raise(saved.raised);
}

double ToDouble(long double value) {
  return Checked([&] {
    Pin(value);
    return static_cast<double>(value);
  });
}

}  // namespace fpfault
