#pragma once

// Text pasted into a field, trimmed first. A number copied from a
// spreadsheet cell or a web page brings a line break, a tab or a no-break
// space along; pasted as it is, the number reads right but does not parse.
// Typed text is never touched: the notation of numbers stays as strict as it
// is. The window and the page both paste through this.

#include <string>
#include <string_view>

namespace calc {

// The text (UTF-8) without the spaces, tabs, carriage returns, line feeds
// and no-break spaces (U+00A0, U+2007 figure, U+202F narrow) around it;
// those inside stay.
std::string TrimPasted(std::string_view text);

}  // namespace calc
