#include "units.h"

#include <gtest/gtest.h>

#include <string>

namespace calc {
namespace {

// One table: the window's three buttons with the form's factors, every unit
// with its definition.
TEST(PressureUnits, KeepTheWindowsFactorsBesideEachDefinition) {
  struct Case {
    const char* name;
    std::optional<PressureUnit> button;
    long double exact;
    long double reading;
    long double shown;
  };
  const Case cases[] = {
      {"kPa", PressureUnit::kKPa, 1000, 1000, 0.001L},
      {"psi", PressureUnit::kPsi, 6894.757293168361336722673L, 6894.7625831L, 1.45E-4L},
      {"bar", PressureUnit::kBar, 100000, 100000, 1E-5L},
      {"Pa", std::nullopt, 1, 1, 1},
      {"mbar", std::nullopt, 100, 100, 0.01L},
      {"hPa", std::nullopt, 100, 100, 0.01L},
      {"atm", std::nullopt, 101325, 101325, 1 / 101325.0L},
      {"MPa", std::nullopt, 1E6L, 1E6L, 1E-6L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PressureUnitRow* row = PressureUnitNamed(c.name);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->button, c.button);
    EXPECT_EQ(row->exact.factor, c.exact);
    EXPECT_EQ(row->reading.factor, c.reading);
    EXPECT_EQ(row->shown, c.shown);
    if (c.button) {
      EXPECT_EQ(PressureUnitOf(*c.button), row);
    }
  }
  EXPECT_EQ(PressureUnitNamed("KPA"), PressureUnitOf(PressureUnit::kKPa));
  // The psi by its definition: a pound-force, 0.45359237 kg at 9.80665
  // m/s^2, per square inch of 0.0254 m.
  EXPECT_NEAR(PressureUnitNamed("psi")->exact.factor, 0.45359237L * 9.80665L / (0.0254L * 0.0254L),
              1e-15L);
  EXPECT_EQ(Store(1, PressureUnitNamed("atm")->exact), 101325.0);
  EXPECT_EQ(PressureUnitNamed("torr"), nullptr);
  // No button selected: no unit.
  EXPECT_EQ(PressureUnitOf(static_cast<PressureUnit>(3)), nullptr);
  EXPECT_EQ(PressureUnitOf(static_cast<PressureUnit>(-1)), nullptr);
  EXPECT_FALSE(PressureInUnit(100000, static_cast<PressureUnit>(3)));
}

}  // namespace
}  // namespace calc
