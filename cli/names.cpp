#include "names.h"

#include "gases.h"

namespace tcalc {

std::string_view ViscosityModelName(calc::ViscosityModel model) {
  for (const ViscosityRow& row : kViscosityRows)
    if (row.model == model) return row.name;
  return {};
}

std::string_view GasOptionName(gasnames::GasCode gas) {
  const gases::Gas* row = gases::ByCode(gas);
  return row != nullptr ? row->option : "";
}

std::string_view QuantityName(method::Quantity quantity) {
  for (const KeepRow& row : kKeepRows)
    if (row.quantity == quantity) return row.name;
  return "hold-up time";
}

}  // namespace tcalc
