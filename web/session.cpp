#include "session.h"

#include <cmath>
#include <limits>
#include <utility>
#include <variant>

#include "methodtable.h"
#include "numtext.h"
#include "solver.h"
#include "units.h"

namespace web {

using calc::Field;

namespace {

calc::SetQuantity SetQuantityOf(Field field) {
  switch (field) {
    case Field::kFlow:
      return calc::SetQuantity::kFlow;
    case Field::kVel:
      return calc::SetQuantity::kVelocity;
    default:
      return calc::SetQuantity::kPressure;
  }
}

}  // namespace

Session::Session(const calc::Conditions& conditions, std::string separator,
                 calc::ViscosityModel viscosity)
    : separator_(std::move(separator)),
      conditions_(conditions),
      viscosity_(viscosity),
      window_([this] { return std::optional<std::string>(separator_); }, conditions, viscosity) {
  calc_.SetAccepts(Accepts);
}

calc::Unused Session::Accepts(Field field, double stored) {
  // What the method model refuses beyond the engine: sizes no column has,
  // and velocities and splits below zero. A flow below zero is a backward
  // flow, which the calculator computes and notes.
  const auto column = [](calc::ColumnSize size, long double typed) {
    return method::IsColumnSize(size, typed) ? calc::Unused::kUsed : calc::Unused::kNoColumn;
  };
  switch (field) {
    case Field::kLen:
      return column(calc::ColumnSize::kLength, stored);
    case Field::kDmr:
      return column(calc::ColumnSize::kDiameter,
                    static_cast<long double>(stored) / calc::kMillimetres.factor);
    case Field::kVel:
    case Field::kSplt:
    case Field::kRate:
      return stored < 0 ? calc::Unused::kNotPossible : calc::Unused::kUsed;
    default:
      return calc::Unused::kUsed;
  }
}

template <class Change>
void Session::ChangeColumn(Field edit, Change change) {
  // A flow or velocity that gave no pressure (the column was not whole) is
  // still what the user set: the pressure cannot be kept. It holds while
  // the field that mends the column is typed, key after key.
  const calc::State& s = calc_.state();
  const Field before = basis_;
  const double set = before == Field::kFlow  ? s.FFlow
                     : before == Field::kVel ? s.FVel
                                             : std::nan("");
  const bool keepSet = !std::isnan(set) && (std::isnan(s.FPres) || (mending_ && *mending_ == edit));
  mending_.reset();
  if (!holdUp_) basis_ = Field::kPres;
  change();
  if (holdUp_) {
    Rest();
  } else if (keepSet) {
    basis_ = before;
    mending_ = edit;
    calc_.Rest(SetQuantityOf(before), set);
  }
}

void Session::Type(Field edit, const std::string& text) {
  if (edit != Field::kLen && edit != Field::kDmr && edit != Field::kTemp) mending_.reset();
  if (edit == Field::kSplt || edit == Field::kRate) {
    splitBasis_ = edit;
  } else if (splitBasis_ == Field::kSplt && edit != Field::kTime) {
    splitBasis_ = Field::kRate;
  }
  switch (edit) {
    case Field::kPres:
    case Field::kFlow:
    case Field::kVel:
      basis_ = edit;
      holdUp_.reset();
      break;
    case Field::kLen:
    case Field::kDmr:
    case Field::kTemp:
      return ChangeColumn(edit, [&] { view_.UserType(edit, text); });
    default:
      break;
  }
  view_.UserType(edit, text);
}

void Session::PickGas(int index) {
  if (splitBasis_ == Field::kSplt) splitBasis_ = Field::kRate;
  ChangeColumn(Field::kGas, [&] { view_.UserPickGas(index); });
}

void Session::Rest() {
  mending_.reset();
  const calc::State& s = calc_.state();
  if (holdUp_) {
    const std::optional<double> minutes = calc::Store(*holdUp_, calc::kAsTyped);
    calc_.Rest(calc::SetQuantity::kVelocity,
               calc::VelocityForHoldUpTime(s.FLen, minutes.value_or(std::nan(""))));
    return;
  }
  calc_.Rest(SetQuantityOf(basis_), s.*calc::MemberOf(basis_));
}

void Session::SetFilm(const std::string& text) {
  const std::optional<long double> film =
      text.empty() ? std::optional<long double>(0) : numtext::Parse(text, separator_);
  const std::optional<double> stored =
      film && *film >= 0 ? calc::Store(*film, calc::kMicrometres) : std::nullopt;
  film_ = stored ? *film : std::numeric_limits<long double>::quiet_NaN();
  const double now = stored.value_or(std::nan(""));
  const double was = calc_.Film();
  if (now == was || (std::isnan(now) && std::isnan(was))) return;
  calc_.SetFilm(now);
  Rest();
}

void Session::SetHoldUp(const std::string& text) {
  const std::optional<long double> minutes = numtext::Parse(text, separator_);
  if (minutes && *minutes > 0 && calc::Store(*minutes, calc::kAsTyped)) {
    if (holdUp_ == minutes) return;
    holdUp_ = minutes;
    basis_ = Field::kTime;
    Rest();
  } else if (holdUp_) {
    holdUp_.reset();
    basis_ = Field::kVel;
  }
}

void Session::RestOn(Field field) {
  if (field != Field::kPres && field != Field::kFlow && field != Field::kVel) return;
  mending_.reset();
  holdUp_.reset();
  basis_ = field;
}

void Session::ClickUnit(int index) {
  view_.UserClickUnit(index);
}

calc::Problem Session::ProblemNow() const {
  return calc_.ProblemOf(SetQuantityOf(basis_));
}

std::string Session::Viscosity() const {
  const double eta = calc::Solve(ProblemNow()).viscosity;
  if (std::isnan(eta)) return {};
  return numtext::FormatFixed(static_cast<long double>(eta) * 1E6L, 6, 3, separator_);
}

std::vector<answer::Note> Session::FarOff() const {
  const calc::State& s = calc_.state();
  method::Row row;
  row.temperature = calc::InUnit(s.FTemp, calc::kCelsius);
  row.values = calc::Solve(ProblemNow());
  return answer::FarOffNotes(s.FGas, {row});
}

method::Method Session::MethodOf(const method::Sweep& program, Field kept) const {
  const calc::State& s = calc_.state();
  // The stored values as typed values whose store gives them back: SI as
  // it is, the diameter in mm (x 1000 is exact in extended precision).
  const calc::Scale asStored = calc::kAsTyped;
  const auto pressure = [&](long double pa) { return method::Pressure{pa, asStored}; };
  method::Method m;
  m.column = {s.FLen, static_cast<long double>(s.FDmr) * 1000.0L, film_, s.FGas};
  m.conditions.outlet = method::Outlet::kGiven;
  m.conditions.outletPressure = pressure(conditions_.outletPressure);
  m.conditions.ambient = pressure(conditions_.ambientPressure);
  m.conditions.reference = pressure(conditions_.referencePressure);
  m.conditions.referenceTemperature = conditions_.referenceTemperature - calc::kCelsius.offset;
  m.viscosity = viscosity_;
  switch (basis_) {
    case Field::kFlow:
      m.set = {method::Quantity::kFlow, s.FFlow, calc::kAsTyped};
      break;
    case Field::kVel:
      m.set = {method::Quantity::kVelocity, s.FVel, calc::kAsTyped};
      break;
    case Field::kTime:
      m.set = {method::Quantity::kHoldUpTime, *holdUp_, calc::kAsTyped};
      break;
    default:
      m.set = {method::Quantity::kPressure, s.FPres, asStored};
      break;
  }
  m.program = program;
  m.keep = kept == Field::kFlow  ? method::Quantity::kFlow
           : kept == Field::kVel ? method::Quantity::kVelocity
                                 : method::Quantity::kPressure;
  return m;
}

OvenTable Session::Oven(const std::string& from, const std::string& to, const std::string& step,
                        Field kept, std::size_t maxRows) const {
  OvenTable table;
  const std::string* const texts[] = {&from, &to, &step};
  long double values[3] = {};
  for (int i = 0; i < 3; ++i) {
    const std::optional<long double> v = numtext::Parse(*texts[i], separator_);
    if (!v) table.marks.push_back({i, method::Reason::kNotANumber});
    values[i] = v.value_or(0);
  }
  if (!table.marks.empty()) return table;

  method::Method m = MethodOf({values[0], values[1], values[2]}, kept);
  bool refused = false;
  for (const method::Problem& p : method::Check(m)) {
    refused = true;
    if (p.input == method::Input::kSweepFrom) table.marks.push_back({0, p.reason});
    if (p.input == method::Input::kSweepTo) table.marks.push_back({1, p.reason});
    if (p.input == method::Input::kSweepStep) table.marks.push_back({2, p.reason});
  }
  if (refused) return table;

  // A long sweep is shown from its start; its whole length is told.
  const method::Sweep whole = std::get<method::Sweep>(m.program);
  table.total = method::Count(whole);
  if (table.total > maxRows && maxRows > 0) {
    method::Sweep shown = whole;
    shown.to = whole.from + static_cast<long double>(maxRows - 1) * whole.step;
    m.program = shown;
  }
  const std::vector<method::Row> rows = method::Rows(m);
  const calc::PressureUnit unit =
      calc::PressureUnitOf(calc_.state().FUnit) ? calc_.state().FUnit : calc::PressureUnit::kKPa;
  const std::vector<method::TableColumn> columns =
      method::Table(m, rows, {unit, false}, separator_);
  // tessaron-calc's columns: temperature, inlet pressure gauge and absolute,
  // column flow, velocity, hold-up time.
  for (std::size_t r = 0; r < rows.size(); ++r)
    table.rows.push_back({columns[0].cells[r], columns[1].cells[r], columns[3].cells[r],
                          columns[4].cells[r], columns[5].cells[r]});
  return table;
}

}  // namespace web
