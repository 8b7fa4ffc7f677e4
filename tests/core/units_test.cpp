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
      {"psi", PressureUnit::kPsi, 6894.757293168L, 6894.7625831L, 1.45E-4L},
      {"bar", PressureUnit::kBar, 100000, 100000, 1E-5L},
      {"Pa", std::nullopt, 1, 1, 1},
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
  EXPECT_EQ(PressureUnitNamed("torr"), nullptr);
  // No button selected: no unit.
  EXPECT_EQ(PressureUnitOf(static_cast<PressureUnit>(3)), nullptr);
  EXPECT_EQ(PressureUnitOf(static_cast<PressureUnit>(-1)), nullptr);
  EXPECT_FALSE(PressureInUnit(100000, static_cast<PressureUnit>(3)));
}

}  // namespace
}  // namespace calc
