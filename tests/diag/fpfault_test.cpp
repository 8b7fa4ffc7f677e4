#include "fpfault.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

using fpfault::Fault;
using fpfault::FloatFault;

// The operands come from a volatile so that nothing can be folded at compile
// time; the trap must still see what the FPU raised at run time.
volatile long double zero = 0.0L;
volatile long double one = 1.0L;
volatile long double huge = LDBL_MAX;
volatile long double tiny = LDBL_MIN;

Fault FaultOf(auto fn) {
  try {
    fpfault::Checked(fn);
  } catch (const FloatFault& f) {
    return f.fault();
  }
  ADD_FAILURE() << "no fault raised";
  return Fault::kInvalid;
}

TEST(FpFault, EachFaultOfTheFpuIsSeenAndNamed) {
  long double a = one, z = zero, h = huge;
  EXPECT_EQ(FaultOf([&] { return a / z; }), Fault::kDivideByZero);
  EXPECT_EQ(FaultOf([&] { return z / z; }), Fault::kInvalid);
  EXPECT_EQ(FaultOf([&] { return std::sqrt(-a); }), Fault::kInvalid);
  EXPECT_EQ(FaultOf([&] { return h * h; }), Fault::kOverflow);
  EXPECT_STREQ(FloatFault(Fault::kInvalid).what(), "Invalid floating point operation");
  EXPECT_STREQ(FloatFault(Fault::kDivideByZero).what(), "Floating point division by zero");
  EXPECT_STREQ(FloatFault(Fault::kOverflow).what(), "Floating point overflow");
}

TEST(FpFault, UnderflowAndInexactAreNoFaults) {
  long double t = tiny, a = one;
  EXPECT_NO_THROW(fpfault::Checked([&] { return t * t; }));
  EXPECT_NO_THROW(fpfault::Checked([&] { return a / 3.0L; }));
}

TEST(FpFault, FlagsRaisedBeforeTheComputationDoNotCount) {
  long double a = one, z = zero;
  volatile long double sink = a / z;  // leaves the division-by-zero flag set
  (void)sink;
  EXPECT_NO_THROW(fpfault::Checked([&] { return a + a; }));
}

TEST(FpFault, ToDoubleOverflowsOnlyBeyondTheDoubleRange) {
  EXPECT_EQ(fpfault::ToDouble(1.5L), 1.5);
  EXPECT_EQ(fpfault::ToDouble(static_cast<long double>(DBL_MAX)), DBL_MAX);
  EXPECT_THROW(fpfault::ToDouble(1e309L), FloatFault);
  EXPECT_THROW(fpfault::ToDouble(-1e309L), FloatFault);
  EXPECT_EQ(fpfault::ToDouble(1e-400L), 0.0);
  EXPECT_GT(fpfault::ToDouble(1e-310L), 0.0);  // a denormal, no fault
}

TEST(FpFault, ANestedComputationKeepsTheFaultsRaisedBeforeIt) {
  long double a = one, z = zero, h = huge;
  // The division by zero comes first; the nested store must not clear it.
  EXPECT_EQ(FaultOf([&] {
              const long double inf = a / z;
              return fpfault::ToDouble(a) + inf;
            }),
            Fault::kDivideByZero);
  EXPECT_EQ(FaultOf([&] {
              const long double over = h * h;
              return fpfault::Checked([&] { return a + a; }) + over;
            }),
            Fault::kOverflow);
  // A nested fault of its own still reaches the trap around.
  EXPECT_EQ(FaultOf([&] { return fpfault::ToDouble(a * 1e309L); }), Fault::kOverflow);
}

}  // namespace

namespace {

TEST(FpFault, RestoreFlagsPutsBackWhatWasPendingAndDropsTheRest) {
  long double a = one, z = zero, h = huge;

  // Nothing pending: a fault raised in between is gone afterwards.
  fpfault::ClearFlags();
  fpfault::SavedFlags saved = fpfault::SaveFlags();
  volatile long double sink = a / z;
  fpfault::RestoreFlags(saved);
  EXPECT_NO_THROW(fpfault::ThrowOnFlags());

  // A pending overflow survives a computation that divided by zero.
  fpfault::ClearFlags();
  sink = h * h;
  saved = fpfault::SaveFlags();
  sink = a / z;
  fpfault::RestoreFlags(saved);
  (void)sink;
  try {
    fpfault::ThrowOnFlags();
    ADD_FAILURE() << "the pending overflow was lost";
  } catch (const FloatFault& f) {
    EXPECT_EQ(f.fault(), Fault::kOverflow);
  }
  fpfault::ClearFlags();
}

}  // namespace
