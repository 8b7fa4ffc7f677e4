#pragma once

// A GC method: what it adds to the engine's one column at one temperature
// (solver.h). The set point is met at the first temperature of the program,
// which fixes the kept quantity; every later row holds that. Every face (the
// command line, the page's method tools) builds a Method from what the user
// typed and asks this model; none keeps a loop or a check of its own.
//
//   the user's values ──> Method ──> Check: every problem, each with its input
//                                    (the face words it or marks the field)
//                            └─────> Run: the rows, one at a time
//                                    (methodtable.h: their texts)
//   Method + Change ──> CheckTranslatable, CheckChange, Translate: the
//                       method on a new column
//
// Values are kept as the user gave them, in the units named beside them, and
// stored as the window stores a typed value (calc::Store): Check says which
// lies beyond the double range. No texts for people here.

#include <cstddef>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "gasnames.h"
#include "program.h"
#include "solver.h"
#include "units.h"

namespace method {

// The quantity that sets the flow; the hold-up time sets the velocity.
enum class Quantity { kPressure, kFlow, kVelocity, kHoldUpTime };

struct Column {
  long double length = 100;     // m
  long double diameter = 0.25;  // mm
  long double film = 0;         // um
  gasnames::GasCode gas = gasnames::kHelium;
};

// The sizes columns come in, with room to spare on both sides: from the
// shortest micro-columns to the longest capillaries, from the narrowest
// capillaries to packed columns. A length or diameter beyond them describes
// no column (Check).
struct SizeRange {
  long double low;
  long double high;
};
inline constexpr SizeRange kColumnLengths{0.01L, 1000.0L};   // m
inline constexpr SizeRange kColumnDiameters{0.001L, 10.0L};  // mm

// Whether a length (m) or a diameter (mm), as typed, is a size that columns
// come in: within kColumnLengths or kColumnDiameters (never a NaN). Check
// and the page's fields refuse the same sizes by it.
bool IsColumnSize(calc::ColumnSize size, long double typed);

// A pressure as given: its number and the scale of its unit to Pa (a row of
// calc::PressureUnits(), which converts by the unit's definition).
struct Pressure {
  long double value;
  calc::Scale unit = calc::kKiloPascals;
};

// Where the column ends.
enum class Outlet { kAtmosphere, kVacuum, kGiven };

struct Conditions {
  Outlet outlet = Outlet::kAtmosphere;
  Pressure outletPressure{0};                 // absolute, used with Outlet::kGiven
  Pressure ambient{101.325L};                 // absolute; a set pressure is above it
  Pressure reference{101.325L};               // absolute, of the column and split flows
  long double referenceTemperature = 24.85L;  // degrees C (298 K), of the flows
};

// The set quantity and its value: a pressure above the ambient one (below
// zero for an inlet below it), in the scale `unit`; a flow in ml/min at the
// reference conditions, a velocity in cm/s or a hold-up time in min, as
// typed (`unit` is a pressure's only). The default is the window's 350 kPa.
struct SetPoint {
  Quantity quantity = Quantity::kPressure;
  long double value = 350;
  calc::Scale unit = calc::kKiloPascals;  // of a pressure
};

// A split injector: the split ratio (split flow per column flow) or the
// split flow in ml/min, held at every temperature.
struct Split {
  calc::SplitKind kind = calc::SplitKind::kNone;
  long double value = 0;
};

// The column's length or inner diameter, solved for from a hold-up time (min)
// at the set pressure and the first temperature.
struct SolveFor {
  calc::ColumnSize unknown = calc::ColumnSize::kLength;
  long double holdUpTime = 1;
};

struct Method {
  Column column;
  Conditions conditions;
  calc::ViscosityModel viscosity = calc::ViscosityModel::kCompatible;
  SetPoint set;
  Split split;
  std::variant<Sweep, OvenProgram> program = Sweep{};
  long double every = 1;  // min between an oven program's rows
  // Held over the program; never the hold-up time. nullopt: what was set,
  // the velocity for a hold-up time.
  std::optional<Quantity> keep;
  std::optional<SolveFor> solve;
  // The inlet pressure over an oven program: the pressure follows it in
  // time, and after its end its last pressure holds. It takes the place of
  // the set point and the kept quantity (neither is used; Check refuses a
  // `keep` or `solve` beside it), and of the rows' pressures. Only beside an
  // oven program; what it holds beyond the oven program's end is not used.
  std::optional<PressureProgram> pressureProgram;
};

// The quantity held over the program; the pressure under a pressure program.
Quantity Kept(const Method& method);

// --- what is wrong with a method ------------------------------------------------

// An input of a method (and of a translation's change).
enum class Input {
  kLength,
  kDiameter,
  kFilm,
  kSetPoint,
  kSplit,
  kOutlet,  // the pressure of Outlet::kGiven
  kAmbient,
  kReferencePressure,
  kReferenceTemperature,
  kSweepFrom,
  kSweepTo,
  kSweepStep,
  kOven,  // the whole oven program
  kOvenTemperature,
  kOvenRate,
  kOvenHold,
  kPressureProgram,  // the whole pressure program
  kPressureProgramPressure,
  kPressureProgramRate,
  kPressureProgramHold,
  kEvery,
  kKeep,
  kSolve,
  kSolveHoldUpTime,
  kSpeedGain,      // of a change
  kRetentionTime,  // of a change
};

enum class Reason {
  kNotANumber,             // NaN
  kOutOfRange,             // beyond the double range once stored
  kNotAboveZero,           // a length, a diameter, a pressure, a rate, a time
  kBelowZero,              // a film, a flow, a velocity, a split, a hold
  kAtOrBelowAbsoluteZero,  // a temperature; bound: -273.15 (degrees C)
  kFillsBore,              // a film not below the radius; bound: the radius, um
  kInletBelowOutlet,       // bound: the outlet, Pa absolute
  kInletNotAboveZero,      // the absolute inlet at or below absolute zero
  kStepZero,               // a sweep from one temperature to another
  kStepLeadsAway,          // a sweep's step away from its end
  kTooManyRows,            // bound: kMaxPoints
  kEmpty,                  // an oven program without a step
  kHoldUpTimeNotKept,      // the hold-up time cannot be kept
  kNeedsPressure,          // solving for the column needs a set pressure
  kNoColumn,               // no column gives that hold-up time at that pressure
  kNeedsOvenProgram,       // a pressure program beside a sweep of temperatures
  kPressureProgrammed,     // a kept quantity or a column solved for beside a pressure program
  kNoSuchColumn,           // a length or diameter beyond kColumnLengths or kColumnDiameters;
                           // bound: the end passed
};

struct Problem {
  Input input;
  Reason reason;
  std::size_t index = 0;  // the oven or pressure step or the retention time, from 0
  long double bound = 0;  // the limit that was passed, for the reasons that name one
};

// Every reason why the method cannot be computed, in the order of Input; empty
// for a method that Run computes.
std::vector<Problem> Check(const Method& method);

// --- computing it -----------------------------------------------------------------

// The method's column with its length or diameter solved for (as it is
// without Method::solve); nullopt where no column gives that hold-up time.
std::optional<Column> SolveColumn(const Method& method);

// The stored diameter and film of a column, in m, and its phase ratio: NaN
// without a film.
double Diameter(const Column& column);
double Film(const Column& column);
double PhaseRatio(const Column& column);

// The conditions as the flow equations take them (Pa absolute, K); NaN for a
// value beyond the double range.
calc::Conditions Stored(const Conditions& conditions);

struct Row {
  std::optional<long double> time;  // min from the start of an oven program
  long double temperature;          // degrees C
  calc::Results values;
};

// The rows of the program, in order, handed to `row` one at a time: the set
// point met at the first temperature, then the kept quantity held; or the
// pressure program's pressure at each row's time. A sweep ends at its `to`;
// an oven program has a row every `every` min and at each corner of it and
// of the pressure program. None for a method that Check refuses. Returns the
// number of rows.
std::size_t Run(const Method& method, const std::function<void(const Row&)>& row);
// The same rows at once.
std::vector<Row> Rows(const Method& method);

// The temperatures of the rows, without computing them (degrees C); none for
// a program that Check refuses.
std::vector<long double> Temperatures(const Method& method);

// The temperatures of `celsius` outside the range in which the method's
// viscosity model holds for its gas: the lowest and highest of those below
// it and of those above it.
struct Span {
  long double low;
  long double high;
};
struct OutsideRange {
  long double validLow;   // degrees C
  long double validHigh;  // degrees C
  std::optional<Span> below;
  std::optional<Span> above;
};
std::optional<OutsideRange> OutsideViscosityRange(gasnames::GasCode gas,
                                                  calc::ViscosityModel viscosity,
                                                  const std::vector<long double>& celsius);

// --- translation --------------------------------------------------------------------

// How a method holds its flow over the program: the quantity it keeps, or an
// inlet-pressure program (then `kept` is the pressure).
struct Control {
  Quantity kept = Quantity::kPressure;
  std::optional<PressureProgram> pressureProgram;
};
Control ControlOf(const Method& method);

// What a translation changes: the column and conditions, and the new set
// point met at the first temperature, or without one the speed gain; the
// retention times (min) of the original method to translate; and how the
// new method holds its flow.
struct Change {
  Column column;
  Conditions conditions;
  std::optional<SetPoint> set;
  long double speedGain = 1;
  std::vector<long double> retentionTimes;
  // The quantity the new method keeps from its set point. nullopt: the
  // control that keeps the speed gain the same at every moment, the new
  // hold-up time the original's divided by G: a constant velocity where the
  // original keeps its velocity, otherwise an inlet-pressure program.
  std::optional<Quantity> keep;
};

// The problems that keep a method from being translated: those of Check but
// the number of rows of its program, which a translation does not compute.
std::vector<Problem> CheckTranslatable(const Method& original);

// The problems of the change's own inputs, as Check names them (the column,
// the conditions and set point of the new method; the speed gain and the
// retention times). The original method is checked by CheckTranslatable.
std::vector<Problem> CheckChange(const Method& original, const Change& change);

// A method at the first temperature of its program.
struct MethodAt {
  Column column;
  Conditions conditions;
  double phaseRatio;  // NaN without a film
  calc::Results values;
  OvenProgram oven;
  long double runTime;  // min
};

// Two phase ratios more than 1 % apart, or a film on one column only.
struct PhaseRatioChange {
  double before;  // NaN without a film
  double after;   // NaN without a film
  // The film (um) that keeps `before` on the new diameter; 0 when the
  // original has no film.
  long double film;
};

// The speed gain along the translated program: the original hold-up time at
// each moment over the new one at the same point of the program.
struct GainAlong {
  long double first;    // at the start: the speed gain
  long double last;     // at the end of the program
  long double largest;  // the largest relative deviation from the speed gain
};

// A pressure program keeps the speed gain within this share where it can:
// each ramp of the oven program then has a pressure ramp or a few.
inline constexpr long double kGainTolerance = 0.001L;
// A pressure program that misses the speed gain by more than this share
// somewhere along the program (by a factor of two) does not translate the
// method: its pressures as written cannot give the hold-up times wanted (an
// inlet a few pascal above a vacuum outlet, say).
inline constexpr long double kGainMiss = 1;
// A new method that keeps a quantity lets the speed gain drift along the
// program; by more than this share from the first temperature to the last,
// retention times divided by it are approximate, and GainWarningOf says so.
inline constexpr long double kGainDrift = 0.005L;
// The most pressure ramps for one oven ramp.
inline constexpr int kMostRampsPerRamp = 4;
// The significant digits of a pressure program's numbers: the program as
// written is the one run, and the one whose gain GainAlong gives.
inline constexpr int kPressureProgramDigits = 5;

struct Translation {
  MethodAt original;
  MethodAt translated;
  long double speedGain;
  std::vector<long double> retentionTimes;  // translated, in the order given
  std::optional<PhaseRatioChange> phaseRatio;
  Control originalControl;
  Control translatedControl;
  GainAlong gain;
  // The new method as it is run: the new column and conditions, the
  // translated program, its set point met at the first temperature and its
  // control (the original's split left out).
  Method run;
};

struct TranslateFailure {
  enum class Kind {
    kInvalid,                  // Check or CheckChange refuses it
    kNoHoldUpTime,             // the original method has none
    kNewNoHoldUpTime,          // the new method has none at its set point
    kProgramOutOfRange,        // a translated rate, hold or run time beyond the double range
    kRetentionTimeOutOfRange,  // a translated retention time beyond it
    kNoPressureProgram,        // no inlet pressure gives the new hold-up time somewhere,
                               // or no program as written keeps to it within kGainMiss
    kNewMethodRefused,         // Check refuses the new method as it would run (`problems`)
    kNoGainAlong,              // the new method has no hold-up time somewhere along the program
  };
  Kind kind;
  long double speedGain = 0;  // the speed gain, where the translation got as far as it
  std::size_t index = 0;      // of kRetentionTimeOutOfRange: the retention time
  // Of kNewMethodRefused: the new method as it would run, and Check's
  // problems of it but its number of rows (as CheckTranslatable).
  std::vector<Problem> problems{};
  std::optional<Method> run{};
};

// The method on the new column, run as many times faster as its hold-up
// time is shorter: the classic method translation, exact when the phase
// ratio is kept and the speed gain stays the same along the program, as the
// default control (Change::keep) has it. A sweep is taken at its first
// temperature.
std::variant<Translation, TranslateFailure> Translate(const Method& original, const Change& change);

// A warning beside a translation, as data: which, and its numbers; the face
// words it.
struct TranslationWarning {
  enum class Id {
    kGainDrifts,  // the kept quantity lets the speed gain drift by more than kGainDrift
  };
  Id id;
  Quantity kept;             // the quantity the new method keeps
  long double first;         // the speed gain at the first temperature of the program
  long double last;          // at its last temperature
  long double firstCelsius;  // degrees C
  long double lastCelsius;
};

// The warning on the speed gain of a translation that keeps a quantity
// (Change::keep); nullopt where it stays within kGainDrift.
std::optional<TranslationWarning> GainWarningOf(const Change& change, const Translation& t);

}  // namespace method
