#pragma once

// The three fault flags of the floating-point unit, read and cleared for
// fpfault. There are three ways, each in a file of its own that the build
// picks: fpflags_x86.cpp with the x87 and SSE instructions (x86 and x86-64),
// fpflags_fenv.cpp through <cfenv> (any platform; the build compiles it on x86
// too and runs the fault tests on it), and fpflags_result.cpp for WebAssembly,
// which keeps no flags at all and reads the faults off the results instead.

namespace fpfault::flags {

// The faults as bits of one mask: the bits of the x87 status word, so that
// the instruction reading needs no translation.
inline constexpr unsigned kInvalid = 0x01;
inline constexpr unsigned kDivideByZero = 0x04;
inline constexpr unsigned kOverflow = 0x08;

// Which of the three are raised.
unsigned Raised() noexcept;

// Lowers the three (the x87 instructions lower every exception flag,
// inexact and underflow included; nothing in the program looks at those).
void Clear() noexcept;

// Raises the given faults (a mask of the bits above) again.
void Raise(unsigned faults) noexcept;

// The faults that a trapped computation's result shows by itself: none where
// the flags are read; without flags a NaN is an invalid operation and an
// infinity an overflow (a division by zero included).
unsigned FromResult(long double result) noexcept;

}  // namespace fpfault::flags
