#include "answer.h"

#include <cmath>

#include "gases.h"

namespace answer {

Weight WeightOf(const Note& note) {
  return std::holds_alternative<PhaseRatioChanges>(note) ? Weight::kNote : Weight::kWarning;
}

std::optional<Note> ViscosityNote(gasnames::GasCode gas, calc::ViscosityModel model,
                                  const std::vector<long double>& celsius) {
  const std::optional<method::OutsideRange> outside =
      method::OutsideViscosityRange(gas, model, celsius);
  if (!outside) return std::nullopt;
  return ViscosityOutside{gas, model, *outside};
}

std::vector<Note> OvenNotes(const method::Method& m) {
  std::vector<Note> notes;
  const auto* oven = std::get_if<method::OvenProgram>(&m.program);
  if (oven == nullptr) return notes;
  for (std::size_t i = 1; i < oven->size(); ++i) {
    const long double from = (*oven)[i - 1].temperature, to = (*oven)[i].temperature;
    if (to < from) notes.push_back(OvenCools{i, from, to});
  }
  return notes;
}

std::optional<Note> ProgramViscosityNote(const method::Method& m) {
  std::vector<long double> celsius;
  for (const method::OvenStep& step : std::get<method::OvenProgram>(m.program))
    celsius.push_back(step.temperature);
  return ViscosityNote(m.column.gas, m.viscosity, celsius);
}

std::vector<Note> TranslationNotes(const method::Method& original, const method::Change& change,
                                   const method::Translation& t) {
  std::vector<Note> notes;
  std::vector<long double> celsius;
  for (const method::OvenStep& step : t.original.oven) celsius.push_back(step.temperature);
  const auto viscosity = [&](gasnames::GasCode gas) {
    if (auto note = ViscosityNote(gas, original.viscosity, celsius)) notes.push_back(*note);
  };
  viscosity(original.column.gas);
  if (change.column.gas != original.column.gas) viscosity(change.column.gas);
  for (const Note& note : OvenNotes(original)) notes.push_back(note);
  if (t.phaseRatio) notes.push_back(PhaseRatioChanges{*t.phaseRatio, t.translated.column.diameter});
  if (auto drift = method::GainWarningOf(change, t)) notes.push_back(*drift);
  return notes;
}

double SpeedOfSound(gasnames::GasCode gas, double kelvin) {
  const gases::Gas* row = gases::ByCode(gas);
  if (row == nullptr) return std::nan("");
  // The molar gas constant, J/(mol K) (CODATA 2018, exact).
  constexpr long double kGasConstant = 8.314462618L;
  const bool monatomic = gas == gasnames::kHelium || gas == gasnames::kArgon;
  const long double gamma = monatomic ? 5.0L / 3.0L : 7.0L / 5.0L;
  const long double molarMass = row->diffusion.molarMass / 1000.0L;  // kg/mol
  return static_cast<double>(std::sqrt(gamma * kGasConstant * kelvin / molarMass));
}

std::vector<Note> FarOffNotes(gasnames::GasCode gas, const std::vector<method::Row>& rows) {
  std::optional<InletBeyondInstruments> inlet;
  std::optional<NearSonic> sonic;
  for (const method::Row& row : rows) {
    const double gauge = row.values.pressure;
    if (gauge > kMostInletGauge && (!inlet || gauge > inlet->gauge))
      inlet = InletBeyondInstruments{gauge, row.temperature};
    const double kelvin = static_cast<double>(row.temperature + 273.15L);
    // cm/s against m/s.
    const double mach = row.values.outletVelocity / 100.0 / SpeedOfSound(gas, kelvin);
    if (mach >= kMostOutletMach && (!sonic || mach > sonic->mach))
      sonic = NearSonic{mach, row.temperature};
  }
  std::vector<Note> notes;
  if (inlet) notes.push_back(*inlet);
  if (sonic) notes.push_back(*sonic);
  return notes;
}

}  // namespace answer
