#pragma once

// What a tool of the core answers, as values: no sentence and no option
// name here. A face turns an answer into its own texts (words.h has the
// sentences, in English and German) and marks its own controls.
//
//   Request ──> a tool ──> Answer: header facts, columns, notes, problems
//                             └──> the command line: table, csv or json
//                             └──> the page: cells, marks and sentences

#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

#include "method.h"

namespace answer {

// --- notes: what a face says beside the numbers -------------------------------------

// Temperatures of the method outside the range in which its viscosity model
// holds for its gas.
struct ViscosityOutside {
  gasnames::GasCode gas;
  calc::ViscosityModel model;
  method::OutsideRange range;
};

// The phase ratio changes with a translation (method::PhaseRatioChange) on
// a new column of `diameter` mm.
struct PhaseRatioChanges {
  method::PhaseRatioChange change;
  long double diameter;
};

// A ramp of the oven program (from 1) that runs down, from `from` to `to`
// degrees C: the method computes it, but no oven cools at a set rate.
struct OvenCools {
  std::size_t ramp;
  long double from;
  long double to;
};

// An inlet pressure above what the inlets of gas chromatographs deliver
// (kMostInletGauge), at its highest: `gauge` Pa above ambient at `celsius`.
struct InletBeyondInstruments {
  double gauge;
  long double celsius;
};

// Gas leaving the column at a large part of the speed of sound (at least
// kMostOutletMach), at its fastest: the Mach number `mach` at `celsius`.
// The model's laminar flow, slow against sound, no longer holds there.
struct NearSonic {
  double mach;
  long double celsius;
};

// Every T_char of a solute file whose header gives its column no unit lies
// above 273 (read as °C, the lowest `lowest`): most likely kelvin, which the
// header says as "Tchar (K)".
struct TcharLooksKelvin {
  long double lowest;
};

// The speed gain of a translation drifts along the program
// (method::GainWarningOf) is the third kind of note.
using Note = std::variant<ViscosityOutside, PhaseRatioChanges, method::TranslationWarning,
                          OvenCools, InletBeyondInstruments, NearSonic, TcharLooksKelvin>;

// The electronic pressure control of a GC inlet goes to about 100 to
// 150 psi gauge; 1 MPa (145 psi) is beyond what an instrument delivers.
inline constexpr double kMostInletGauge = 1.0E6;  // Pa
// Flow slower than about a third of sound behaves as incompressible
// locally, as the model's laminar (Poiseuille) flow assumes.
inline constexpr double kMostOutletMach = 0.3;

// The speed of sound in the ideal gas `gas` at `kelvin`, m/s:
// c = sqrt(gamma R T / M), with the heat capacity ratio gamma of an ideal
// monatomic gas (5/3: helium, argon) or a diatomic one with its rotation
// excited (7/5: nitrogen, hydrogen), and the molar mass of the gas table
// (gases.h). NaN for a gas without a row there.
double SpeedOfSound(gasnames::GasCode gas, double kelvin);

// The notes on rows far off what a gas chromatograph does: the highest
// inlet above kMostInletGauge, the fastest outlet at or above
// kMostOutletMach.
std::vector<Note> FarOffNotes(gasnames::GasCode gas, const std::vector<method::Row>& rows);

// How serious a note is: a warning doubts a number, a note only explains.
enum class Weight { kNote, kWarning };
Weight WeightOf(const Note& note);

// The note on temperatures `celsius` outside the range of the viscosity
// model for `gas`; nullopt where every one lies within it.
std::optional<Note> ViscosityNote(gasnames::GasCode gas, calc::ViscosityModel model,
                                  const std::vector<long double>& celsius);

// The notes on a method's oven program: each ramp that runs down. None for
// a sweep of temperatures.
std::vector<Note> OvenNotes(const method::Method& method);

// The viscosity note of a method with an oven program over the
// temperatures of its steps, between which all of its own lie.
std::optional<Note> ProgramViscosityNote(const method::Method& method);

// The notes beside a translation of `original` by `change`, in the order a
// face shows them: the viscosity of the original's gas and of a new gas
// outside their ranges, the original's oven notes, the phase ratio's change, the speed gain's drift
// where the new method keeps a quantity of its own.
std::vector<Note> TranslationNotes(const method::Method& original, const method::Change& change,
                                   const method::Translation& translation);

}  // namespace answer
