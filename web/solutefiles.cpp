// The solute files that the page has built in, from docs/examples/ as the
// README shows them: the template it offers to download and the n-alkanes
// it predicts at one click, as if that file had been picked.
//
//   soluteFile(name)
//     name      "template" (solutes-template.csv) or "n-alkanes"
//               (n-alkanes.csv)
//   returns the file's text, "" for another name.

#include <emscripten/bind.h>

#include <string>

#include "solutefiles.h"

namespace {

std::string SoluteFile(const std::string& name) {
  if (name == "template") return std::string(solutefiles::kTemplate);
  if (name == "n-alkanes") return std::string(solutefiles::kAlkanes);
  return {};
}

}  // namespace

EMSCRIPTEN_BINDINGS(tessaron_solutefiles) {
  emscripten::function("soluteFile", &SoluteFile);
}
