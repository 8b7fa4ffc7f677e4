#pragma once

// Arithmetic faults of the floating-point unit as C++ exceptions.
//
// The FPU only raises sticky flags; a computation that must end on invalid
// operation, division by zero or overflow runs inside Checked(), which clears
// the flags, runs it and throws FloatFault when one of those three was raised.
// Underflow and inexact results are not faults. The flags are read with the
// x87/SSE instructions on x86 and x86-64, through <cfenv> elsewhere (the build
// picks fpflags_x86.cpp or fpflags_fenv.cpp). WebAssembly keeps no flags: there
// (fpflags_result.cpp) a NaN or an infinity that comes out of a trapped
// computation is the fault, and a fault whose effect vanishes inside the
// computation goes unseen.
//
// The compiler must not move the arithmetic across the flag test, so the
// inputs and the result pass through Pin(), an empty asm that the optimiser
// has to treat as reading and writing them in memory.

#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace fpfault {

enum class Fault { kInvalid, kDivideByZero, kOverflow };

class FloatFault : public std::runtime_error {
 public:
  explicit FloatFault(Fault fault);
  Fault fault() const noexcept { return fault_; }

 private:
  Fault fault_;
};

// The message of each fault, as the diagnostics report it.
const char* FaultMessage(Fault fault) noexcept;

// Clears the fault flags (with the x87 instructions every exception flag
// goes, inexact and underflow included; nothing in the program looks at
// those).
void ClearFlags() noexcept;

// Throws FloatFault for the first of invalid, divide-by-zero, overflow that
// is raised since the last ClearFlags().
void ThrowOnFlags();

// Throws FloatFault when the platform reads faults off results and `result`
// shows one; never where the flags are read.
void ThrowOnResult(long double result);

// The three fault flags as they stand, to be put back after a computation
// whose own faults were handled and must not reach a trap around it.
struct SavedFlags {
  unsigned raised = 0;
};
SavedFlags SaveFlags() noexcept;
void RestoreFlags(SavedFlags saved) noexcept;

// Forces each value through memory at this point of the program.
template <class T>
inline void PinOne(T& value) noexcept {
  __asm__ __volatile__("" : "+m"(value) : : "memory");
}

template <class... T>
inline void Pin(T&... values) noexcept {
  (PinOne(values), ...);
}

template <class T>
inline void ThrowOnResultOf(const T& result) {
  if constexpr (std::is_floating_point_v<T>) {
    ThrowOnResult(result);
  } else if constexpr (std::is_same_v<T, std::optional<long double>>) {
    if (result) ThrowOnResult(*result);
  }
}

// Runs fn() with the flags cleared and throws FloatFault if it raised a fault.
// The result is pinned before the flags are read. A computation must return
// its result: one whose result were unused could be optimised away, and its
// fault flag with it. Checked computations nest: a fault raised before the
// call (by the computation around it) is raised again afterwards, so that the
// trap around still sees it.
template <class Fn>
auto Checked(Fn&& fn) -> decltype(fn()) {
  static_assert(!std::is_void_v<decltype(fn())>, "Checked needs the result of the computation");
  // Clearing costs as much as reading: the flags are only cleared, and put
  // back afterwards, when a fault was already raised.
  const SavedFlags outer = SaveFlags();
  if (outer.raised != 0) ClearFlags();
  auto result = fn();
  Pin(result);
  ThrowOnFlags();
  ThrowOnResultOf(result);
  if (outer.raised != 0) RestoreFlags(outer);
  return result;
}

// Rounds an extended value to double, throwing the overflow fault when it
// lies beyond the double range. Values too small for a double become 0 or a
// denormal without a fault.
double ToDouble(long double value);

}  // namespace fpfault
