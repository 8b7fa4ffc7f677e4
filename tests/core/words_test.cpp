#include "words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "answer.h"
#include "solutes.h"
#include "solutewords.h"

namespace {

using method::Input;
using method::Reason;
using words::Face;
using words::Language;

// A method whose values the sentences can name: an oven program with a
// step of each kind and a pressure program.
method::Method AMethod() {
  method::Method m;
  m.column.length = 30;
  m.program = method::OvenProgram{{0, 40.5L, 1}, {10, 250, 2}};
  m.pressureProgram = method::PressureProgram{{0, 100, 1}, {5, 200, 0}};
  return m;
}

const Reason kReasons[] = {
    Reason::kNotANumber,
    Reason::kOutOfRange,
    Reason::kNotAboveZero,
    Reason::kBelowZero,
    Reason::kAtOrBelowAbsoluteZero,
    Reason::kFillsBore,
    Reason::kInletBelowOutlet,
    Reason::kInletNotAboveZero,
    Reason::kStepZero,
    Reason::kTooManyRows,
    Reason::kEmpty,
    Reason::kHoldUpTimeNotKept,
    Reason::kNeedsPressure,
    Reason::kNoColumn,
    Reason::kNeedsOvenProgram,
    Reason::kPressureProgrammed,
    Reason::kNoSuchColumn,
};

// Every reason has a sentence in both languages; the page's never names a
// command-line option, and a German sentence differs from the English one.
TEST(Words, EveryReasonHasASentenceInEachLanguageAndThePageNamesNoOption) {
  const method::Method m = AMethod();
  for (const Reason reason : kReasons) {
    const method::Problem p{Input::kOvenRate, reason, 1, 1000};
    const std::string english = words::Why(p, m, nullptr, Language::kEnglish, ".", Face::kPage);
    const std::string german = words::Why(p, m, nullptr, Language::kGerman, ",", Face::kPage);
    SCOPED_TRACE(english);
    EXPECT_FALSE(english.empty());
    EXPECT_FALSE(german.empty());
    EXPECT_NE(english, german);
    EXPECT_EQ(english.find("--"), std::string::npos);
    EXPECT_EQ(german.find("--"), std::string::npos);
  }
}

TEST(Words, NumbersTakeTheFacesSeparator) {
  const method::Method m = AMethod();
  const method::Problem zero{Input::kOvenTemperature, Reason::kAtOrBelowAbsoluteZero, 0, 0};
  EXPECT_EQ(words::Why(zero, m, nullptr, Language::kGerman, ",", Face::kPage),
            "40,5 liegt am oder unter dem absoluten Nullpunkt (-273,15)");
  EXPECT_EQ(words::Why(zero, m, nullptr, Language::kEnglish, ".", Face::kCommandLine),
            "40.5 is at or below absolute zero (-273.15)");
}

TEST(Words, EachFaceNamesItsOwnControls) {
  const method::Method m = AMethod();
  const method::Problem p{Input::kPressureProgram, Reason::kNeedsOvenProgram, 0, 0};
  EXPECT_EQ(words::Why(p, m, nullptr, Language::kEnglish, ".", Face::kCommandLine),
            "only with --oven");
  EXPECT_EQ(words::Why(p, m, nullptr, Language::kEnglish, ".", Face::kPage),
            "only with an oven program");
  EXPECT_EQ(words::Why(p, m, nullptr, Language::kGerman, ",", Face::kPage),
            "nur mit einem Ofenprogramm");
}

// A refusal of the faces' checks: the command line's sentence, which
// tessaron-calc prints, and the page's, which names its own fields and
// speaks its language.
TEST(Words, ARefusalInTheCommandLinesAndThePagesWords) {
  using words::Control;
  using Kind = words::Refusal::Kind;
  struct Case {
    words::Refusal refusal;
    const char* commandLine;
    const char* pageEnglish;
    const char* pageGerman;
  };
  const Case cases[] = {
      {{Kind::kOnlyWith, Control::kOven},
       "only with --oven",
       "only with an oven program",
       "nur mit einem Ofenprogramm"},
      {{Kind::kCannotBeGivenWith, Control::kPressureProgram},
       "cannot be given with --pressure-program",
       "cannot be given with a pressure program",
       "nicht zusammen mit einem Druckprogramm"},
      {{Kind::kNeeds, Control::kPressureAndHoldUpTime},
       "needs --pressure and --hold-up-time",
       "needs an inlet pressure and a hold-up time",
       "braucht einen Eingangsdruck und eine Totzeit"},
      {{Kind::kCannotBeGivenWith, Control::kSolve},
       "cannot be given with --solve",
       "not while the column is solved for",
       "nicht, während die Säule gesucht wird"},
      {{Kind::kCannotBeGivenWith, Control::kTemperatureSweep},
       "cannot be given with --temperature",
       "cannot be given with a temperature sweep",
       "nicht zusammen mit einer Temperaturreihe"},
      {{Kind::kOnlyWith, Control::kNewOptimum},
       "only with --to-optimum",
       "only with the optimum velocity as the new set point",
       "nur mit der optimalen Geschwindigkeit als neuem Sollwert"},
      {{Kind::kOnlyWith, Control::kFormula},
       "only with --solute",
       "only with a formula",
       "nur mit einer Summenformel"},
      {{Kind::kNeeds, Control::kFormulaOrDiffusion},
       "needs --solute or --diffusion",
       "needs the solute's formula or D1 under Plate height and optimum velocity",
       "braucht die Summenformel der Substanz oder D1 unter Bodenhöhe und optimale "
       "Geschwindigkeit"},
      {{Kind::kCannotBeGivenWith, Control::kFormula},
       "cannot be given with --solute",
       "clear the formula to give D1",
       "für D1 die Summenformel leeren"},
      {{Kind::kCannotBeGivenWith, Control::kDiffusion},
       "cannot be given with --diffusion",
       "clear D1 to give a formula",
       "für eine Summenformel D1 leeren"},
      // Two options of one menu of the page: named as the command line does.
      {{Kind::kCannotBeGivenWith, Control::kOption, "--flow"},
       "cannot be given with --flow",
       "cannot be given with --flow",
       "nicht zusammen mit --flow"},
      {{Kind::kTwice}, "given more than once", "given more than once", "mehrfach angegeben"},
      {{Kind::kNeedsValue}, "needs a value", "needs a value", "braucht einen Wert"},
      {{Kind::kNoFilm},
       "a column without a film retains nothing",
       "a column without a film retains nothing",
       "eine Säule ohne Film hält nichts zurück"},
      {{Kind::kNotPredicted},
       "the method cannot be predicted",
       "the retention times cannot be predicted",
       "die Retentionszeiten lassen sich nicht vorhersagen"},
      {{Kind::kNoHoldUpTimeAt, Control::kOption, {}, {}, 2.5L},
       "the method has no hold-up time at 2.5 min of its program",
       "the method has no hold-up time at 2.5 min of its program",
       "die Methode hat bei 2,5 min ihres Programms keine Totzeit"},
      {{Kind::kTooManyRows, Control::kOption, {}, {}, 10000},
       "more than 10000 rows",
       "more than 10000 rows on the page",
       "mehr als 10000 Zeilen auf der Seite"},
      // A new column's optimum that --to-optimum (the page: the optimal
      // velocity as the new set point) cannot reach.
      {{Kind::kNoOptimum, Control::kOption, {}, {}, 0, true},
       "the new column has no speed optimum",
       "the new column has no speed optimum",
       "die neue Säule hat kein Geschwindigkeitsoptimum"},
      {{Kind::kOptimumBeyond, Control::kOption, {}, {}, 1e6L},
       "the efficiency optimum of the new column lies beyond an inlet pressure of 1000 kPa gauge",
       "the efficiency optimum of the new column lies beyond an inlet pressure of 1000 kPa gauge",
       "das Effizienzoptimum der neuen Säule liegt jenseits eines Eingangsdrucks von 1000 kPa "
       "Überdruck"},
      // A new diameter too narrow for the original's film.
      {{Kind::kNoBoreForFilm, Control::kOption, {}, {}, 0.25L, false, 0.09L},
       "leaves no bore for the film of 0.25 um (a radius of 0.09 um)",
       "leaves no bore for the film of 0.25 \xC2\xB5m (a radius of 0.09 \xC2\xB5m)",
       "lässt dem Film von 0,25 \xC2\xB5m keine Bohrung (ein Radius von 0,09 \xC2\xB5m)"},
      // The text as given, quoted with its escapes.
      {{Kind::kNotANumber, Control::kOption, "1,5\"x"},
       R"("1,5\"x" is not a number)",
       R"("1,5\"x" is not a number)",
       R"("1,5\"x" ist keine Zahl)"},
      {{Kind::kOutOfRange, Control::kOption, "1e999"},
       R"("1e999" is out of range)",
       R"("1e999" is out of range)",
       R"("1e999" liegt außerhalb des Zahlenbereichs)"},
      {{Kind::kNotOneOf, Control::kOption, "xenon", "helium, argon"},
       R"("xenon" is not one of helium, argon)",
       R"("xenon" is not one of helium, argon)",
       R"("xenon" ist keines von helium, argon)"},
      {{Kind::kNotALevel, Control::kOption, "7", {}, 6},
       R"("7" is not a level from 0 to 6)",
       R"("7" is not a level from 0 to 6)",
       R"("7" ist keine Stufe von 0 bis 6)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine);
    EXPECT_EQ(words::Why(c.refusal, Language::kEnglish, ".", Face::kCommandLine), c.commandLine);
    EXPECT_EQ(words::Why(c.refusal, Language::kEnglish, ".", Face::kPage), c.pageEnglish);
    EXPECT_EQ(words::Why(c.refusal, Language::kGerman, ",", Face::kPage), c.pageGerman);
  }
}

