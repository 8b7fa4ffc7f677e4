#include "gasnames.h"

#include <array>

namespace gasnames {

namespace {

enum class Table { kGas, kSignalUnit, kQuantity };

// One text of the name tables. A localisable text is one a translation may
// replace; the others ("--", the ADC units) are the same in every language.
struct NameString {
  Table table;
  int slot;
  std::string_view text;
  bool localisable;
};

// The strings compiled into the program. Slots missing here stay empty.
constexpr std::array kNameStrings{
    NameString{Table::kGas, 0, "--", false},
    NameString{Table::kGas, 1, "Unbekannte", true},
    NameString{Table::kGas, 2, "Azot", true},
    NameString{Table::kGas, 3, "Argon", true},
    NameString{Table::kGas, 4, "Helium", true},
    NameString{Table::kGas, 5, "Wasserstoff", true},
    NameString{Table::kGas, 6, "Luft", true},
    NameString{Table::kGas, 7, "Sauerstoff", true},
    NameString{Table::kGas, 8, "Argon-Metane", true},
    NameString{Table::kSignalUnit, 0, "V", true},
    NameString{Table::kSignalUnit, 1, "mV", true},
    NameString{Table::kSignalUnit, 2, "nA", true},
    NameString{Table::kSignalUnit, 3, "pA", true},
    NameString{Table::kSignalUnit, 4, "ADC", false},
    NameString{Table::kSignalUnit, 5, "mADC", false},
    NameString{Table::kQuantity, 0, "Volumen", true},
    NameString{Table::kQuantity, 1, "Masse", true},
    NameString{Table::kQuantity, 2, "Mole", true},
    NameString{Table::kQuantity, 3, "Titre", true},
    // The letter after "Molarit" is the Cyrillic д (U+0434), as the name has
    // always been shown.
    NameString{Table::kQuantity, 4, "Molarit\xD0\xB4t", true},
};

constexpr std::size_t kGasSlots = 9;
constexpr std::size_t kSignalUnitSlots = 8;
constexpr std::size_t kQuantitySlots = 5;

struct Tables {
  std::vector<std::string> gas;
  std::vector<std::string> signalUnit;
  std::vector<std::string> quantity;
};

Tables& Loaded() {
  static Tables tables;
  return tables;
}

std::vector<std::string> Build(Table table, std::size_t slots) {
  std::vector<std::string> names(slots);
  for (const NameString& s : kNameStrings) {
    if (s.table == table) names.at(static_cast<std::size_t>(s.slot)) = s.text;
  }
  return names;
}

}  // namespace

void LoadNameTables() {
  Tables& t = Loaded();
  t.gas = Build(Table::kGas, kGasSlots);
  t.signalUnit = Build(Table::kSignalUnit, kSignalUnitSlots);
  t.quantity = Build(Table::kQuantity, kQuantitySlots);
}

void FreeNameTables() {
  // Swapping with empty vectors gives the memory back, not just the sizes.
  Tables& t = Loaded();
  std::vector<std::string>().swap(t.gas);
  std::vector<std::string>().swap(t.signalUnit);
  std::vector<std::string>().swap(t.quantity);
}

const std::vector<std::string>& GasNames() {
  return Loaded().gas;
}
const std::vector<std::string>& SignalUnitNames() {
  return Loaded().signalUnit;
}
const std::vector<std::string>& QuantityNames() {
  return Loaded().quantity;
}

std::string_view GasName(GasCode code) {
  const std::vector<std::string>& names = GasNames();
  // Widened first so that the slot of the largest code cannot overflow.
  const long long slot = static_cast<long long>(code) + 1;
  if (slot < 0 || slot >= static_cast<long long>(names.size())) return {};
  return names[static_cast<std::size_t>(slot)];
}

}  // namespace gasnames
