// The fault traps on fpflags_result.cpp, the seam of the browser build, where
// no flags exist and a trapped computation's result shows its fault. Built
// natively here, so that the seam is tested where the other two are.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <optional>

#include "fpfault.h"

namespace {

using fpfault::Fault;
using fpfault::FloatFault;

volatile long double zero = 0.0L;
volatile long double one = 1.0L;
volatile long double huge = LDBL_MAX;
volatile long double tiny = LDBL_MIN;

std::optional<Fault> FaultOf(auto fn) {
  try {
    fpfault::Checked(fn);
  } catch (const FloatFault& f) {
    return f.fault();
  }
  return std::nullopt;
}

TEST(FpFaultResult, ANanIsAnInvalidOperationAndAnInfinityAnOverflow) {
  long double a = one, z = zero, h = huge;
  EXPECT_EQ(FaultOf([&] { return z / z; }), Fault::kInvalid);
  EXPECT_EQ(FaultOf([&] { return std::sqrt(-a); }), Fault::kInvalid);
  EXPECT_EQ(FaultOf([&] { return h * h; }), Fault::kOverflow);
  // Without flags a division by zero is told by its infinity alone.
  EXPECT_EQ(FaultOf([&] { return a / z; }), Fault::kOverflow);
  EXPECT_EQ(FaultOf([&] { return -a / z; }), Fault::kOverflow);
}

TEST(FpFaultResult, FiniteResultsUnderflowAndNoResultAreNoFaults) {
  long double a = one, t = tiny;
  EXPECT_EQ(FaultOf([&] { return a / 3.0L; }), std::nullopt);
  EXPECT_EQ(FaultOf([&] { return t * t; }), std::nullopt);
  EXPECT_EQ(FaultOf([] { return std::optional<long double>(); }), std::nullopt);
  EXPECT_EQ(FaultOf([&] { return std::optional<long double>(a); }), std::nullopt);
  EXPECT_EQ(FaultOf([&] { return std::optional<long double>(a / zero); }), Fault::kOverflow);
}

TEST(FpFaultResult, AFaultWhoseEffectVanishesInsideGoesUnseen) {
  long double a = one, z = zero;
  EXPECT_EQ(FaultOf([&] { return a / (a / z); }), std::nullopt);
}

TEST(FpFaultResult, ToDoubleOverflowsOnlyBeyondTheDoubleRange) {
  EXPECT_EQ(fpfault::ToDouble(static_cast<long double>(DBL_MAX)), DBL_MAX);
  EXPECT_THROW(fpfault::ToDouble(1e309L), FloatFault);
  EXPECT_GT(fpfault::ToDouble(1e-310L), 0.0);
}

TEST(FpFaultResult, SavedFlagsAreNoneAndNestedTrapsAreIndependent) {
  long double a = one, z = zero;
  EXPECT_EQ(fpfault::SaveFlags().raised, 0U);
  EXPECT_EQ(FaultOf([&] {
              const long double inner = fpfault::ToDouble(a + a);
              return inner / z;
            }),
            Fault::kOverflow);
  EXPECT_EQ(FaultOf([&] { return fpfault::ToDouble(a) + a; }), std::nullopt);
}

}  // namespace
