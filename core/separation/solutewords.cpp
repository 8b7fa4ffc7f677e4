#include "solutewords.h"

#include <string_view>

#include "textutil.h"

namespace words {

namespace {

using retention::ReadProblem;
using retention::SoluteColumn;

// The column as the file's header names it, in either language.
std::string_view ColumnName(SoluteColumn column) {
  switch (column) {
    case SoluteColumn::kName:
      return "Name";
    case SoluteColumn::kTchar:
      return "Tchar";
    case SoluteColumn::kThetachar:
      return "thetachar";
    case SoluteColumn::kDCp:
      return "dCp";
    case SoluteColumn::kPhase:
      return "phase";
    case SoluteColumn::kReferencePhaseRatio:
      return "beta_ref";
  }
  return {};
}

// What a value of the column must be.
std::string_view RangeOf(SoluteColumn column, bool de) {
  switch (column) {
    case SoluteColumn::kTchar:
      return de ? "endlich und über dem absoluten Nullpunkt" : "finite and above absolute zero";
    case SoluteColumn::kThetachar:
    case SoluteColumn::kReferencePhaseRatio:
      return de ? "endlich und größer als null" : "finite and above zero";
    default:
      return de ? "endlich" : "finite";
  }
}

// A cell's text in the language's quotation marks.
std::string Quoted(std::string_view text, bool de) {
  std::string quoted(de ? "„" : "\"");
  quoted.append(textutil::Escaped(text)).append(de ? "“" : "\"");
  return quoted;
}

}  // namespace

std::string WhyNotRead(const retention::ReadError& e, Language language) {
  const bool de = language == Language::kGerman;
  const std::string column = e.column ? std::string(ColumnName(*e.column)) : std::string();
  const std::string value = Quoted(e.text, de);
  switch (e.problem) {
    case ReadProblem::kNoHeader:
      return de ? "keine Kopfzeile (Name, Tchar, thetachar, dCp)"
                : "no header row (Name, Tchar, thetachar, dCp)";
    case ReadProblem::kMissingColumn:
      return (de ? "die Kopfzeile hat keine Spalte " : "the header has no column ") + column;
    case ReadProblem::kDuplicateColumn:
      return value + (de ? " benennt " + column + " ein zweites Mal"
                         : " names " + column + " a second time");
    case ReadProblem::kUnknownUnit:
      return value + (de ? " ist keine Einheit von " : " is not a unit of ") + column;
    case ReadProblem::kUnclosedQuote:
      return de ? "ein Wert in Anführungszeichen endet nicht auf seiner Zeile"
                : "a quoted value does not end on its line";
    case ReadProblem::kBadText: {
      const std::string why =
          de ? "kein UTF-8-Text oder ein Steuerzeichen" : "not UTF-8 text, or a control character";
      return column.empty() ? why : column + ": " + why;
    }
    case ReadProblem::kMissingValue:
      return (de ? "kein Wert für " : "no value of ") + column;
    case ReadProblem::kNotANumber:
      return column + ": " + value + (de ? " ist keine Zahl" : " is not a number");
    case ReadProblem::kOutOfRange:
      return column + ": " + value +
             (de ? " liegt außerhalb des Bereichs (erlaubt: " : " is out of range (it must be ") +
             std::string(RangeOf(*e.column, de)) + ")";
    case ReadProblem::kBeyondDouble:
      return column + ": " + value +
             (de ? " liegt außerhalb des Zahlenbereichs" : " is out of range");
    case ReadProblem::kExtraValue:
      return value + (de ? " steht nach der letzten Spalte der Kopfzeile"
                         : " lies beyond the header's last column");
    case ReadProblem::kNoSolutes:
      return de ? "eine Kopfzeile und keine Substanzen" : "a header and no compounds";
    case ReadProblem::kNeverRetained:
      return column + (de ? ": damit liegt k bei jeder Temperatur der Methode außerhalb des "
                            "Zahlenbereichs, eine Substanz, die die Säule nie verlässt"
                          : ": with it k lies beyond the range of a double at every "
                            "temperature of the method, a compound that never leaves the "
                            "column");
  }
  return de ? "nicht lesbar" : "cannot be read";
}

std::string DescribesNoCompound(Language language) {
  return language == Language::kGerman ? "die Parameter beschreiben keine Substanz"
                                       : "the parameters describe no compound";
}

}  // namespace words
