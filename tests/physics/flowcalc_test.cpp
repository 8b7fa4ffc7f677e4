/*
 * Tests the flowcalc gas-flow functions: viscosity fits per gas, conversions between inlet
 * pressure, velocity and volume flow, and a closed form for a column ending in vacuum. It also
 * tests the fault handling that turns a floating-point fault into a fixed result and a report.
 * Expected values come from reference tables, from exact decimal arithmetic, or from round trips
 * through the inverse function. StdoutCapture and LogLevelScope let a test read the report that
 * the process writer sends to standard output at threshold 2, and then restore the threshold.
 */
#include "flowcalc.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <regex>
#include <string>

#include "futils.h"

namespace {

using namespace flowcalc;

// Outlet and reference pressure are both one standard atmosphere, and the reference temperature is
// 298 K.
constexpr long double kPOut = 101325.0L;
constexpr long double kPRef = 101325.0L;
constexpr long double kTRef = 298.0L;

// Three significant digits, as a reference table quotes them.
std::string ThreeDigits(long double v) {
  char text[32];
  // "%.2Le" keeps one digit before the point and two after, so 1.7915e-5 becomes "1.79e-05".
  std::snprintf(text, sizeof text, "%.2Le", v);
  return text;
}

// Standard output (fd 1) redirected into a temporary file while alive.
class StdoutCapture {
 public:
  StdoutCapture() : file_(std::tmpfile()) {
    // The flush comes before the redirection, so earlier buffered text does not land in the
    // capture.
    std::fflush(stdout);
    saved_ = dup(1);
    dup2(fileno(file_), 1);
  }
  ~StdoutCapture() {
    // Restore does nothing once it has run, so the destructor is harmless after Text.
    Restore();
    std::fclose(file_);
  }
  std::string Text() {
    // Restoring first flushes anything still buffered in stdout into the file, so the text read
    // below is complete; later output goes to the real standard output again.
    Restore();
    std::string text;
    std::rewind(file_);
    for (int ch; (ch = std::fgetc(file_)) != EOF;) text += static_cast<char>(ch);
    return text;
  }

 private:
  void Restore() {
    // saved_ becomes -1 once output is restored, so a second call returns at once.
    if (saved_ < 0) return;
    std::fflush(stdout);
    dup2(saved_, 1);
    close(saved_);
    saved_ = -1;
  }
  std::FILE* file_;
  int saved_ = -1;
};

class LogLevelScope {
 public:
  // Holds the process writer's threshold at the given level for one scope and puts back the
  // previous value on destruction, even when an assertion returns early.
  explicit LogLevelScope(std::int32_t level) : saved_(futils::ProcessWriter().LogLevel) {
    futils::ProcessWriter().LogLevel = level;
  }
  ~LogLevelScope() { futils::ProcessWriter().LogLevel = saved_; }

