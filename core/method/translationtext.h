#pragma once

// The side-by-side layout of a translation (method::Translate), in a face's
// language and with its decimal separator: the table's rows, its caption,
// the line on the speed gain and the retention times under it. The command
// line lays these out in English with "."; the page in its own words.

#include <string>
#include <string_view>
#include <vector>

#include "method.h"
#include "words.h"

namespace words {

// A row of the table: a key that stays the same in every language
// ("oven"), its title ("Oven program") and the two methods' texts.
struct TranslationLines {
  std::vector<std::string> keys;
  std::vector<std::string> titles;
  std::vector<std::string> original;
  std::vector<std::string> translated;
};
TranslationLines TranslationLinesOf(const method::Translation& translation, calc::PressureUnit unit,
                                    Language language, std::string_view separator, Face face);

// The heads of the two sides: "Original" and "Translated".
std::string OriginalHead(Language language);
std::string TranslatedHead(Language language);

// The line above the table: "At the first temperature of the program,
// 60 °C:".
std::string TranslationCaption(const method::Translation& translation, Language language,
                               std::string_view separator);

// The line on the speed gain under the table, without a line end: that it
// stays the same all along, or what it is at the first and the last
// temperature where the new method keeps a quantity of its own.
std::string SpeedGainLine(const method::Change& change, const method::Translation& translation,
                          Language language, std::string_view separator);

// The retention times under the table, each as given and translated
// ("5" and "2.50").
struct RetentionTimeTexts {
  std::string original;
  std::string translated;
};
std::vector<RetentionTimeTexts> RetentionTimesOf(const method::Change& change,
                                                 const method::Translation& translation,
                                                 std::string_view separator);

}  // namespace words
