#include "gasnames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

TEST(NameTables, HoldTheirTextsWhileLoaded) {
  gasnames::NameTables tables;
  EXPECT_EQ(gasnames::GasNames(), (Names{"--", "Unbekannte", "Azot", "Argon", "Helium",
                                         "Wasserstoff", "Luft", "Sauerstoff", "Argon-Metane"}));
  EXPECT_EQ(gasnames::SignalUnitNames(), (Names{"V", "mV", "nA", "pA", "ADC", "mADC", "", ""}));
  // "д" is the Cyrillic letter, two bytes in UTF-8.
  EXPECT_EQ(gasnames::QuantityNames(),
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
