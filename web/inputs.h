#pragma once

// What the page adds to the window's calculator (session.h): the conditions,
// read from the texts of the page's own fields, and the texts its link keeps
// of every input. A link keeps values, not texts shown: each number is the
// shortest text that reads back as the same stored double (storedtext.h), so
// the page that opens a link computes from the bits of the page that made it.

#include <optional>
#include <string>
#include <string_view>

#include "session.h"
#include "solver.h"
#include "view.h"

namespace web {

// Where the column ends: at the atmosphere (the ambient pressure), at vacuum
// (a mass spectrometer) or at a given pressure.
enum class OutletKind { kAtmosphere, kVacuum, kGiven };

// Why the text of a condition's field is not used; kUsed when it is.
enum class ConditionMark {
  kUsed,
  kNotANumber,  // not a number in the page's notation, or beyond double
  kOutOfRange,  // an ambient pressure not above zero, an outlet below zero
};

struct PageConditions {
  // An unused text leaves its pressure NaN: every result that needs it is
  // unknown, as behind an unused edit.
  calc::Conditions conditions;
  ConditionMark outlet = ConditionMark::kUsed;  // only a given outlet's text
  ConditionMark ambient = ConditionMark::kUsed;
};

// The conditions of the page's fields: pressures in kPa absolute, read with
// `separator`. The outlet's text counts only for a given outlet.
PageConditions ReadConditions(OutletKind outlet, std::string_view outletKPa,
                              std::string_view ambientKPa, std::string_view separator);

// The outlet pressure in use, kPa absolute, in the page's notation: what the
// outlet field shows while it is not the one typed in (the ambient pressure
// at an atmospheric outlet, 0 at vacuum); empty when it is unknown.
std::string OutletText(const PageConditions& conditions, std::string_view separator);

// The conditions the flows are given at, as the page writes them.
struct FlowReference {
  std::string kelvin;  // temperature, K
  std::string kPa;     // pressure, kPa absolute
};
FlowReference FlowReferenceText(const calc::Conditions& conditions, std::string_view separator);

// A number text of the page's own fields (conditions, oven program), read as
// the calculator reads its edits; nullopt when it is none or beyond double.
std::optional<double> ReadNumber(std::string_view text, std::string_view separator);

// Whether a text is a number in the page's notation that lies beyond the
// range of double ("1e999"): the calculator leaves it unused as it does a
// text that is no number, and the command line calls it out of range.
bool BeyondRange(std::string_view text, std::string_view separator);

// The link's text of a page field: the shortest text of the double it reads
// as, in the point notation; the text itself when it is no number.
std::string LinkNumber(std::string_view text, std::string_view separator);

// The link's text of a calculator input other than the pressure (length,
// diameter, temperature, flow, velocity, split flow or ratio): the shortest
// text, in the point notation, that the edit reads as the value it stores;
// the edit's own text when the calculator did not use it.
std::string LinkText(const Session& session, calc::Field edit);

// The link's text of the pressure. In the selected unit when the edit shows
// a text that reads as the stored pressure there (one typed in that unit);
// otherwise the pressure was written by the program (after a unit click, or
// computed), and the text is the shortest in another of the window's units,
// followed by that unit's name ("350kPa"): typed in that unit and then shown
// in the selected one, the edit reads as on the page that made the link.
// The edit's own text when the calculator did not use it.
std::string LinkPressure(const Session& session, std::string_view separator);

}  // namespace web