// The viscosity note: one temperature "lies", a span or two "lie", and the
// command line's remedy is its option where the page names its menu.
TEST(Words, ViscosityNoteCountsItsTemperaturesAndNamesTheRemedy) {
  struct Case {
    std::vector<long double> celsius;
    const char* lying;
  };
  const Case cases[] = {
      {{500},
       "500 \xC2\xB0"
       "C lies outside"},
      {{500, 600},
       "500 to 600 \xC2\xB0"
       "C lie outside"},
      {{-250, 500},
       "-250 \xC2\xB0"
       "C and 500 \xC2\xB0"
       "C lie outside"},
  };
  for (const Case& c : cases) {
    const auto note =
        answer::ViscosityNote(gasnames::kHelium, calc::ViscosityModel::kCompatible, c.celsius);
    ASSERT_TRUE(note);
    const std::string line = words::NoteText(*note, Language::kEnglish, ".", Face::kCommandLine);
    EXPECT_EQ(line.rfind(c.lying, 0), 0U) << line;
    EXPECT_NE(line.find("; --viscosity reference is closer"), std::string::npos) << line;
    const std::string page = words::NoteText(*note, Language::kGerman, ",", Face::kPage);
    EXPECT_EQ(page.find("--"), std::string::npos) << page;
    EXPECT_NE(page.find("Helium"), std::string::npos) << page;
  }
  EXPECT_FALSE(answer::ViscosityNote(gasnames::kHelium, calc::ViscosityModel::kCompatible, {100}));
}

}  // namespace

