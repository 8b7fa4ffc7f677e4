#include "translationtext.h"

#include "methodtable.h"
#include "methodtext.h"
#include "numtext.h"
#include "program.h"
#include "units.h"

namespace words {

namespace {

using method::Shown;

constexpr std::string_view kDegrees =
    " \xC2\xB0"
    "C";

bool German(Language language) {
  return language == Language::kGerman;
}

// The rows' keys with their titles in English and German.
struct Row {
  const char* key;
  const char* english;
  const char* german;
};
constexpr Row kRows[] = {
    {"column", "Column", "Säule"},
    {"phaseRatio", "Phase ratio", "Phasenverhältnis"},
    {"gas", "Gas", "Gas"},
    {"outlet", "Outlet", "Ausgang"},
    {"pressure", "Inlet pressure", "Eingangsdruck"},
    {"flow", "Column flow", "Säulenfluss"},
    {"velocity", "Velocity", "Geschwindigkeit"},
    {"holdUpTime", "Hold-up time", "Totzeit"},
    {"oven", "Oven program", "Ofenprogramm"},
    {"runTime", "Run time", "Laufzeit"},
    {"control", "Control", "Regelung"},
    {"pressureProgram", "Pressure program", "Druckprogramm"},
};

}  // namespace

TranslationLines TranslationLinesOf(const method::Translation& t, calc::PressureUnit unit,
                                    Language language, std::string_view sep, Face face) {
  const std::string unitName(calc::PressureUnitOf(unit)->name);
  const auto shown = [sep](Shown what, long double value) {
    return method::Text(what, value, sep);
  };
  const bool programs = t.originalControl.pressureProgram || t.translatedControl.pressureProgram;
  const auto lines = [&](const method::MethodAt& m, const method::Control& control) {
    std::vector<std::string> texts{
        ColumnText(m.column, sep, face),
        shown(Shown::kPhaseRatio, m.phaseRatio),
        GasName(m.column.gas, language),
        OutletText(m.conditions, language, sep),
        method::Text(Shown::kPressure, m.values.pressure, sep, unit) + " " + unitName + " " +
            Gauge(language),
        shown(Shown::kFlow, m.values.flow) + " ml/min",
        shown(Shown::kVelocity, m.values.velocity) + " cm/s",
        shown(Shown::kHoldUpTime, m.values.holdUpTime) + " min",
        method::OvenText(m.oven, 4, sep),
        shown(Shown::kTime, m.runTime) + " min",
        ControlText(control, language),
    };
    if (programs)
      texts.push_back(control.pressureProgram
                          ? method::PressureProgramText(*control.pressureProgram,
                                                        method::kPressureProgramDigits, sep) +
                                " kPa " + Gauge(language)
                          : std::string());
    return texts;
  };
  TranslationLines sides{
      {}, {}, lines(t.original, t.originalControl), lines(t.translated, t.translatedControl)};
  for (const Row& row : kRows) {
    if (sides.keys.size() == sides.original.size()) break;
    sides.keys.emplace_back(row.key);
    sides.titles.emplace_back(German(language) ? row.german : row.english);
  }
  return sides;
}

std::string OriginalHead(Language language) {
  return German(language) ? "Ursprünglich" : "Original";
}

std::string TranslatedHead(Language language) {
  return German(language) ? "Übertragen" : "Translated";
}

std::string TranslationCaption(const method::Translation& t, Language language,
                               std::string_view separator) {
  return (German(language) ? "Bei der ersten Temperatur des Programms, "
                           : "At the first temperature of the program, ") +
         numtext::FormatGeneral(t.original.oven.front().temperature, separator) +
         std::string(kDegrees) + ":";
}

std::string SpeedGainLine(const method::Change& change, const method::Translation& t,
                          Language language, std::string_view separator) {
  const bool de = German(language);
  const auto gain = [separator](long double g) {
    return method::Text(Shown::kSpeedGain, g, separator);
  };
  const std::string line = (de ? "Geschwindigkeitsgewinn: " : "Speed gain: ") + gain(t.speedGain);
  const std::string at = de ? " bei " : " at ";
  if (change.keep) {
    const auto& oven = t.original.oven;
    return line + at + numtext::FormatGeneral(oven.front().temperature, separator) +
           std::string(kDegrees) + ", " + gain(t.gain.last) + at +
           numtext::FormatGeneral(oven.back().temperature, separator) + std::string(kDegrees);
  }
  if (t.translatedControl.pressureProgram)
    return line + (de ? ", überall derselbe innerhalb " : ", the same all along within ") +
           method::Significant(t.gain.largest * 100, 2, separator) +
           (de ? " % (das Druckprogramm der neuen Methode)"
               : " % (the new method's pressure program)");
  if (t.originalControl.kept == method::Quantity::kVelocity)
    return line + (de ? ", überall derselbe (in beiden eine konstante Geschwindigkeit)"
                      : ", the same all along (a constant velocity in both)");
  return line;
}

std::vector<RetentionTimeTexts> RetentionTimesOf(const method::Change& change,
                                                 const method::Translation& t,
                                                 std::string_view separator) {
  std::vector<RetentionTimeTexts> times;
  for (std::size_t i = 0; i < t.retentionTimes.size(); ++i)
    times.push_back({numtext::FormatGeneral(change.retentionTimes[i], separator),
                     method::Text(Shown::kTime, t.retentionTimes[i], separator)});
  return times;
}

}  // namespace words
