// The C functions that the page's JavaScript calls (exported by name, see
// CMakeLists.txt). A session is a handle that JavaScript keeps; texts go in
// and out as UTF-8, and a text handed out stays valid until the next call on
// the same session.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gases.h"
#include "numtext.h"
#include "session.h"

namespace {

struct Handle {
  Handle(const calc::Conditions& conditions, const char* separator)
      : session(conditions, separator) {}
  web::Session session;
  std::string text;
  std::vector<web::OvenRow> oven;
};

Handle* Of(void* handle) {
  return static_cast<Handle*>(handle);
}

calc::Field FieldOf(int field) {
  return static_cast<calc::Field>(field);
}

const char* Hand(Handle* h, std::string text) {
  h->text = std::move(text);
  return h->text.c_str();
}

}  // namespace

extern "C" {

// A calculator at start-up with the outlet and ambient pressure in kPa
// absolute (outlet 0: vacuum) and the decimal separator; null for pressures
// that are no conditions.
void* tw_new(double outletKPa, double ambientKPa, const char* separator) {
  const auto conditions = web::ConditionsOf({outletKPa, ambientKPa});
  if (!conditions) return nullptr;
  return new Handle(*conditions, separator);
}

void tw_delete(void* handle) {
  delete Of(handle);
}

// What the user does: types an edit's whole text, picks a gas, clicks a unit.
void tw_type(void* handle, int field, const char* text) {
  Of(handle)->session.Type(FieldOf(field), text);
}
void tw_pick_gas(void* handle, int index) {
  Of(handle)->session.PickGas(index);
}
void tw_click_unit(void* handle, int index) {
  Of(handle)->session.ClickUnit(index);
}

// What the window shows.
const char* tw_text(void* handle, int field) {
  Handle* h = Of(handle);
  return Hand(h, h->session.view().EditText(FieldOf(field)));
}
// Why an edit's text is not used (calc::Unused; 0 when it is).
int tw_mark(void* handle, int field) {
  return static_cast<int>(Of(handle)->session.view().MarkOf(FieldOf(field)));
}
int tw_gas_count(void* handle) {
  return static_cast<int>(Of(handle)->session.view().GasEntries().size());
}
const char* tw_gas_name(void* handle, int index) {
  Handle* h = Of(handle);
  return Hand(h, h->session.view().GasEntries().at(index).first);
}
// The gas code of an entry (its item data translated), for the page's names.
int tw_gas_code(void* handle, int index) {
  const int data = Of(handle)->session.view().GasEntries().at(index).second;
  return calc::ItemDataToGas(data).value_or(gasnames::kNone);
}
// The command line's name of an entry's gas ("helium"); empty for a gas
// without a row in the gas table.
const char* tw_gas_option(void* handle, int index) {
  const gases::Gas* gas = gases::ByCode(tw_gas_code(handle, index));
  return Hand(Of(handle), gas ? std::string(gas->option) : std::string());
}
int tw_gas_index(void* handle) {
  return Of(handle)->session.view().GasIndex();
}
int tw_unit(void* handle) {
  return Of(handle)->session.view().SelectedUnit();
}

// The inputs the other values rest on (web::Session::Basis, SplitBasis).
int tw_basis(void* handle) {
  return static_cast<int>(Of(handle)->session.Basis());
}
int tw_split_basis(void* handle) {
  return static_cast<int>(Of(handle)->session.SplitBasis());
}

// The oven program's table (web::Session::Oven): the number of rows, then
// each cell by row and column (temperature, pressure, flow, velocity,
// hold-up time).
int tw_oven(void* handle, double fromC, double toC, double stepC, int kept, int maxRows) {
  Handle* h = Of(handle);
  h->oven = h->session.Oven(fromC, toC, stepC, FieldOf(kept), maxRows);
  return static_cast<int>(h->oven.size());
}
const char* tw_oven_cell(void* handle, int row, int column) {
  Handle* h = Of(handle);
  const web::OvenRow& r = h->oven.at(row);
  const std::string* const cells[] = {&r.temp, &r.pres, &r.flow, &r.vel, &r.time};
  return column >= 0 && column < 5 ? cells[column]->c_str() : "";
}

// A number text of the page's own fields (conditions, oven program), read as
// the calculator reads its edits; NaN when it is none.
double tw_parse(const char* text, const char* separator) {
  const auto value = numtext::Parse(text, separator);
  return value && std::isfinite(static_cast<double>(*value)) ? static_cast<double>(*value)
                                                             : std::nan("");
}

}  // extern "C"
