// The layouts of a translation, an efficiency and a prediction in each
// face's words: the command line's English with "." and "um", the German
// page's words with decimal commas and "µm".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "efficiencytext.h"
#include "formula.h"
#include "method.h"
#include "predicttable.h"
#include "translationtext.h"

namespace {

using words::Face;
using words::Language;

method::Method GcMs() {
  method::Method m;
  m.column = {30, 0.25L, 0.25L, gasnames::kHelium};
  m.conditions.outlet = method::Outlet::kVacuum;
  m.set = {method::Quantity::kFlow, 1.2L, calc::kAsTyped};
  m.program = method::OvenProgram{{0, 50.5L, 2}, {20, 300, 3}};
  return m;
}

method::Translation Smaller(std::optional<method::Quantity> keep = std::nullopt) {
  const method::Change change{{20, 0.18L, 0.18L, gasnames::kHydrogen},
                              GcMs().conditions,
                              std::nullopt,
                              1,
                              {8.4L, 11.2L},
                              keep};
  return std::get<method::Translation>(method::Translate(GcMs(), change));
}

TEST(TranslationLayout, RowsAreTitledInTheFacesLanguageUnderKeysThatStay) {
  const method::Translation t = Smaller();
  const auto english = words::TranslationLinesOf(t, calc::PressureUnit::kKPa, Language::kEnglish,
                                                 ".", Face::kCommandLine);
  const auto german =
      words::TranslationLinesOf(t, calc::PressureUnit::kKPa, Language::kGerman, ",", Face::kPage);
  // A few rows by their keys, which both languages share.
  ASSERT_EQ(german.keys, english.keys);
  ASSERT_EQ(german.titles.size(), german.keys.size());
  ASSERT_EQ(german.original.size(), german.keys.size());
  const auto titleOf = [](const words::TranslationLines& lines, const std::string& key) {
    for (std::size_t i = 0; i < lines.keys.size(); ++i)
      if (lines.keys[i] == key) return lines.titles[i];
    return std::string("(none)");
  };
  const std::vector<std::vector<std::string>> rows{
      {"column", "Column", "Säule"},
      {"holdUpTime", "Hold-up time", "Totzeit"},
      {"oven", "Oven program", "Ofenprogramm"},
      {"control", "Control", "Regelung"},
      {"pressureProgram", "Pressure program", "Druckprogramm"}};
  for (const auto& row : rows) {
    EXPECT_EQ(titleOf(english, row[0]), row[1]);
    EXPECT_EQ(titleOf(german, row[0]), row[2]);
  }
  // The cells: the same numbers, each face's words, separator and unit.
  EXPECT_EQ(english.original[0], "30 m x 0.25 mm x 0.25 um");
  EXPECT_EQ(german.original[0], "30 m x 0,25 mm x 0,25 µm");
  EXPECT_EQ(english.translated[2], "hydrogen");
  EXPECT_EQ(german.translated[2], "Wasserstoff");
  EXPECT_EQ(english.original[3], "vacuum (0 kPa absolute)");
  EXPECT_EQ(german.original[3], "Vakuum (0 kPa absolut)");
  EXPECT_NE(german.original[4].find(" kPa Überdruck"), std::string::npos);
  EXPECT_EQ(english.original[8], "50.5:2,20:300:3");
  EXPECT_EQ(german.original[8], "50,5:2; 20:300:3");
  EXPECT_EQ(english.translated[10], "pressure program");
  EXPECT_EQ(german.translated[10], "Druckprogramm");
  EXPECT_EQ(german.original[10], "konstanter Fluss");
  for (std::size_t i = 0; i < german.titles.size(); ++i) {
    SCOPED_TRACE(german.titles[i]);
    EXPECT_EQ(german.original[i].find('.'), std::string::npos) << german.original[i];
    EXPECT_EQ(german.translated[i].find('.'), std::string::npos) << german.translated[i];
  }
}

TEST(TranslationLayout, CaptionGainAndRetentionTimesInEachLanguage) {
  const method::Translation t = Smaller();
  const method::Change change{{}, {}, std::nullopt, 1, {8.4L, 11.2L}, std::nullopt};
  EXPECT_EQ(words::TranslationCaption(t, Language::kEnglish, "."),
            "At the first temperature of the program, 50.5 °C:");
  EXPECT_EQ(words::TranslationCaption(t, Language::kGerman, ","),
            "Bei der ersten Temperatur des Programms, 50,5 °C:");
  EXPECT_EQ(words::OriginalHead(Language::kGerman), "Ursprünglich");
  EXPECT_EQ(words::TranslatedHead(Language::kGerman), "Übertragen");

  const std::string gain = words::SpeedGainLine(change, t, Language::kGerman, ",");
  EXPECT_EQ(gain.rfind("Geschwindigkeitsgewinn: ", 0), 0u) << gain;
  EXPECT_NE(gain.find("Druckprogramm der neuen Methode"), std::string::npos) << gain;
  EXPECT_EQ(gain.find('.'), std::string::npos) << gain;

  // A kept quantity: the gain at the first and the last temperature.
  method::Change keep = change;
  keep.keep = method::Quantity::kFlow;
  const std::string drift =
      words::SpeedGainLine(keep, Smaller(method::Quantity::kFlow), Language::kGerman, ",");
  EXPECT_NE(drift.find(" bei 50,5 °C, "), std::string::npos) << drift;
  EXPECT_NE(drift.find(" bei 300 °C"), std::string::npos) << drift;

  const auto times = words::RetentionTimesOf(change, t, ",");
  ASSERT_EQ(times.size(), 2u);
  EXPECT_EQ(times[0].original, "8,4");
  EXPECT_EQ(times[1].original, "11,2");
  EXPECT_NE(times[0].translated.find(','), std::string::npos) << times[0].translated;
  EXPECT_EQ(words::RetentionTimesOf(change, t, ".")[0].original, "8.4");
}

TEST(EfficiencyLayout, HeaderTitlesAndPointsInEachLanguage) {
  method::Method m = GcMs();
  m.program = method::Sweep{100.5L, 100.5L, 1};
  method::Solute s;
  s.diffusion = method::Formula{"C12H26", 1};
  const method::Efficiency e = method::EfficiencyOf(m, s);
  const auto english = method::EfficiencyTableOf(m, s, e, true, calc::PressureUnit::kKPa,
                                                 Language::kEnglish, ".", Face::kCommandLine);
  const auto german = method::EfficiencyTableOf(m, s, e, true, calc::PressureUnit::kKPa,
                                                Language::kGerman, ",", Face::kPage);
  ASSERT_EQ(english.header.size(), german.header.size());
  const std::vector<std::pair<std::string, std::string>> labels{{"Column", "Säule"},
                                                                {"Phase ratio", "Phasenverhältnis"},
                                                                {"Outlet", "Ausgang"},
                                                                {"Flows at", "Flüsse bei"},
                                                                {"Temperature", "Temperatur"},
                                                                {"Solute", "Substanz"},
                                                                {"D1", "D1"},
                                                                {"D_s", "D_s"}};
  ASSERT_EQ(german.header.size(), labels.size());
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(english.header[i].label, labels[i].first);
    EXPECT_EQ(german.header[i].label, labels[i].second);
  }
  EXPECT_EQ(english.header[0].text,
            "30 m x 0.25 mm x 0.25 um, helium, compatible viscosity (the window's fit)");
  EXPECT_EQ(german.header[0].text.rfind("30 m x 0,25 mm x 0,25 µm, Helium, kompatible", 0), 0u)
      << german.header[0].text;
  EXPECT_EQ(german.header[4].text, "100,5 °C");
  EXPECT_EQ(german.header[5].text, "C12H26 mit 1 Ring, k = 5");
  EXPECT_NE(german.header[7].text.find("(angenommen)"), std::string::npos);
  EXPECT_EQ(method::HeaderText({english.header[4]}), "Temperature: 100.5 °C\n");
  EXPECT_EQ(method::HeaderText({english.header[6]}).substr(0, 11), "D1:        ");

