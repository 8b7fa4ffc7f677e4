#pragma once

// The words of tessaron-calc's options (--keep flow, --viscosity reference,
// --to-optimum speed, --format csv, ...), each table once; the output names its values with the
// same words.

#include <string_view>

#include "gasnames.h"
#include "method.h"
#include "methodefficiency.h"
#include "solver.h"

namespace tcalc {

enum class OutputFormat { kTable, kCsv, kJson };

struct KeepRow {
  std::string_view name;
  method::Quantity quantity;
};
inline constexpr KeepRow kKeepRows[] = {
    {"pressure", method::Quantity::kPressure},
    {"flow", method::Quantity::kFlow},
    {"velocity", method::Quantity::kVelocity},
};

struct ViscosityRow {
  std::string_view name;
  calc::ViscosityModel model;
};
inline constexpr ViscosityRow kViscosityRows[] = {
    {"compatible", calc::ViscosityModel::kCompatible},
    {"reference", calc::ViscosityModel::kReference},
};

struct SolveRow {
  std::string_view name;
  calc::ColumnSize unknown;
};
inline constexpr SolveRow kSolveRows[] = {{"length", calc::ColumnSize::kLength},
                                          {"diameter", calc::ColumnSize::kDiameter}};

struct GoalRow {
  std::string_view name;
  method::Goal goal;
};
inline constexpr GoalRow kGoalRows[] = {
    {"efficiency", method::Goal::kEfficiency},
    {"speed", method::Goal::kSpeed},
};

struct FormatRow {
  std::string_view name;
  OutputFormat format;
};
inline constexpr FormatRow kFormatRows[] = {
    {"table", OutputFormat::kTable},
    {"csv", OutputFormat::kCsv},
    {"json", OutputFormat::kJson},
};
inline constexpr FormatRow kTranslateFormatRows[] = {
    {"table", OutputFormat::kTable},
    {"json", OutputFormat::kJson},
};

// The name of a viscosity model as --viscosity spells it ("compatible").
std::string_view ViscosityModelName(calc::ViscosityModel model);

// The English name of a gas as the command line spells it ("helium").
std::string_view GasOptionName(gasnames::GasCode gas);

// The name of a quantity as --keep spells it ("pressure").
std::string_view QuantityName(method::Quantity quantity);

}  // namespace tcalc
