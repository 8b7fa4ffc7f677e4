// The viscosity model and the four flow equations, for the start-up column
// (100 m x 0.25 mm, helium at 35 C, 350 kPa above one atmosphere).

#include <benchmark/benchmark.h>

#include "flowcalc.h"
#include "gasnames.h"

namespace {

constexpr long double kPOut = 101325.0L;
constexpr long double kTemp = 308.15L;
constexpr long double kLen = 100.0L;
constexpr long double kRadius = 0.000125L;
constexpr long double kPIn = 350000.0L + kPOut;

long double Eta() {
  return flowcalc::Viscosity(gasnames::kHelium, kTemp);
}

void BM_Viscosity(benchmark::State& state) {
  long double temp = kTemp;
  for (auto _ : state) {
    benchmark::DoNotOptimize(temp);
    benchmark::DoNotOptimize(flowcalc::Viscosity(gasnames::kHelium, temp));
  }
}
BENCHMARK(BM_Viscosity);

void BM_VelocityFromPressure(benchmark::State& state) {
  const long double eta = Eta();
  long double pIn = kPIn;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pIn);
    benchmark::DoNotOptimize(flowcalc::VelocityFromPressure(pIn, kPOut, kLen, kRadius, eta));
  }
}
BENCHMARK(BM_VelocityFromPressure);

void BM_FlowFromPressure(benchmark::State& state) {
  const long double eta = Eta();
  long double pIn = kPIn;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pIn);
    benchmark::DoNotOptimize(
        flowcalc::FlowFromPressure(pIn, kPOut, kPOut, kTemp, 298.0L, kLen, kRadius, eta));
  }
}
BENCHMARK(BM_FlowFromPressure);

void BM_PressureFromFlow(benchmark::State& state) {
  const long double eta = Eta();
  long double flow = 2.63L / 6E7L;  // 2.63 ml/min in m^3/s
  for (auto _ : state) {
    benchmark::DoNotOptimize(flow);
    benchmark::DoNotOptimize(
        flowcalc::PressureFromFlow(flow, kPOut, kPOut, kTemp, 298.0L, kLen, kRadius, eta));
  }
}
BENCHMARK(BM_PressureFromFlow);

// Newton's method: 0.298 m/s (the start-up velocity) needs 5 passes, the most
// any velocity needs on this column; 1E306 m/s (the velocity field's largest
// double, in cm/s) needs 3. A column of radius 1E-1000 m makes the same
// velocity overflow the extended range: the path of the fault trap, which
// reports the fault and returns ERROR_RESULT.
void BM_PressureFromVelocity(benchmark::State& state, long double u, long double radius) {
  const long double eta = Eta();
  const bool fault =
      flowcalc::PressureFromVelocity(u, kPOut, kLen, radius, eta) == flowcalc::ERROR_RESULT;
  if (fault != (radius < kRadius)) state.SkipWithError("not the case this benchmark names");
  for (auto _ : state) {
    benchmark::DoNotOptimize(u);
    benchmark::DoNotOptimize(flowcalc::PressureFromVelocity(u, kPOut, kLen, radius, eta));
  }
}
BENCHMARK_CAPTURE(BM_PressureFromVelocity, typical_0_298_m_s, 0.298L, kRadius);
BENCHMARK_CAPTURE(BM_PressureFromVelocity, extreme_1e306_m_s, 1E306L, kRadius);
BENCHMARK_CAPTURE(BM_PressureFromVelocity, overflow_fault, 1E306L, 1E-1000L);

}  // namespace