namespace {

// A translation refused for its new method names the part at fault and the
// method model's own reason, in each language.
TEST(Words, ARefusedNewMethodNamesThePartAndTheReason) {
  method::TranslateFailure failure{method::TranslateFailure::Kind::kNewMethodRefused, 2.5L};
  failure.problems = {{Input::kOvenHold, Reason::kBelowZero, 1, 0}};
  failure.run = AMethod();
  failure.run->program = method::OvenProgram{{0, 40, 1}, {10, 250, -2}};
  const method::Change change;
  const words::Failure english =
      words::WhyNotTranslated(failure, change, Language::kEnglish, ".", Face::kCommandLine);
  EXPECT_EQ(english.input, Input::kSpeedGain);
  EXPECT_EQ(english.reason,
            "the new method cannot run at a speed gain of 2.5: its oven program: a hold of -2 "
            "is below zero");
  const words::Failure german =
      words::WhyNotTranslated(failure, change, Language::kGerman, ",", Face::kPage);
  EXPECT_EQ(german.reason,
            "die neue Methode kann bei einem Geschwindigkeitsgewinn von 2,5 nicht laufen: ihr "
            "Ofenprogramm: eine Haltezeit von -2 ist negativ");
}

}  // namespace

namespace {

TEST(Words, ASizeNoColumnHasNamesTheEndItPassed) {
  method::Method m;
  m.column.length = 1e6L;
  m.column.diameter = 0.0005L;
  const method::Problem longer{Input::kLength, Reason::kNoSuchColumn, 0, 1000};
  const method::Problem narrower{Input::kDiameter, Reason::kNoSuchColumn, 0, 0.001L};
  EXPECT_EQ(words::Why(longer, m, nullptr, Language::kEnglish, ".", Face::kCommandLine),
            "no column is longer than 1000 m");
  EXPECT_EQ(words::Why(narrower, m, nullptr, Language::kGerman, ",", Face::kPage),
            "keine Säule ist enger als 0,001 mm");
}

// The speed of sound of the ideal gas, against its other form sqrt(gamma
// p / rho) with the density of the ideal gas law at one atmosphere, and
// against a table's value for hydrogen at 0 degrees C: 1270 m/s (B. Truax,
// Handbook for Acoustic Ecology, Simon Fraser University, "Speed of
// Sound"), which the ideal gas meets within 2 %.
TEST(FarOff, SpeedOfSoundOfTheIdealGas) {
  struct Gas {
    gasnames::GasCode code;
    long double gamma, molarMass;  // g/mol
  };
  const Gas gases[] = {{gasnames::kHelium, 5.0L / 3, 4.002602L},
                       {gasnames::kArgon, 5.0L / 3, 39.948L},
                       {gasnames::kNitrogen, 1.4L, 28.0134L},
                       {gasnames::kHydrogen, 1.4L, 2.01588L}};
  for (const Gas& gas : gases) {
    const long double p = 101325, t = 300, r = 8.314462618L;
    const long double rho = p * gas.molarMass / 1000 / (r * t);
    EXPECT_NEAR(answer::SpeedOfSound(gas.code, 300), std::sqrt(gas.gamma * p / rho),
                2e-3 * std::sqrt(gas.gamma * p / rho))
        << gas.code;
  }
  EXPECT_NEAR(answer::SpeedOfSound(gasnames::kHydrogen, 273.15), 1270, 0.02 * 1270);
  EXPECT_TRUE(std::isnan(answer::SpeedOfSound(gasnames::kNone, 300)));
}

// Rows far off what an instrument does: the highest inlet above 1 MPa and
// the fastest outlet at 30 % of sound or more, each once, in both
// languages.
TEST(FarOff, NotesTheWorstRowOnceEach) {
  const auto row = [](long double celsius, double pa, double outletCms) {
    method::Row r;
    r.temperature = celsius;
    r.values.pressure = pa;
    r.values.outletVelocity = outletCms;
    return r;
  };
  EXPECT_TRUE(answer::FarOffNotes(gasnames::kHelium, {row(50, 999e3, 100)}).empty());
  const double sound = answer::SpeedOfSound(gasnames::kHelium, 100 + 273.15) * 100;
  const auto notes = answer::FarOffNotes(
      gasnames::kHelium,
      {row(50, 1.5e6, 100), row(100, 2e6, 0.5 * sound), row(150, 1.2e6, 0.29 * sound)});
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(words::NoteText(notes[0], Language::kEnglish, ".", Face::kCommandLine),
            "an inlet pressure of 2000.0 kPa gauge at 100 °C is more than the inlets of gas "
            "chromatographs deliver (about 1000 kPa)");
  EXPECT_EQ(words::NoteText(notes[1], Language::kGerman, ",", Face::kPage),
            "das Gas verlässt die Säule bei 100 °C mit 50 % der Schallgeschwindigkeit: die "
            "langsame, laminare Strömung des Modells gilt dort nicht mehr, die Zahlen sind nicht "
            "verlässlich");
  EXPECT_EQ(answer::WeightOf(notes[1]), answer::Weight::kWarning);
}

// A solute file's faults and its kelvin note in each language: a cell's
// text in the language's quotation marks, escaped; a number with the face's
// separator.
TEST(Words, TheSoluteFileInEachLanguage) {
  using retention::ReadProblem;
  using retention::SoluteColumn;
  struct Case {
    retention::ReadError error;
    const char* english;
    const char* german;
  };
  const Case cases[] = {
      {{3, ReadProblem::kNotANumber, SoluteColumn::kTchar, "1,5"},
       "Tchar: \"1,5\" is not a number",
       "Tchar: „1,5“ ist keine Zahl"},
      {{4, ReadProblem::kOutOfRange, SoluteColumn::kThetachar, "-2"},
       "thetachar: \"-2\" is out of range (it must be finite and above zero)",
       "thetachar: „-2“ liegt außerhalb des Bereichs (erlaubt: endlich und größer als null)"},
      {{1, ReadProblem::kMissingColumn, SoluteColumn::kDCp, ""},
       "the header has no column dCp",
       "die Kopfzeile hat keine Spalte dCp"},
      {{5, ReadProblem::kBadText, SoluteColumn::kName, "a\x01"},
       "Name: not UTF-8 text, or a control character",
       "Name: kein UTF-8-Text oder ein Steuerzeichen"},
      {{6, ReadProblem::kExtraValue, std::nullopt, "x\"\x1b"},
       "\"x\\\"\\x1b\" lies beyond the header's last column",
       "„x\\\"\\x1b“ steht nach der letzten Spalte der Kopfzeile"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(words::WhyNotRead(c.error, Language::kEnglish), c.english);
    EXPECT_EQ(words::WhyNotRead(c.error, Language::kGerman), c.german);
  }
  const answer::Note kelvin = answer::TcharLooksKelvin{317.871L};
  EXPECT_EQ(answer::WeightOf(kelvin), answer::Weight::kWarning);
  EXPECT_EQ(words::NoteText(kelvin, Language::kEnglish, ".", Face::kCommandLine),
            "every Tchar of the solute file lies above 273 \xC2\xB0"
            "C (the lowest is 317.871): most likely they are kelvin; then head the column "
            "\"Tchar (K)\"");
  EXPECT_EQ(words::NoteText(kelvin, Language::kGerman, ",", Face::kPage),
            "jedes Tchar der Substanzdatei liegt über 273 \xC2\xB0"
            "C (das kleinste ist 317,871): wahrscheinlich sind es Kelvin; dann überschreiben Sie "
            "die Spalte mit „Tchar (K)“");
}

}  // namespace
