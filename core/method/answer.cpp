#include "answer.h"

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

}  // namespace answer
