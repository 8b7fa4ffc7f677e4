#include "pastetext.h"

#include <array>

namespace calc {

namespace {

// The blanks a copied number brings along, as UTF-8.
constexpr std::array<std::string_view, 7> kSurrounding{
    " ",
    "\t",
    "\r",
    "\n",
    "\xC2\xA0",      // no-break space
    "\xE2\x80\x87",  // figure space
    "\xE2\x80\xAF",  // narrow no-break space
};

}  // namespace

std::string TrimPasted(std::string_view text) {
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    for (const std::string_view blank : kSurrounding) {
      if (text.starts_with(blank)) {
        text.remove_prefix(blank.size());
        trimmed = true;
      }
      if (text.ends_with(blank)) {
        text.remove_suffix(blank.size());
        trimmed = true;
      }
    }
  }
  return std::string(text);
}

}  // namespace calc
