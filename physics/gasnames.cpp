#include "gasnames.h"

#include <array>
#include <atomic>

namespace gasnames {

namespace {

// The names compiled into the program. Every text is localisable (a
// translation may replace it) but "--" and the units "ADC" and "mADC", which
// are the same in every language. The last two unit slots are empty.
constexpr std::array<std::string_view, 9> kGasNames{
    "--",          "Unbekannte", "Azot",       "Argon",        "Helium",
    "Wasserstoff", "Luft",       "Sauerstoff", "Argon-Metane",
};
constexpr std::array<std::string_view, 8> kSignalUnitNames{"V",   "mV",   "nA", "pA",
                                                           "ADC", "mADC", "",   ""};
// The letter after "Molarit" is the Cyrillic д (U+0434), as the name has
// always been shown.
constexpr std::array<std::string_view, 5> kQuantityNames{"Volumen", "Masse", "Mole", "Titre",
                                                         "Molarit\xD0\xB4t"};

std::atomic<bool> loaded{false};

template <std::size_t N>
std::span<const std::string_view> Served(const std::array<std::string_view, N>& table) noexcept {
  if (!loaded.load(std::memory_order_relaxed)) return {};
  return table;
}

}  // namespace

void LoadNameTables() noexcept {
  loaded.store(true, std::memory_order_relaxed);
}

void FreeNameTables() noexcept {
  loaded.store(false, std::memory_order_relaxed);
}

std::span<const std::string_view> GasNames() noexcept {
  return Served(kGasNames);
}
std::span<const std::string_view> SignalUnitNames() noexcept {
  return Served(kSignalUnitNames);
}
std::span<const std::string_view> QuantityNames() noexcept {
  return Served(kQuantityNames);
}

std::string_view GasName(GasCode code) noexcept {
  const std::span<const std::string_view> names = GasNames();
  // Widened first so that the slot of the largest code cannot overflow.
  const long long slot = static_cast<long long>(code) + 1;
  if (slot < 0 || slot >= static_cast<long long>(names.size())) return {};
  return names[static_cast<std::size_t>(slot)];
}

}  // namespace gasnames
