#include "gasnames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Names = std::vector<std::string>;

Names Of(std::span<const std::string_view> table) {
  return Names(table.begin(), table.end());
}

TEST(NameTables, HoldTheirTextsWhileLoaded) {
  gasnames::NameTables tables;
  EXPECT_EQ(Of(gasnames::GasNames()), (Names{"--", "Unbekannte", "Azot", "Argon", "Helium",
                                             "Wasserstoff", "Luft", "Sauerstoff", "Argon-Metane"}));
  EXPECT_EQ(Of(gasnames::SignalUnitNames()), (Names{"V", "mV", "nA", "pA", "ADC", "mADC", "", ""}));
  // "д" is the Cyrillic letter, two bytes in UTF-8.
  EXPECT_EQ(Of(gasnames::QuantityNames()),
            (Names{"Volumen", "Masse", "Mole", "Titre", "Molarit\xD0\xB4t"}));
}

TEST(NameTables, AreEmptyOnceReleasedAndLoadAgain) {
  { gasnames::NameTables tables; }
  EXPECT_TRUE(gasnames::GasNames().empty());
  EXPECT_TRUE(gasnames::SignalUnitNames().empty());
  EXPECT_TRUE(gasnames::QuantityNames().empty());
  EXPECT_EQ(gasnames::GasName(gasnames::kHelium), "");

  gasnames::NameTables again;
  EXPECT_EQ(gasnames::GasName(gasnames::kHelium), "Helium");
}

// A name taken while the tables were loaded is constant data of the program:
// releasing the tables must not leave the view dangling (the sanitizer build
// would see a read of freed memory).
TEST(NameTables, ANameOutlivesTheRelease) {
  std::string_view helium;
  std::span<const std::string_view> gases;
  {
    gasnames::NameTables tables;
    helium = gasnames::GasName(gasnames::kHelium);
    gases = gasnames::GasNames();
  }
  EXPECT_EQ(helium, "Helium");
  EXPECT_EQ(gases[1], "Unbekannte");
}

TEST(GasName, IsTheSlotAfterTheCode) {
  gasnames::NameTables tables;
  const struct {
    gasnames::GasCode code;
    const char* name;
  } cases[] = {
      {gasnames::kNone, "--"},
      {gasnames::kUnknown, "Unbekannte"},
      {gasnames::kNitrogen, "Azot"},
      {gasnames::kArgon, "Argon"},
      {gasnames::kHelium, "Helium"},
      {gasnames::kHydrogen, "Wasserstoff"},
      {gasnames::kAir, "Luft"},
      {gasnames::kOxygen, "Sauerstoff"},
      {gasnames::kArgonMethane, "Argon-Metane"},
      // Codes without a slot have no name.
      {8, ""},
      {-2, ""},
      {std::numeric_limits<std::int32_t>::max(), ""},
      {std::numeric_limits<std::int32_t>::min(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(gasnames::GasName(c.code), c.name) << "code " << c.code;
}

}  // namespace
