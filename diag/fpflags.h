#pragma once

// The three fault flags of the floating-point unit, read and cleared for
// fpfault. There are two ways, each in a file of its own that the build picks:
// fpflags_x86.cpp with the x87 and SSE instructions (x86 and x86-64), and
// fpflags_fenv.cpp through <cfenv> (any platform; the build compiles it on x86
// too and runs the fault tests on it).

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

}  // namespace fpfault::flags
