#pragma once

// Carrier-gas codes and the program's name tables.
//
// The names live in a table of strings compiled into the program; the
// localisable ones are marked so a translation can replace them. The tables
// are built once at start-up (LoadNameTables, or a NameTables object that
// lives as long as the program) and released at the end.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gasnames {

// A carrier gas; any integer is a valid code, the known ones are below.
using GasCode = std::int32_t;

inline constexpr GasCode kNone = -1;
inline constexpr GasCode kUnknown = 0;
inline constexpr GasCode kNitrogen = 1;
inline constexpr GasCode kArgon = 2;
inline constexpr GasCode kHelium = 3;
inline constexpr GasCode kHydrogen = 4;
inline constexpr GasCode kAir = 5;
inline constexpr GasCode kOxygen = 6;
inline constexpr GasCode kArgonMethane = 7;

// Slot of a code in GasNames.
constexpr int GasSlot(GasCode code) {
  return code + 1;
}

void LoadNameTables();
void FreeNameTables();

// Loads the tables for the lifetime of the object.
class NameTables {
 public:
  NameTables() { LoadNameTables(); }
  ~NameTables() { FreeNameTables(); }
  NameTables(const NameTables&) = delete;
  NameTables& operator=(const NameTables&) = delete;
};

// The tables; empty while not loaded.
const std::vector<std::string>& GasNames();         // 9 slots, slot = code + 1
const std::vector<std::string>& SignalUnitNames();  // 8 slots
const std::vector<std::string>& QuantityNames();    // 5 slots

// The display name of a code, or "" for a code without a slot or while the
// tables are not loaded.
std::string_view GasName(GasCode code);

}  // namespace gasnames
