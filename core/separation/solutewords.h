#pragma once

// Words for people about a solute file (solutes.h): why a line of it cannot
// be read, in English and German, beside the core's other sentences
// (words.h). The command line and the page put the file's name and the line
// number in front: "alkanes.csv:3: Tchar: "abc" is not a number".

#include <string>

#include "solutes.h"
#include "words.h"

namespace words {

// Why the line of `error` was not read, on one line; a cell's text quoted
// and escaped ("\x01" for a control character).
std::string WhyNotRead(const retention::ReadError& error, Language language);

// A row whose parameters give no retention factor at all.
std::string DescribesNoCompound(Language language);

}  // namespace words