 private:
  std::int32_t saved_;
};

TEST(Viscosity, MatchesTheReferenceValuesAt300K) {
  // exact: the fit evaluated in 40-digit decimal arithmetic.
  const struct {
    GasCode gas;
    const char* reference;
    long double exact;
  } cases[] = {
      {gasnames::kNitrogen, "1.79e-05", 1.791518640480439587372e-5L},
      {gasnames::kArgon, "2.27e-05", 2.274126994762887955459e-5L},
      {gasnames::kHelium, "1.99e-05", 1.987041314643776876728e-5L},
      {gasnames::kHydrogen, "8.95e-06", 8.95449040122354562224e-6L},
  };
  for (const auto& c : cases) {
    const long double eta = Viscosity(c.gas, 300.0L);
    EXPECT_EQ(ThreeDigits(eta), c.reference) << "gas " << c.gas;
    // Comparing the ratio with 1 tests relative agreement to 1e-17, which works across gases whose
    // viscosities differ in magnitude.
    EXPECT_NEAR(eta / c.exact, 1.0L, 1e-17L) << "gas " << c.gas;
  }
}

TEST(Viscosity, EveryOtherCodeUsesTheNitrogenFit) {
  const GasCode codes[] = {gasnames::kUnknown,
                           gasnames::kAir,
                           gasnames::kOxygen,
                           gasnames::kArgonMethane,
                           gasnames::kNone,
                           8,
                           -2,
                           std::numeric_limits<GasCode>::max(),
                           std::numeric_limits<GasCode>::min()};
  for (long double temp : {0.0L, 273.15L, 308.15L, 1000.0L}) {
    const long double nitrogen = Viscosity(gasnames::kNitrogen, temp);
    // Every code without its own fit must equal nitrogen, including unnamed codes such as 8 and -2
    // and the extremes of GasCode.
    EXPECT_EQ(nitrogen, ViscosityFit(0.0L, 1.52881968002727E-6L, -8.56474720937986E-6L, temp));
    for (GasCode code : codes) EXPECT_EQ(Viscosity(code, temp), nitrogen) << "code " << code;
  }
}

TEST(ViscosityFit, AtZeroKelvinIsTheConstantTermAndBelowIsTheStartingValue) {
  // At 0 K the result is the fit's constant term, which is negative for these gases. Any
  // temperature below 0, down to negative infinity and as close as -1e-4000, returns 2.0E-5
  // instead.
  EXPECT_EQ(Viscosity(gasnames::kHelium, 0.0L), -1.40906982462401E-6L);
  EXPECT_EQ(Viscosity(gasnames::kArgon, 0.0L), -1.37083907313193E-5L);
  EXPECT_EQ(Viscosity(gasnames::kHydrogen, 0.0L), -1.28799173115954E-6L);
  for (long double temp :
       {-1e-4000L, -1.0L, -273.15L, -std::numeric_limits<long double>::infinity()})
    EXPECT_EQ(Viscosity(gasnames::kHelium, temp), 2.0E-5L) << "T " << temp;
}

// Helium at 35 C in a 100 m x 0.25 mm column, 350 kPa above atmosphere. The
// exact values come from the same formulas in 40-digit decimal arithmetic.
TEST(FlowEquations, HeliumColumnAtStartUp) {
  const long double eta = Viscosity(gasnames::kHelium, 35.0L + 273.15L);
  const long double pIn = kPOut + 350000.0L;
  // The radius 0.000125 m is half of the 0.25 mm diameter, and the pressures are absolute: 451325
  // Pa in, 101325 Pa out.
  const long double u = VelocityFromPressure(pIn, kPOut, 100.0L, 0.000125L, eta);
  const long double f = FlowFromPressure(pIn, kPOut, kPRef, 308.15L, kTRef, 100.0L, 0.000125L, eta);
  EXPECT_EQ(ThreeDigits(u), "2.98e-01");
  EXPECT_EQ(ThreeDigits(f), "4.38e-08");
  // 4.376e-8 m^3/s times 60 s/min and 1e6 ml/m^3 gives 2.626, which is quoted as 2.63 ml/min.
  EXPECT_EQ(ThreeDigits(f * 60.0L * 1e6L), "2.63e+00");  // ml/min
  EXPECT_NEAR(u / 0.2981901354214236021842L, 1.0L, 1e-17L);
  EXPECT_NEAR(f / 4.376399706729722979083e-8L, 1.0L, 1e-17L);
}

// Every operation in the order written, each rounded to the 64-bit
// significand: the values below come from an emulation of that rounding in
// exact rational arithmetic, so a reordered sum or product shows in the last
// bits (argon at 308.15 K and the r^2 * r^2 of the flow, for instance).
TEST(FlowEquations, LastBitsFollowTheWrittenOrder) {
  // The expected hexadecimal constants are exact bit patterns, which only a 64-bit significand
  // reproduces.
  if (std::numeric_limits<long double>::digits != 64) {
    GTEST_SKIP() << "the expected bits are those of the x87 80-bit long double (64-bit "
                    "significand); this long double has "
                 << std::numeric_limits<long double>::digits << " significand bits";
  }
  const long double temp = 35.0L + 273.15L;
  EXPECT_EQ(Viscosity(gasnames::kNitrogen, 300.0L), 0x9.64891e20799b578p-19L);
  EXPECT_EQ(Viscosity(gasnames::kArgon, 300.0L), 0xb.ec4815e7096145ep-19L);
  EXPECT_EQ(Viscosity(gasnames::kHelium, 300.0L), 0xa.6af6326cff5a34ep-19L);
  EXPECT_EQ(Viscosity(gasnames::kHydrogen, 300.0L), 0x9.63b3e5123e3815bp-20L);
  EXPECT_EQ(Viscosity(gasnames::kArgon, temp), 0xc.2e946086a7aea4cp-19L);

  const long double eta = Viscosity(gasnames::kHelium, temp);
  EXPECT_EQ(eta, 0xa.9a0deafe7d7f4f3p-19L);
  const long double pIn = kPOut + 350000.0L;
  const long double u = VelocityFromPressure(pIn, kPOut, 100.0L, 0.000125L, eta);
  const long double f = FlowFromPressure(pIn, kPOut, kPRef, temp, kTRef, 100.0L, 0.000125L, eta);
  EXPECT_EQ(u, 0x9.8ac609f3fe92265p-5L);
  EXPECT_EQ(f, 0xb.bf7060e2701e30ap-28L);
  // Read back through the two inverses, the gauge lands one last-place unit above and one below
  // 350000 Pa, and the exact comparisons fix both.
  EXPECT_EQ(PressureFromFlow(f, kPOut, kPRef, temp, kTRef, 100.0L, 0.000125L, eta),
            0xa.ae6000000000001p+15L);
  EXPECT_EQ(PressureFromVelocity(u, kPOut, 100.0L, 0.000125L, eta), 0xa.ae5ffffffffffffp+15L);
}

struct Column {
  const char* name;
  GasCode gas;
  long double temp;    // K
  long double radius;  // m
  long double len;     // m
  long double gauge;   // Pa above p_out
};

// The columns span four gases, 308 to 573 K, radii of 50 to 265 micrometres and gauges from 0 to 1
// MPa, so the round trips cover several orders of magnitude.
const Column kColumns[] = {
    {"helium at start-up", gasnames::kHelium, 308.15L, 0.000125L, 100.0L, 350000.0L},
    {"hot hydrogen in a short narrow column", gasnames::kHydrogen, 573.15L, 0.00005L, 10.0L,
     50000.0L},
    {"nitrogen in a wide column at 1 kPa", gasnames::kNitrogen, 313.15L, 0.000265L, 60.0L, 1000.0L},
    {"argon at 1 MPa", gasnames::kArgon, 350.0L, 0.00016L, 30.0L, 1.0e6L},
    {"a gauge of 1 Pa", gasnames::kHelium, 308.15L, 0.000125L, 100.0L, 1.0L},
    {"no gauge at all", gasnames::kHelium, 308.15L, 0.000125L, 100.0L, 0.0L},
};

TEST(FlowEquations, PressureFromFlowUndoesFlowFromPressure) {
  for (const Column& c : kColumns) {
    // A negative gauge (p_in below p_out, still above 0) is valid too.
    for (long double gauge : {c.gauge, -50000.0L}) {
      const long double eta = Viscosity(c.gas, c.temp);
      const long double pIn = kPOut + gauge;
      const long double f =
          FlowFromPressure(pIn, kPOut, kPRef, c.temp, kTRef, c.len, c.radius, eta);
      const long double back =
          PressureFromFlow(f, kPOut, kPRef, c.temp, kTRef, c.len, c.radius, eta);
      // The tolerance is relative to the inlet pressure; for helium at 451325 Pa it is about
      // 4.5e-7 Pa.
      EXPECT_NEAR(back, gauge, 1e-12L * pIn) << c.name << ", gauge " << gauge;
    }
  }
}

TEST(FlowEquations, PressureFromVelocityUndoesVelocityFromPressure) {
  for (const Column& c : kColumns) {
    const long double eta = Viscosity(c.gas, c.temp);
    const long double pIn = kPOut + c.gauge;
    const long double u = VelocityFromPressure(pIn, kPOut, c.len, c.radius, eta);
    // PressureFromVelocity returns the gauge, p_in minus p_out, which is why it is compared with
    // c.gauge.
    const long double back = PressureFromVelocity(u, kPOut, c.len, c.radius, eta);
    // Newton stops once x = p_in / p_out moves by less than 1E-9 of itself.
    EXPECT_NEAR(back, c.gauge, 1e-9L * pIn) << c.name;
  }
}

TEST(FlowEquations, AnInletBelowTheOutletGivesNegativeResults) {
  const long double eta = Viscosity(gasnames::kHelium, 308.15L);
  const long double low = 51325.0L;
  const long double u = VelocityFromPressure(low, kPOut, 100.0L, 0.000125L, eta);
  EXPECT_LT(u, 0.0L);
  // Swapping inlet and outlet must give exactly the negated velocity.
  EXPECT_EQ(u, -VelocityFromPressure(kPOut, low, 100.0L, 0.000125L, eta));
  const long double f = FlowFromPressure(low, kPOut, kPRef, 308.15L, kTRef, 100.0L, 0.000125L, eta);
  EXPECT_LT(f, 0.0L);
  // A negative flow is a real result and must differ from the ERROR_RESULT value that faults
  // produce.
  EXPECT_NE(f, ERROR_RESULT);
}

// A column that ends in a vacuum: the closed form of the velocity equation.
TEST(VacuumOutlet, InletPressureIsTheClosedForm) {
  // 32/3 * 2E-5 * 30 * 0.4 / 0.000125^2 = 163840 Pa exactly; only the
  // rounding of 32/3 and of the decimal inputs to 64 bits is left.
  const std::optional<long double> p =
      TryVacuumPressureFromVelocity(0.4L, 30.0L, 0.000125L, 2.0E-5L);
  ASSERT_TRUE(p.has_value());
  EXPECT_NEAR(*p / 163840.0L, 1.0L, 1e-18L);
}

TEST(VacuumOutlet, VelocityFromPressureWithZeroOutletGivesTheVelocityBack) {
  for (const Column& c : kColumns) {
    const long double eta = Viscosity(c.gas, c.temp);
    for (const long double u : {0.05L, 0.3L, 2.0L}) {
      const std::optional<long double> pIn = TryVacuumPressureFromVelocity(u, c.len, c.radius, eta);
      ASSERT_TRUE(pIn.has_value()) << c.name;
      // With a zero outlet, the velocity equation must give back the requested velocity to within
      // 1e-17 relative.
      EXPECT_NEAR(VelocityFromPressure(*pIn, 0, c.len, c.radius, eta) / u, 1.0L, 1e-17L)
          << c.name << ", u " << u;
    }
  }
}

// The Newton solver's answer approaches the closed form as the outlet
// pressure goes to zero: p_in - p_out differs from it by about p_out.
TEST(VacuumOutlet, IsTheLimitOfTheNewtonSolver) {
  for (const Column& c : kColumns) {
    const long double eta = Viscosity(c.gas, c.temp);
    const long double u = 0.3L, pOut = 1e-3L;
    // Dereferenced without a check, since every column yields a value here, as the test before
    // shows.
    const long double vacuum = *TryVacuumPressureFromVelocity(u, c.len, c.radius, eta);
    // Adding pOut turns the returned gauge into an absolute inlet pressure comparable with the
    // closed form.
    const long double newton = PressureFromVelocity(u, pOut, c.len, c.radius, eta) + pOut;
    EXPECT_NEAR(newton, vacuum, 1e-9L * vacuum) << c.name;
  }
}

TEST(VacuumOutlet, GuardsAndFaults) {
  const long double eta = 2.0E-5L, r = 0.000125L, len = 100.0L;
  // A zero or negative velocity and a zero radius give 0, not nullopt.
  EXPECT_EQ(TryVacuumPressureFromVelocity(0, len, r, eta), 0.0L);
  EXPECT_EQ(TryVacuumPressureFromVelocity(-0.3L, len, r, eta), 0.0L) << "as its sibling";
  EXPECT_EQ(TryVacuumPressureFromVelocity(0.3L, len, 0, eta), 0.0L) << "as its sibling";
  // Threshold 2 makes each fault write its report for the capture to read.
  LogLevelScope level(2);
  // 1e4000 squared exceeds the long double maximum near 1.19e4932, while (1e-3000)^2 falls below
  // the smallest subnormal and becomes 0.
  const struct {
    const char* name;
    long double u, len, radius, eta;
    const char* message;
  } faults[] = {
      {"eta * L overflows", 0.3L, 1e4000L, r, 1e4000L, "Floating point overflow"},
      {"r^2 underflows to 0", 0.3L, len, 1e-3000L, eta, "Floating point division by zero"},
      {"r^2 underflows and eta is 0: 0 / 0", 0.3L, len, 1e-3000L, 0,
       "Invalid floating point operation"},
  };
  for (const auto& f : faults) {
    StdoutCapture out;
    EXPECT_EQ(TryVacuumPressureFromVelocity(f.u, f.len, f.radius, f.eta), std::nullopt) << f.name;
    EXPECT_NE(out.Text().find(f.message), std::string::npos) << f.name;
  }
}

// The call is deferred in a std::function so a test can run it more than once, or inside a
// capture.
struct Case {
  const char* name;
  std::function<long double()> call;
  long double expected;
};

// Each guard stands before a division (or a square root) that would fault.
TEST(FlowEquations, GuardsReturnZeroWithoutAFault) {
  const long double eta = 2.0E-5L, r = 0.000125L, len = 100.0L, pIn = 451325.0L;
  const long double huge = 1e4000L;
  // Each row expects exactly 0 without a fault report. "huge" is 1e4000, so the overflow named in
  // its row could occur only if the guard did not return first.
  const Case cases[] = {
      {"velocity with p_in = p_out",
       [&] { return VelocityFromPressure(kPOut, kPOut, len, r, eta); }, 0},
      {"velocity with L = 0", [&] { return VelocityFromPressure(pIn, kPOut, 0, r, eta); }, 0},
      {"velocity with eta = 0", [&] { return VelocityFromPressure(pIn, kPOut, len, r, 0); }, 0},
      {"pressure from u = 0", [&] { return PressureFromVelocity(0, kPOut, len, r, eta); }, 0},
      {"pressure from u < 0", [&] { return PressureFromVelocity(-0.3L, kPOut, len, r, eta); }, 0},
      {"pressure from u < 0 that would overflow",
       [&] { return PressureFromVelocity(-huge, kPOut, huge, r, huge); }, 0},
      {"pressure from velocity with r = 0",
       [&] { return PressureFromVelocity(0.3L, kPOut, len, 0, eta); }, 0},
      {"pressure from velocity with p_out = 0",
       [&] { return PressureFromVelocity(0.3L, 0, len, r, eta); }, 0},
      {"flow with p_in = 0",
       [&] { return FlowFromPressure(0, kPOut, kPRef, 308.15L, kTRef, len, r, eta); }, 0},
      {"flow with p_ref = 0",
       [&] { return FlowFromPressure(pIn, kPOut, 0, 308.15L, kTRef, len, r, eta); }, 0},
      {"flow with T = 0",
       [&] { return FlowFromPressure(pIn, kPOut, kPRef, 0, kTRef, len, r, eta); }, 0},
      {"flow with T = 0 and a negative viscosity",
       [&] {
         // Helium's viscosity at 0 K is its negative constant term, which pairs T = 0 with a
         // negative viscosity.
         return FlowFromPressure(pIn, kPOut, kPRef, 0, kTRef, len, r,
                                 Viscosity(gasnames::kHelium, 0));
       },
       0},
      {"flow with L = 0",
       [&] { return FlowFromPressure(pIn, kPOut, kPRef, 308.15L, kTRef, 0, r, eta); }, 0},
      {"flow with eta = 0",
       [&] { return FlowFromPressure(pIn, kPOut, kPRef, 308.15L, kTRef, len, r, 0); }, 0},
      {"pressure from flow with r = 0",
       [&] { return PressureFromFlow(4e-8L, kPOut, kPRef, 308.15L, kTRef, len, 0, eta); }, 0},
      {"pressure from flow with T_ref = 0",
       [&] { return PressureFromFlow(4e-8L, kPOut, kPRef, 308.15L, 0, len, r, eta); }, 0},
      {"pressure from a flow so negative that s < 0",
       [&] { return PressureFromFlow(-1e-6L, kPOut, kPRef, 308.15L, kTRef, len, r, eta); }, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.call(), c.expected) << c.name;
}

TEST(FlowEquations, ExactlyZeroSGivesZero) {
  // With unit column data and p_ref = 1 / (16/pi) the bracket of s rounds to
  // exactly 1, so F = -p_out^2 makes s exactly 0: the root is not taken.
  const long double pRef = 1.0L / 5.0929581789406507446L;
  EXPECT_EQ(PressureFromFlow(-kPOut * kPOut, kPOut, pRef, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L), 0.0L);
}

// Each fault, provoked through the public functions. The result does not
// depend on the message threshold; the report is written only at level 2.
TEST(FlowFaults, EndInTheFixedResultAndAReport) {
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double eta = 2.0E-5L, r = 0.000125L, len = 100.0L, pIn = 451325.0L;
  const long double tiny = 1e-3000L;  // tiny * tiny underflows to 0
  const char* overflow = "Floating point overflow";
  const char* divide = "Floating point division by zero";
  const char* invalid = "Invalid floating point operation";
  const struct {
    Case c;
    const char* message;
  } cases[] = {
      {{"viscosity fit whose square-root term overflows",
        [&] { return ViscosityFit(0, 1e4900L, 0, 1e100L); }, 2.0E-5L},
       overflow},
      {{"viscosity fit with 0 * infinity", [&] { return ViscosityFit(inf, 0, 0, 0); }, 2.0E-5L},
       invalid},
      {{"flow whose p_in squared overflows",
        [&] { return FlowFromPressure(1e2470L, kPOut, kPRef, 308.15L, kTRef, len, r, eta); },
        ERROR_RESULT},
       overflow},
      {{"pressure from a flow whose s overflows",
        [&] { return PressureFromFlow(1e4920L, kPOut, kPRef, 308.15L, kTRef, len, r, eta); },
        ERROR_RESULT},
       overflow},
      {{"velocity whose eta * L underflows to 0",
        [&] { return VelocityFromPressure(pIn, kPOut, tiny, r, tiny); }, ERROR_RESULT},
       divide},
      {{"flow whose eta * L underflows to 0",
        [&] { return FlowFromPressure(pIn, kPOut, kPRef, 308.15L, kTRef, tiny, r, tiny); },
        ERROR_RESULT},
       divide},
      {{"pressure from a flow whose r^4 underflows to 0",
        [&] { return PressureFromFlow(4e-8L, kPOut, kPRef, 308.15L, kTRef, len, 1e-1300L, eta); },
        ERROR_RESULT},
       divide},
      {{"velocity with r = 0 and eta * L underflowing: 0 / 0",
        [&] { return VelocityFromPressure(pIn, kPOut, tiny, 0, tiny); }, ERROR_RESULT},
       invalid},
      {{"pressure from velocity with eta = 0 and r^2 underflowing: 0 / 0",
        [&] { return PressureFromVelocity(0.3L, kPOut, len, tiny, 0); }, ERROR_RESULT},
       invalid},
      {{"flow at infinite pressures: inf - inf",
        [&] { return FlowFromPressure(inf, inf, kPRef, 308.15L, kTRef, len, r, eta); },
        ERROR_RESULT},
       invalid},
      // Inputs a double can hold: Newton's x grows past the extended range
      // on the second pass. The overflowed terms are then subtracted from
      // each other, which is the invalid operation the trap reports.
      {{"pressure from a velocity whose Newton step overflows",
        [&] { return PressureFromVelocity(1e300L, 1e-300L, 1e300L, 1e-300L, 1e300L); },
        ERROR_RESULT},
       invalid},
  };
  // The report must be a single line: "Error! ", a time with two adjacent digits in whatever
  // layout the locale gives, a tab, the message, then CR LF. Group 1 captures the message.
  const std::regex line(R"(Error! [^\t]*[0-9]{2}[^\t]*\t([^\r\n]*)\r\n)");
  for (const auto& [c, message] : cases) {
    {
      // The previous row's LogLevelScope has ended, so this run sees the process threshold,
      // expected to be 0. The result must already be the fixed one, with nothing written.
      StdoutCapture quiet;  // the initial threshold 0 writes nothing
      EXPECT_EQ(c.call(), c.expected) << c.name;
      EXPECT_EQ(quiet.Text(), "") << c.name;
    }
    LogLevelScope level(2);
    StdoutCapture out;
    // At level 2 the same call must return the same result and write exactly one report line.
    EXPECT_EQ(c.call(), c.expected) << c.name;
    const std::string text = out.Text();
    std::smatch m;
    ASSERT_TRUE(std::regex_match(text, m, line)) << c.name << ": " << text;
    EXPECT_EQ(m[1], message) << c.name;
  }
}

TEST(FlowFaults, LeaveTheCallersFlagsAsTheyWere) {
  const long double eta = Viscosity(gasnames::kHelium, 308.15L);
  // Flags are cleared first, so any flag seen after the call can only come from the call.
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(FlowFromPressure(1e2470L, kPOut, kPRef, 308.15L, kTRef, 100.0L, 0.000125L, eta),
            ERROR_RESULT);
  EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0)
      << "a swallowed fault must not reach a trap around the call";

  // This flag stands for the caller's own earlier fault, which a successful call must leave set.
  std::feraiseexcept(FE_DIVBYZERO);
  EXPECT_GT(FlowFromPressure(451325.0L, kPOut, kPRef, 308.15L, kTRef, 100.0L, 0.000125L, eta), 0);
  EXPECT_NE(std::fetestexcept(FE_DIVBYZERO), 0) << "the caller's own fault must survive the call";
  // Cleared again so the raised flag does not leak into later tests.
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
