// What the page's JavaScript calls, bound with embind: this list is the one
// place that names them. Texts go in and out as JavaScript strings (UTF-8
// here); field numbers are those of calc::kControls, which the page reads
// from controls() instead of spelling them itself.
//
//   controls()              [{field, name, kind, readOnly}], in tab order;
//                           kind "edit", "gasList" or "unitGroup"
//   pressureUnits()         ["kPa", "psi", "bar"]: the unit buttons' names
//   parse(text, sep)        a number of the page's own fields; NaN for none
//   linkNumber(text, sep)   the link's text of one (web::LinkNumber)
//   trimPasted(text)        pasted text without the blanks around it, as the
//                           window pastes (calc::TrimPasted)
//   tableRows()             the rows of a long sweep that the temperature
//                           table shows (method::kPageTableRows)
//   ticks(low, high, sep, most)
//                           [{value, text}]: a plot axis's round values
//                           between low and high (ticks::Round)
//   new Calculator(outlet, outletKPa, ambientKPa, sep, reference)
//                           the window's calculator at the page's conditions:
//                           outlet "atm", "vac" or "given", the pressures'
//                           texts, the viscosity model (true: the reference
//                           correlations); delete() it when done. Its
//                           methods are listed in EMSCRIPTEN_BINDINGS below.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "answer.h"
#include "controls.h"
#include "gases.h"
#include "inputs.h"
#include "method.h"
#include "methodtable.h"
#include "numtext.h"
#include "pastetext.h"
#include "session.h"
#include "solver.h"
#include "ticks.h"
#include "words.h"

namespace {

using calc::Field;
using emscripten::val;

// A field number from JavaScript; the view ignores a number no control
// carries.
Field FieldOf(int field) {
  return static_cast<Field>(field);
}

web::OutletKind OutletOf(const std::string& outlet) {
  if (outlet == "vac") return web::OutletKind::kVacuum;
  if (outlet == "given") return web::OutletKind::kGiven;
  return web::OutletKind::kAtmosphere;
}

val Controls() {
  val controls = val::array();
  for (const calc::Control& c : calc::kControls) {
    val control = val::object();
    control.set("field", static_cast<int>(c.field));
    control.set("name", std::string(c.name));
    control.set("kind", c.kind == calc::ControlKind::kEdit        ? "edit"
                        : c.kind == calc::ControlKind::kGasList   ? "gasList"
                        : c.kind == calc::ControlKind::kUnitGroup ? "unitGroup"
                                                                  : "other");
    control.set("readOnly", c.readOnly);
    controls.call<void>("push", control);
  }
  return controls;
}

val Ticks(double low, double high, const std::string& separator, int most) {
  val out = val::array();
  for (const ticks::Tick& t : ticks::Round(low, high, separator, most)) {
    val tick = val::object();
    tick.set("value", t.value);
    tick.set("text", t.text);
    out.call<void>("push", tick);
  }
  return out;
}

val PressureUnitNames() {
  val names = val::array();
  for (const calc::PressureUnitRow& unit : calc::PressureUnits())
    if (unit.button) names.call<void>("push", std::string(unit.name));
  return names;
}

double Parse(const std::string& text, const std::string& separator) {
  return web::ReadNumber(text, separator).value_or(std::nan(""));
}

std::string LinkNumber(const std::string& text, const std::string& separator) {
  return web::LinkNumber(text, separator);
}

std::string TrimPasted(const std::string& text) {
  return calc::TrimPasted(text);
}

// The page's calculator: the window's presenter on strings (web::Session) at
// the conditions of the page's fields. Conditions whose texts are not used
// make a calculator all the same, with those pressures unknown: the fields
// still take input and the marks say what is wrong.
// The key of a reason why a field of the page's own is not used, as the
// page's text tables name it.
const char* ReasonKey(method::Reason reason) {
  switch (reason) {
    case method::Reason::kNotANumber:
      return "notANumber";
    case method::Reason::kOutOfRange:
      return "outOfRange";
    case method::Reason::kAtOrBelowAbsoluteZero:
      return "absoluteZero";
    case method::Reason::kStepZero:
      return "stepZero";
    case method::Reason::kStepLeadsAway:
      return "stepLeadsAway";
    case method::Reason::kTooManyRows:
      return "tooManyRows";
    default:
      return "other";
  }
}

class Calculator {
 public:
  Calculator(const std::string& outlet, const std::string& outletKPa, const std::string& ambientKPa,
             const std::string& separator, bool reference)
      : separator_(separator),
        conditions_(web::ReadConditions(OutletOf(outlet), outletKPa, ambientKPa, separator)),
        model_(reference ? calc::ViscosityModel::kReference : calc::ViscosityModel::kCompatible),
        session_(conditions_.conditions, separator, model_) {}

