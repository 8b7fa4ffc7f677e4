#pragma once

// The solute file: a table of K-centric retention parameters (retention.h)
// as the published tables give them, read into solutes or into the list of
// what is wrong with it.
//
// CSV (RFC 4180: fields may be quoted, a quote doubled inside), UTF-8, an
// optional byte-order mark, LF or CRLF line ends. A line whose first
// non-blank character is '#' is a comment; blank lines are skipped. The first
// other line is the header. Its cells name the columns, in any order and any
// case:
//
//   Name                         the compound (required)
//   Tchar, T_char                T_char, °C as the tables print it (required)
//   thetachar, θchar, theta_char θ_char, °C or K: a difference (required)
//   dCp, ΔCp, DeltaCp            ΔC_p, J/(mol K) (required)
//   phase                        the stationary phase (optional)
//   beta_ref, beta0              β_ref of the parameters (optional; 250)
//   phi0                         φ₀ = 1 / (4 β_ref), as some tables give it instead
//
// A header cell may state its unit after the name, in brackets or
// parentheses: "Tchar (K)" or "Tchar [°C]" (also ℃ or degC); θchar takes K
// or °C, ΔCp J/(mol K), J/(mol·K), J/mol/K or J mol⁻¹ K⁻¹. Other columns (CAS,
// A, B, C, a source) are ignored.
// The separator is the comma, or the semicolon when the header has no comma,
// or the tab when it has neither (a tab inside the header, not around it).
// Numbers are read with a '.' as the decimal point, whatever the locale, and
// strictly (numtext::ParseStrict): "1e" and "." are no numbers, "1e-400" is
// out of range. Where the header's separator is not the comma, a number may
// have a decimal comma instead ("106,5"), as a spreadsheet set to German
// writes it with semicolons: a BOM, "Name;Tchar;...", CRLF.
//
// A table whose header gives T_char no unit and whose every T_char lies
// above 273 has a note (answer::TcharLooksKelvin): most likely kelvin.
//
// Every row that cannot be read is reported with its line number, the column
// and the kind of fault; a file with any such row gives no solutes at all, so
// that nothing is predicted from half a table.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answer.h"
#include "retention.h"

namespace retention {

enum class SoluteColumn {
  kName,
  kTchar,
  kThetachar,
  kDCp,
  kPhase,
  kReferencePhaseRatio,  // beta_ref or phi0
};

enum class ReadProblem {
  kNoHeader,         // nothing but comments and blank lines
  kMissingColumn,    // the header lacks a required column (`column`)
  kDuplicateColumn,  // two header cells name the same quantity (`column`)
  kUnknownUnit,      // a header cell's unit is not one its column takes (`column`)
  kUnclosedQuote,    // a quoted field does not end on its line
  kBadText,          // not UTF-8, or a control character
  kMissingValue,     // a required value is empty or the row ends before it
  kNotANumber,       // a value that is no number
  kOutOfRange,       // T_char at or below absolute zero, θ_char or β_ref not above zero,
                     // any value beyond the double range once converted (φ₀ to β_ref)
  kBeyondDouble,     // a number that a double cannot store as typed: beyond its largest
                     // value, or not zero and stored as zero (numtext::ParseStrict)
  kExtraValue,       // a value beyond the header's last column
  kNoSolutes,        // a header and no rows
  kNeverRetained,    // k beyond the double range at every temperature of a method
                     // (CheckRetention; `column` the value that puts it there)
};

struct ReadError {
  int line = 0;  // 1-based, in the text as given
  ReadProblem problem = ReadProblem::kNoHeader;
  std::optional<SoluteColumn> column;  // where the problem concerns one
  std::string text;                    // the cell at fault, without blanks around it
};

struct SoluteTable {
  std::vector<Solute> solutes;  // empty when there are errors
  std::vector<int> lines;       // each solute's line
  std::vector<ReadError> errors;
  std::vector<answer::Note> notes;  // about a table read, for a face to say
};

SoluteTable ReadSolutes(std::string_view text);

// The rows of a table read whose values no compound has under a program
// from `low` to `high` K on a column of thin-film phase ratio `phaseRatio`:
// those whose k lies beyond the double range at every temperature between,
// a compound that never leaves the column. Each is kNeverRetained with the
// column whose term of ln k (retention.h) puts it there: dCp where the heat
// capacity's term is the larger, beta_ref where the phase ratios' is, else
// Tchar for a T_char at least twice the temperature of the least k (in K),
// and thetachar for a steepness 1/θ_char that no table has.
std::vector<ReadError> CheckRetention(const SoluteTable& table, double low, double high,
                                      double phaseRatio);

}  // namespace retention
