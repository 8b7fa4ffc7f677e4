#pragma once

// Words for people: every sentence that the core has to say about a method,
// in English and German, in this one place. The core's answers carry what
// went wrong or what to note as values (method::Problem, the notes below);
// a face asks here for the sentence in its language and with its decimal
// separator. Where a sentence names a control, each face has its own name
// for it: the command line says "--viscosity reference" where the page
// names its menu.
//
//   method::Problem ──> Why ──────────> "must be above zero"
//   Refusal ──────────> Why ──────────> "only with --oven", "only with an oven program"
//   answer::Note ─────> NoteText ─────> "the phase ratio changes from ..."
//                        └─ ControlName: the face's name of a control

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "answer.h"
#include "method.h"

namespace words {

enum class Language { kEnglish, kGerman };

// Who shows the sentence.
enum class Face { kCommandLine, kPage };

// The controls that a sentence mentions besides the input it is about.
enum class Control {
  kOven,                   // the oven program
  kPressure,               // the inlet pressure as a set point
  kHoldUpTime,             // the hold-up time as a set point
  kPressureProgram,        // the inlet-pressure program
  kReferenceModel,         // choosing the reference viscosity model
  kNewKeep,                // the kept quantity of a translated method
  kNewWithoutFilm,         // a new column without a film
  kTemperatureSweep,       // temperatures in place of an oven program
  kSolve,                  // the column's length or diameter solved for
  kNewOptimum,             // the optimum velocity as a translation's new set point
  kFormula,                // the solute's formula
  kDiffusion,              // the solute's diffusion coefficient in the gas
  kFormulaOrDiffusion,     // either of them
  kPressureAndHoldUpTime,  // both set points of a column solved for
  // An option that the page never sets beside the one refused (two of one
  // menu): every face names it as the command line does, by
  // Refusal::text.
  kOption,
};

// The face's name of a control as a sentence names it: "--oven", or the
// page's "the oven program".
std::string ControlName(Control control, Face face, Language language);

// A text of the user's as a sentence may show it, on one line: control
// characters, the quote and the backslash written as escapes; Quoted puts it
// in quotes.
std::string Escaped(std::string_view text);
std::string Quoted(std::string_view text);

// The gas's name in a sentence and in a table: "helium", "Stickstoff".
std::string GasName(gasnames::GasCode gas, Language language);

// The lead of a note's line: "warning" or "note", "Warnung" or "Hinweis".
std::string Lead(answer::Weight weight, Language language);

// --- why a method cannot be computed -------------------------------------------------

// The problem worded with the value at fault, of `method` or, for a problem
// of the change, of `change`: the reason alone, which a face puts after
// the name of the input it marks.
std::string Why(const method::Problem& problem, const method::Method& method,
                const method::Change* change, Language language, std::string_view separator,
                Face face);

// Why a translation failed that the checks let pass: the reason, and the
// input it is about (the new set point, or the speed gain, or a retention
// time); nullopt for the translation as a whole.
struct Failure {
  std::optional<method::Input> input;
  std::string reason;
};
Failure WhyNotTranslated(const method::TranslateFailure& failure, const method::Change& change,
                         Language language, std::string_view separator, Face face);

// --- why a face refuses what it was given -------------------------------------------

// What is refused before there is a method to check: a text that is not
// read as its input's value, inputs that do not go together; and why a
// method has no prediction. A face puts the reason after the name of the
// input it marks; `control` is the other input that a reason names.
struct Refusal {
  enum class Kind {
    kNotANumber,         // text
    kOutOfRange,         // text: beyond the double range
    kNotOneOf,           // text; detail: the choices, "a, b, c"
    kNotOfForm,          // text; detail: the notation it should have had
    kNotALevel,          // text; value: the highest level
    kNotAWholeNumber,    // text
    kTwice,              // given more than once
    kNeedsValue,         // given without its value
    kOnlyWith,           // control
    kCannotBeGivenWith,  // control
    kNeeds,              // control
    kNoFilm,             // a column without a film retains nothing
    kNotPredicted,       // the method's retention times cannot be predicted
    kNoHoldUpTimeAt,     // value: the time of the program without one, min
    kTooManyRows,        // value: the most rows that the face computes
    kNoOptimum,          // speed: the new column has no optimum of that kind
    kOptimumBeyond,      // speed; value: the inlet pressure searched up to, Pa gauge
    kNoBoreForFilm,      // a new diameter; value: the film kept, um; bound: the radius, um
  };
  Kind kind;
  Control control = Control::kOption;
  std::string text = {};    // the text at fault, as given; the option of Control::kOption
  std::string detail = {};  // of kNotOneOf and kNotOfForm, in the command line's words
  long double value = 0;    // of kNotALevel, kNoHoldUpTimeAt, kTooManyRows and kOptimumBeyond
  bool speed = false;       // of the optima: the fastest one, else the most efficient
  long double bound = 0;    // of kNoBoreForFilm
};

// The refusal's reason alone, in the face's words.
std::string Why(const Refusal& refusal, Language language, std::string_view separator, Face face);

// --- notes beside an answer ----------------------------------------------------------

// How serious a note is: a warning doubts a number, a note only explains.
// The note's sentence, without a lead or a line end.
std::string NoteText(const answer::Note& note, Language language, std::string_view separator,
                     Face face);

}  // namespace words