  // Why the outlet's and the ambient pressure's texts are not used
  // (web::ConditionMark; 0 when they are).
  int OutletMark() const { return static_cast<int>(conditions_.outlet); }
  int AmbientMark() const { return static_cast<int>(conditions_.ambient); }

  // What the user does: types an edit's whole text, picks a gas, clicks a
  // unit button.
  void Type(int field, const std::string& text) { session_.Type(FieldOf(field), text); }
  void PickGas(int index) { session_.PickGas(index); }
  void ClickUnit(int index) { session_.ClickUnit(index); }
  // The method tools' film (um) and hold-up time set point (min), as their
  // fields' texts, and the choice of the set point among the calculator's
  // fields (web::Session).
  void SetFilm(const std::string& text) { session_.SetFilm(text); }
  void SetHoldUp(const std::string& text) { session_.SetHoldUp(text); }
  void RestOn(int field) { session_.RestOn(FieldOf(field)); }

  // What the window shows: an edit's text, why it is not used
  // (calc::Unused, 0 when it is, or kBeyondRange), the gas list, its
  // selection, the unit.
  std::string Text(int field) const { return session_.view().EditText(FieldOf(field)); }
  // A number beyond the range of double, which the window calls no number,
  // is out of range (kBeyondRange), as on the command line.
  // A length or diameter beyond the columns there are (a number above zero
  // that describes no column) is kNoSuchColumn, a flow, velocity or split
  // below zero kBelowZero.
  int Mark(int field) const {
    const calc::Unused reason = session_.view().MarkOf(FieldOf(field));
    if (reason == calc::Unused::kNotANumber && web::BeyondRange(Text(field), separator_))
      return kBeyondRange;
    if (reason == calc::Unused::kNoColumn && FieldOf(field) != Field::kTemp &&
        numtext::Parse(Text(field), separator_).value_or(0) > 0)
      return kNoSuchColumn;
    if (reason == calc::Unused::kNotPossible && FieldOf(field) != Field::kPres) return kBelowZero;
    return static_cast<int>(reason);
  }
  static constexpr int kBeyondRange = 4;
  static constexpr int kNoSuchColumn = 5;
  static constexpr int kBelowZero = 6;
  // [{code, name, option}]: the gas code, the window's name and the command
  // line's ("helium"; empty for a gas without a row in the gas table).
  val Gases() const {
    val gases = val::array();
    for (const auto& [name, data] : session_.view().GasEntries()) {
      const int code = calc::ItemDataToGas(data).value_or(gasnames::kNone);
      const gases::Gas* gas = gases::ByCode(code);
      val entry = val::object();
      entry.set("code", code);
      entry.set("name", name);
      entry.set("option", gas ? std::string(gas->option) : std::string());
      gases.call<void>("push", entry);
    }
    return gases;
  }
  int GasIndex() const { return session_.view().GasIndex(); }
  int Unit() const { return session_.view().SelectedUnit(); }

  // The inputs the other values rest on (web::Session::Basis, SplitBasis).
  int Basis() const { return static_cast<int>(session_.Basis()); }
  int SplitBasis() const { return static_cast<int>(session_.SplitBasis()); }

  // The gas's viscosity at the column temperature, uPa*s, as text.
  std::string Viscosity() const { return session_.Viscosity(); }

  // Whether the column temperature lies outside the range of the viscosity
  // model (method::OutsideViscosityRange): null, or {low, high}: the texts of
  // the range's ends in degrees C, where the reference model is stated valid
  // or the compatible one stays within 1 % of the reference.
  val ViscosityRange() const {
    const calc::TCalculator& c = session_.calculator();
    if (c.IsUnused(Field::kTemp)) return val::null();
    const auto outside = method::OutsideViscosityRange(
        c.state().FGas, model_, {calc::InUnit(c.state().FTemp, calc::kCelsius)});
    if (!outside) return val::null();
    val range = val::object();
    range.set("low", method::Text(method::Shown::kOvenTemperature, outside->validLow, separator_));
    range.set("high",
              method::Text(method::Shown::kOvenTemperature, outside->validHigh, separator_));
    return range;
  }

  // {low, high}: the texts of the sizes columns come in, for the length's
  // and the diameter's marks (method::kColumnLengths, kColumnDiameters).
  val ColumnRange(int field) const {
    const method::SizeRange range =
        FieldOf(field) == Field::kLen ? method::kColumnLengths : method::kColumnDiameters;
    val texts = val::object();
    texts.set("low", numtext::FormatGeneral(range.low, separator_));
    texts.set("high", numtext::FormatGeneral(range.high, separator_));
    return texts;
  }

  // The outlet pressure in use, for the outlet field while it is not typed
  // in (web::OutletText).
  std::string OutletText() const { return web::OutletText(conditions_, separator_); }

