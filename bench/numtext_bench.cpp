// Reading and writing number texts: what one field costs per keystroke.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "numtext.h"

namespace {

void BM_Parse(benchmark::State& state, std::string_view text) {
  for (auto _ : state) {
    auto value = numtext::Parse(text, ".");
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK_CAPTURE(BM_Parse, short_integer, std::string_view("350"));
BENCHMARK_CAPTURE(BM_Parse, decimal, std::string_view("0.25"));
BENCHMARK_CAPTURE(BM_Parse, signed_exponent, std::string_view(" -1.5E-3 "));
BENCHMARK_CAPTURE(BM_Parse, eighteen_digits, std::string_view("123456.789012345678"));
BENCHMARK_CAPTURE(BM_Parse, invalid, std::string_view("3,5"));

// Every display format of the window, each with a value it typically shows.
void BM_FormatFixed(benchmark::State& state, long double value, int precision, int decimals) {
  for (auto _ : state) {
    auto text = numtext::FormatFixed(value, precision, decimals, ".");
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK_CAPTURE(BM_FormatFixed, pressure_kPa_6_1, 350.0L, 6, 1);
BENCHMARK_CAPTURE(BM_FormatFixed, pressure_psi_6_1, 350000.0L * 1.45E-4L, 6, 1);
BENCHMARK_CAPTURE(BM_FormatFixed, pressure_bar_6_3, 3.5L, 6, 3);
BENCHMARK_CAPTURE(BM_FormatFixed, flow_6_2, 2.6310294L, 6, 2);
BENCHMARK_CAPTURE(BM_FormatFixed, velocity_6_1, 29.80125L, 6, 1);
BENCHMARK_CAPTURE(BM_FormatFixed, time_7_3, 5.5927341L, 7, 3);
BENCHMARK_CAPTURE(BM_FormatFixed, split_7_1, 131.55147L, 7, 1);
BENCHMARK_CAPTURE(BM_FormatFixed, scientific_6_2, -6E10L, 6, 2);

void BM_FormatGeneral(benchmark::State& state, long double value) {
  for (auto _ : state) {
    auto text = numtext::FormatGeneral(value, ".");
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK_CAPTURE(BM_FormatGeneral, whole, 350.0L);
BENCHMARK_CAPTURE(BM_FormatGeneral, fraction, 0.25L);

}  // namespace
