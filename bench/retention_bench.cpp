// Retention times of 1,000 compounds over a 40-minute oven program (40 °C,
// 1 min, 10 °C/min to 300 °C, 13 min), 30 m x 0.25 mm x 0.25 um, helium at a
// constant 1.2 ml/min to an atmospheric outlet: each hold-up time is a full
// solution of the flow equations for the inlet pressure, as the method model
// asks them. The target is well under 0.5 s for the whole table; the same
// through the method model (core/separation/predict.h) follows.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "gasnames.h"
#include "method.h"
#include "predict.h"
#include "retention.h"
#include "solver.h"

namespace {

std::vector<retention::Solute> Compounds(int count) {
  std::vector<retention::Solute> solutes;
  for (int i = 0; i < count; ++i) {
    // T_char from 40 to 320 °C, θ_char and ΔC_p rising with it as in the
    // published tables of non-polar phases.
    const double celsius = 40 + 280.0 * i / count;
    retention::Solute s;
    // Appended: GCC 12 warns (-Wrestrict, a false alarm) about "c" + std::string.
    s.name = "c";
    s.name += std::to_string(i);
    s.characteristicTemperature = celsius + 273.15;
    s.characteristicConstant = 22 + 0.05 * celsius;
    s.heatCapacityChange = 50 + 0.3 * celsius;
    solutes.push_back(s);
  }
  return solutes;
}

retention::HoldUpTime ConstantFlow() {
  return [](double, double kelvin) {
    calc::Problem p;
    p.length = 30;
    p.diameter = 0.25E-3;
    p.film = 0.25E-6;
    p.gas = gasnames::kHelium;
    p.temperature = kelvin;
    p.set = calc::SetQuantity::kFlow;
    p.setValue = 1.2;
    p.viscosity = calc::ViscosityModel::kReference;
    return calc::Solve(p, calc::Extent::kShown).holdUpTime;
  };
}

void BM_Predict(benchmark::State& state) {
  const std::vector<retention::Solute> solutes = Compounds(static_cast<int>(state.range(0)));
  const std::vector<retention::Corner> program{
      {0, 313.15}, {1, 313.15}, {27, 573.15}, {40, 573.15}};
  const retention::HoldUpTime holdUp = ConstantFlow();
  const double beta = retention::ThinFilmPhaseRatio(0.25E-3, 0.25E-6);
  for (auto _ : state) {
    const retention::PredictResult r = retention::Predict(solutes, program, holdUp, beta);
    benchmark::DoNotOptimize(r.rows.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Predict)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same through the method model, as tessaron-calc predict asks it: the
// program's corners and the hold-up time come from the method, at a constant
// flow or under a pressure program that ramps with the oven.
void BM_PredictMethod(benchmark::State& state) {
  const std::vector<retention::Solute> solutes = Compounds(static_cast<int>(state.range(0)));
  method::Method m;
  m.column = {30, 0.25L, 0.25L, gasnames::kHelium};
  m.viscosity = calc::ViscosityModel::kReference;
  m.set = {method::Quantity::kFlow, 1.2L, calc::kAsTyped};
  m.program = method::OvenProgram{{0, 40, 1}, {10, 300, 13}};
  if (state.range(1) != 0) m.pressureProgram = method::PressureProgram{{0, 80, 1}, {5, 210, 13}};
  for (auto _ : state) {
    const auto result = method::Predict(m, solutes);
    benchmark::DoNotOptimize(&result);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PredictMethod)
    ->ArgNames({"compounds", "pressure_program"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