  // What the inlet pressure says beside the results (calc::InletNote):
  // 0 nothing, 1 a backward flow, 2 an inlet below ambient over a lower
  // outlet.
  int InletNote() const {
    return static_cast<int>(
        calc::NoteOfInlet(session_.calculator().state().FPres, conditions_.conditions));
  }

  // The notes on values far off what an instrument does, worded by the core
  // in `language` ("en" or "de"): ["warning: ...", ...].
  val FarOff(const std::string& language) const {
    const words::Language lang =
        language == "de" ? words::Language::kGerman : words::Language::kEnglish;
    val texts = val::array();
    for (const answer::Note& note : session_.FarOff())
      texts.call<void>("push", words::Lead(answer::WeightOf(note), lang) + ": " +
                                   words::NoteText(note, lang, separator_, words::Face::kPage));
    return texts;
  }

  // {kelvin, kPa}: the conditions the flows are given at.
  val FlowReference() const {
    const web::FlowReference reference = web::FlowReferenceText(conditions_.conditions, separator_);
    val texts = val::object();
    texts.set("kelvin", reference.kelvin);
    texts.set("kPa", reference.kPa);
    return texts;
  }

  // The oven program's table (web::Session::Oven) from the texts of its
  // fields: {rows: [[temperature, pressure, flow, velocity, hold-up time]],
  // total: the rows of the whole program, marks: [{field: 0 from, 1 to,
  // 2 step, reason: a method::Reason}]}.
  val Oven(const std::string& from, const std::string& to, const std::string& step, int kept,
           int maxRows) const {
    const web::OvenTable table = session_.Oven(from, to, step, FieldOf(kept),
                                               static_cast<std::size_t>(std::max(maxRows, 0)));
    val rows = val::array();
    for (const web::OvenRow& r : table.rows) {
      val row = val::array();
      for (const std::string* cell : {&r.temp, &r.pres, &r.flow, &r.vel, &r.time})
        row.call<void>("push", *cell);
      rows.call<void>("push", row);
    }
    val marks = val::array();
    for (const web::OvenMark& mark : table.marks) {
      val m = val::object();
      m.set("field", mark.field);
      m.set("reason", std::string(ReasonKey(mark.reason)));
      marks.call<void>("push", m);
    }
    val result = val::object();
    result.set("rows", rows);
    result.set("total", static_cast<double>(table.total));
    result.set("marks", marks);
    return result;
  }

  // The link's text of an input edit (web::LinkPressure, web::LinkText).
  std::string LinkText(int field) const {
    return FieldOf(field) == Field::kPres ? web::LinkPressure(session_, separator_)
                                          : web::LinkText(session_, FieldOf(field));
  }

 private:
  std::string separator_;
  web::PageConditions conditions_;
  calc::ViscosityModel model_;
  web::Session session_;
};

}  // namespace

EMSCRIPTEN_BINDINGS(tessaron) {
  emscripten::function("controls", &Controls);
  emscripten::function("pressureUnits", &PressureUnitNames);
  emscripten::function("parse", &Parse);
  emscripten::function("linkNumber", &LinkNumber);
  emscripten::function("trimPasted", &TrimPasted);
  emscripten::function(
      "tableRows", +[] { return static_cast<unsigned>(method::kPageTableRows); });
  emscripten::function("ticks", &Ticks);
  emscripten::class_<Calculator>("Calculator")
      .constructor<const std::string&, const std::string&, const std::string&, const std::string&,
                   bool>()
      .function("outletMark", &Calculator::OutletMark)
      .function("ambientMark", &Calculator::AmbientMark)
      .function("type", &Calculator::Type)
      .function("pickGas", &Calculator::PickGas)
      .function("clickUnit", &Calculator::ClickUnit)
      .function("setFilm", &Calculator::SetFilm)
      .function("setHoldUp", &Calculator::SetHoldUp)
      .function("restOn", &Calculator::RestOn)
      .function("text", &Calculator::Text)
      .function("mark", &Calculator::Mark)
      .function("gases", &Calculator::Gases)
      .function("gasIndex", &Calculator::GasIndex)
      .function("unit", &Calculator::Unit)
      .function("basis", &Calculator::Basis)
      .function("splitBasis", &Calculator::SplitBasis)
      .function("viscosity", &Calculator::Viscosity)
      .function("viscosityRange", &Calculator::ViscosityRange)
      .function("outletText", &Calculator::OutletText)
      .function("columnRange", &Calculator::ColumnRange)
      .function("inletNote", &Calculator::InletNote)
      .function("farOff", &Calculator::FarOff)
      .function("flowReference", &Calculator::FlowReference)
      .function("oven", &Calculator::Oven)
      .function("linkText", &Calculator::LinkText);
}