  EXPECT_EQ(german.columns[0].cells, (std::vector<std::string>{"Sollwert", "Optimum der Effizienz",
                                                               "Optimum der Schnelligkeit"}));
  EXPECT_EQ(german.columns[3].title, "Eingangsdruck");
  EXPECT_EQ(german.columns[3].unit, "kPa Überdruck");
  EXPECT_EQ(english.columns[3].unit, "kPa gauge");
  EXPECT_NE(german.columns[1].cells[0].find(','), std::string::npos);
}

TEST(PredictionLayout, HeadersAndNotesInEachLanguage) {
  const method::Method m = GcMs();
  std::vector<retention::Solute> solutes(2);
  solutes[0].name = "decane";
  solutes[1].name = "squalane";
  method::MethodPrediction p{{{0, 12.25, 400, 2, 40, retention::Elution::kInProgram},
                              {1, 31.5, 570, 1, 900, retention::Elution::kBeyondProgram}},
                             250,
                             30};
  const auto english = method::PredictionTable(m, solutes, p, ".", Language::kEnglish);
  const auto german = method::PredictionTable(m, solutes, p, ",", Language::kGerman);
  const std::vector<std::string> titles{"Compound",     "Retention time", "Elution temperature",
                                        "k at elution", "k at start",     ""};
  const std::vector<std::string> titel{"Substanz",          "Retentionszeit", "Elutionstemperatur",
                                       "k bei der Elution", "k am Start",     ""};
  ASSERT_EQ(english.size(), titles.size());
  ASSERT_EQ(german.size(), titel.size());
  for (std::size_t i = 0; i < titles.size(); ++i) {
    EXPECT_EQ(english[i].title, titles[i]);
    EXPECT_EQ(german[i].title, titel[i]);
  }
  EXPECT_EQ(german[4].unit, "bei 50,5 °C");
  EXPECT_EQ(german[1].cells[0], "12,250");
  EXPECT_EQ(german[5].cells[1], "nach dem Programm");

  const auto both = method::SideBySideTable(solutes, p, p, 2, ",", Language::kGerman);
  ASSERT_EQ(both.size(), 5u);
  EXPECT_EQ(both[0].title, "Substanz");
  EXPECT_EQ(both[1].title, "Ursprünglich");
  EXPECT_EQ(both[2].title, "Übertragen");
  EXPECT_EQ(both[3].title, "Ursprünglich / G");
  EXPECT_EQ(both[3].cells[0], "6,125");
}

}  // namespace

