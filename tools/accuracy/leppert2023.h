#pragma once

// Measured retention times with the methods that produced them, and the
// K-centric parameters of the same compounds from isothermal measurements:
// J. Leppert, T. Brehmer, M. Wüst, P. Boeker, "Estimation of retention
// parameters from temperature programmed gas chromatography", J. Chromatogr. A
// 1699 (2023) 464008, doi:10.1016/j.chroma.2023.464008, as published with
// RetentionParameterEstimator.jl (data/meas_df05_Rxi5SilMS.csv,
// data/comp_df05_Rxi5SilMS.csv and data/database_Rxi5SilMS_beta125.csv),
// under this licence:
//
//   MIT License
//
//   Copyright (c) 2022 Jan Leppert
//
//   Permission is hereby granted, free of charge, to any person obtaining a copy
//   of this software and associated documentation files (the "Software"), to deal
//   in the Software without restriction, including without limitation the rights
//   to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
//   copies of the Software, and to permit persons to whom the Software is
//   furnished to do so, subject to the following conditions:
//
//   The above copyright notice and this permission notice shall be included in all
//   copies or substantial portions of the Software.
//
//   THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
//   IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
//   FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
//   AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
//   LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
//   OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE
//   SOFTWARE.
//
// The column: Rxi-5SilMS, 29.8 m x 0.25 mm x 0.5 um, helium, the outlet in a
// vacuum. Each run ramps the inlet pressure with the oven: the gauge
// pressure of a temperature level holds with it and ramps with the oven to
// the next level's (the files' p1, p2, ... at T1, T2, ...).

#include <array>
#include <cstddef>
#include <string_view>

namespace leppert2023 {

inline constexpr double kLength = 29.8;              // m
inline constexpr double kDiameter = 0.25E-3;         // m
inline constexpr double kFilm = 0.5E-6;              // m
inline constexpr double kReferencePhaseRatio = 125;  // φ₀ = 0.002 of the parameter table

// T_char in °C, θ_char in °C (a difference), ΔC_p in J/(mol K), fitted to
// isothermal measurements on the same phase ("Brehmer2022_nominal").
struct Compound {
  std::string_view name;
  double tcharCelsius, thetachar, dcp;
};

inline constexpr std::array<Compound, 12> kCompounds{{
    {"2-Octanone", 127.72, 34.162, 79.684},
    {"4-Fluoroaniline", 132.18, 35.996, 83.012},
    {"2,6-Dimethylphenol", 152.43, 37.480, 84.666},
    {"Octan-1-ol", 142.18, 34.765, 95.033},
    {"1,3-Dichlorobenzene", 136.27, 37.551, 62.696},
    {"Cyclohexanone", 112.27, 35.819, 66.920},
    {"4-Methylphenol", 143.09, 35.419, 102.64},
    {"Aniline", 128.34, 36.379, 74.411},
    {"n-Butylbenzene", 143.68, 36.797, 74.139},
    {"Nonan-2-one", 146.44, 35.264, 89.715},
    {"1-Phenyl-2-propanol", 158.08, 38.074, 80.242},
    {"Hexan-1-ol", 102.46, 32.254, 82.152},
}};

struct Ramp {
  double rate;  // °C/min
  double to;    // °C
  double hold;  // min
};

struct Run {
  std::string_view name;
  double start, hold;  // °C, min
  std::size_t ramps;
  std::array<Ramp, 4> ramp;
  std::array<double, 5> gauge;       // Pa above the ambient, at each temperature level
  double ambient;                    // Pa
  std::array<double, 12> retention;  // min, in the order of kCompounds
};

inline constexpr std::array<Run, 12> kRuns{{
    {"meas1",
     40,
     3,
     1,
     {{{1, 150, 15}}},
     {49000, 92000},
     101655,
     {27.5677, 28.7747, 42.6316, 38.4855, 28.9314, 16.4042, 38.8159, 25.3867, 35.826, 40.9969,
      46.1382, 14.4985}},
    {"meas2",
     40,
     3,
     1,
     {{{5, 200, 15}}},
     {49000, 111000},
     101556,
     {14.0919, 14.5154, 17.9924, 16.7854, 14.7399, 10.7971, 16.8574, 13.643, 16.4085, 17.4418,
      18.8733, 9.9078}},
    {"meas3",
     40,
     3,
     1,
     {{{8, 200, 5}}},
     {49000, 111000},
     101516,
     {11.4874, 11.7923, 14.0623, 13.228, 11.9829, 9.3106, 13.2831, 11.2333, 13.0459, 13.66, 14.6383,
      8.6373}},
    {"meas4",
     40,
     3,
     1,
     {{{15, 200, 5}}},
     {49000, 111000},
     101466,
     {8.8829, 9.0819, 10.3609, 9.8569, 9.2217, 7.6547, 9.8951, 8.777, 9.7976, 10.1026, 10.6912,
      7.2016}},
    {"meas5",
     40,
     3,
     1,
     {{{20, 200, 5}}},
     {49000, 111000},
     101446,
     {7.9851, 8.1502, 9.1328, 8.7304, 8.2688, 7.0407, 8.7643, 7.9131, 8.7008, 8.921, 9.3869,
      6.6637}},
    {"meas6",
     40,
     3,
     1,
     {{{35, 300, 5}}},
     {49000, 148000},
     101410,
     {6.6468, 6.7612, 7.3541, 7.1042, 6.8416, 6.07551, 7.1211, 6.6214, 7.0915, 7.2101, 7.5065,
      5.8125}},
    {"meas7",
     40,
     3,
     1,
     {{{60, 300, 5}}},
     {49000, 148000},
     101389,
     {5.7702, 5.8464, 6.2148, 6.0454, 5.9014, 5.4017, 6.0708, 5.7575, 6.0539, 6.1174, 6.3122,
      5.2196}},
    {"comp1",
     40,
     3,
     1,
     {{{60, 300, 5}}},
     {49000, 148000},
     101699,
     {5.7702, 5.8464, 6.2191, 6.0454, 5.9057, 5.4017, 6.0708, 5.7617, 6.0539, 6.1217, 6.3122,
      5.2238}},
    {"comp2",
     40,
     2,
     4,
     {{{27, 60, 1.5}, {17, 81, 1}, {55, 130, 2}, {25, 250, 5}}},
     {49000, 57000, 65400, 84000, 130000},
     101710,
     {8.4043, 8.5991, 9.9882, 9.425, 8.7389, 7.3625, 9.4716, 8.3112, 9.3572, 9.7045, 10.3355,
      6.9687}},
    {"comp3",
     60,
     2,
     3,
     {{{5, 75, 3}, {10, 95, 1}, {40, 250, 0}}},
     {57000, 63000, 71000, 130000},
     101727,
     {10.488, 10.9369, 12.813, 12.3386, 11.1994, 7.1677, 12.3725, 10.0941, 12.1947, 12.597, 13.0967,
      6.181}},
    {"comp4",
     30,
     2,
     3,
     {{{10, 80, 3}, {5, 110, 2}, {25, 200, 0}}},
     {45000, 65000, 76000, 111000},
     101740,
     {12.5504, 13.012, 16.7049, 15.3878, 13.2831, 9.3022, 15.4598, 12.1184, 15.0109, 16.0824,
      17.8018, 8.4848}},
    {"comp5",
     120,
     40,
     0,
     {},
     {83000},
     100970,
     {3.005, 3.2249, 4.8342, 3.983, 3.4282, 2.4076, 4.038, 3.0089, 4.0084, 4.3599, 5.4864, 2.1281}},
}};

}  // namespace leppert2023
