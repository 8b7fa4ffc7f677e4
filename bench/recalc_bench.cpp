// One whole recalculation per kind of input, through the view interface:
// the calculator on a TextView, shown, with its notifications wired back to
// Change as the window does. Each iteration is one user event; the typed
// text alternates between two values so that every dependent field really
// changes and its write echoes back into Change (turned away by FBusy), as
// in the window. This is what a keystroke costs without painting.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "calculator.h"
#include "gasnames.h"
#include "numtext.h"
#include "textwindow.h"

namespace {

using calc::Field;

const gasnames::NameTables& Tables() {
  static const gasnames::NameTables tables;
  return tables;
}

// The program's separator seam, or a fixed "." to show what the seam costs.
enum class Seam { kSystem, kFixed };

numtext::DecimalSetting SeamOf(Seam seam) {
  if (seam == Seam::kSystem) return numtext::SystemDecimalSetting;
  return [] { return std::optional<std::string>("."); };
}

struct Window {
  explicit Window(Seam seam) : text(SeamOf(seam)) {
    text.view().UserType(Field::kRate, "50");  // a split ratio, so the split flow is computed too
  }
  const gasnames::NameTables& tables = Tables();  // before the calculator names the gases
  calc::TextWindow text;
};

void BM_Type(benchmark::State& state, Field field, std::string a, std::string b, Seam seam) {
  Window w(seam);
  bool flip = false;
  for (auto _ : state) {
    w.text.view().UserType(field, flip ? b : a);
    flip = !flip;
  }
  benchmark::DoNotOptimize(w.text.calculator().state());
}

#define TYPE(name, field, a, b)                                 \
  BENCHMARK_CAPTURE(BM_Type, name, field, a, b, Seam::kSystem); \
  BENCHMARK_CAPTURE(BM_Type, name##_fixed_separator, field, a, b, Seam::kFixed)

TYPE(length, Field::kLen, "100", "101");
TYPE(diameter, Field::kDmr, "0.25", "0.32");
TYPE(temperature, Field::kTemp, "35", "36");
TYPE(pressure, Field::kPres, "350", "351");
TYPE(flow, Field::kFlow, "2.63", "2.7");
TYPE(velocity, Field::kVel, "29.8", "30");
TYPE(split_flow, Field::kSplt, "131", "132");
TYPE(split_ratio, Field::kRate, "50", "51");
TYPE(rejected_text, Field::kLen, "1x", "1y");

void BM_PickGas(benchmark::State& state) {
  Window w(Seam::kSystem);
  int index = 2;
  for (auto _ : state) {
    w.text.view().UserPickGas(index);
    index = 5 - index;  // helium, hydrogen, helium, ...
  }
  benchmark::DoNotOptimize(w.text.calculator().state());
}
BENCHMARK(BM_PickGas);

void BM_ClickUnit(benchmark::State& state) {
  Window w(Seam::kSystem);
  int index = 1;
  for (auto _ : state) {
    w.text.view().UserClickUnit(index);
    index = 1 - index;  // psi, kPa, psi, ...
  }
  benchmark::DoNotOptimize(w.text.calculator().state());
}
BENCHMARK(BM_ClickUnit);

}  // namespace