namespace {

TEST(SoluteWhy, EachReasonInEachLanguage) {
  const auto why = [](method::Solute s, Language language, std::string_view separator) {
    const std::vector<method::SoluteProblem> problems = method::CheckSolute(s);
    return problems.empty() ? std::string("(none)")
                            : method::SoluteWhy(problems.front(), s, language, separator);
  };
  method::Solute formula;
  formula.diffusion = method::Formula{"Qq2", 0};
  method::Solute rings;
  rings.diffusion = method::Formula{"CH4", 2};
  method::Solute k;
  k.diffusion = method::Formula{"C12H26", 0};
  k.retentionFactor = -1.5L;
  struct Case {
    method::Solute solute;
    const char* english;
    const char* german;
  };
  const Case cases[] = {
      {formula, "\"Qq2\": the correlation has no diffusion volume for \"Qq\"",
       "\"Qq2\": die Korrelation hat kein Diffusionsvolumen für \"Qq\""},
      {rings, "2 rings leave \"CH4\" no diffusion volume",
       "2 Ringe lassen \"CH4\" kein Diffusionsvolumen"},
      {k, "-1.5 is below zero", "-1,5 ist negativ"},
  };

  for (const Case& c : cases) {
    const std::string english = why(c.solute, Language::kEnglish, ".");
    const std::string german = why(c.solute, Language::kGerman, ",");
    EXPECT_EQ(english, c.english);
    EXPECT_EQ(german, c.german);
  }
}

}  // namespace
