#pragma once

// Carrier-gas codes and the program's name tables.
//
// The names are constant data compiled into the program; the localisable ones
// are marked so a translation can replace them. The tables are "loaded" at
// start-up (LoadNameTables, or a NameTables object that lives as long as the
// program) and "released" at the end: both only switch what the accessors
// serve, the names themselves never go away, so a view of one stays valid.
//
// Threads: the names may be read from any thread. Loading and releasing is a
// single atomic switch that belongs to the start-up and the end of the program
// (the GUI thread); a reader on another thread at that moment sees the tables
// either loaded or not.

#include <cstdint>
#include <span>
#include <string_view>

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

void LoadNameTables() noexcept;
void FreeNameTables() noexcept;

// Loads the tables for the lifetime of the object.
class NameTables {
 public:
  NameTables() noexcept { LoadNameTables(); }
  ~NameTables() { FreeNameTables(); }
  NameTables(const NameTables&) = delete;
  NameTables& operator=(const NameTables&) = delete;
};

// The tables; empty while not loaded.
std::span<const std::string_view> GasNames() noexcept;         // 9 slots, slot = code + 1
std::span<const std::string_view> SignalUnitNames() noexcept;  // 8 slots
std::span<const std::string_view> QuantityNames() noexcept;    // 5 slots

// The display name of a code, or "" for a code without a slot or while the
// tables are not loaded.
std::string_view GasName(GasCode code) noexcept;

}  // namespace gasnames
