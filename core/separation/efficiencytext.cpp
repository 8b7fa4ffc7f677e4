#include "efficiencytext.h"

#include <utility>
#include <variant>

#include "formula.h"
#include "methodtext.h"
#include "numtext.h"
#include "program.h"

namespace method {

namespace {

bool German(words::Language language) {
  return language == words::Language::kGerman;
}

std::string General(long double value, std::string_view separator) {
  return numtext::FormatGeneral(value, separator);
}

// The value as the table shows it.
std::string Cell(const PointValue& v, const efficiency::Point& p, calc::PressureUnit unit,
                 std::string_view sep) {
  if (v.shown == Shown::kPressure) return Text(v.shown, v.value(p), sep, unit);
  return Text(v.shown, calc::InUnit(v.value(p), v.scale), sep);
}

// What the table says of an optimum it cannot show; empty where it shows it.
std::string Unshown(bool speed, efficiency::Found found, words::Language language,
                    std::string_view separator) {
  const bool de = German(language);
  const std::string name =
      de ? (speed ? "Das Optimum der Schnelligkeit" : "Das Optimum der Effizienz")
         : (speed ? "The speed optimum" : "The efficiency optimum");
  switch (found) {
    case efficiency::Found::kBeyondLimit:
      return name +
             (de ? " liegt jenseits eines Eingangsdrucks von "
                 : " lies beyond an inlet pressure of ") +
             SearchLimit(language, separator) + ".";
    case efficiency::Found::kNone:
      return name + (de ? " lässt sich nicht berechnen." : " cannot be computed.");
    case efficiency::Found::kInside:
      break;
  }
  return {};
}

}  // namespace

const PointValue kPointValues[kPointValueCount] = {
    {"Velocity", "Geschwindigkeit", "cm/s", Shown::kVelocity, calc::kAsTyped,
     [](const efficiency::Point& p) { return p.velocity; }},
    {"Column flow", "Säulenfluss", "ml/min", Shown::kFlow, calc::kAsTyped,
     [](const efficiency::Point& p) { return p.flow; }},
    {"Inlet pressure", "Eingangsdruck", "", Shown::kPressure, calc::kKiloPascals,
     [](const efficiency::Point& p) { return p.pressure; }},
    {"Plate height", "Bodenhöhe", "mm", Shown::kPlateHeight, calc::kMillimetres,
     [](const efficiency::Point& p) { return p.plateHeight; }},
    {"Plates", "Böden", "N", Shown::kPlates, calc::kAsTyped,
     [](const efficiency::Point& p) { return p.plates; }},
    {"Time per plate", "Zeit je Boden", "ms", Shown::kTimePerPlate, calc::kMilliseconds,
     [](const efficiency::Point& p) { return p.timePerPlate; }},
    {"f1", "f1", "", Shown::kF1, calc::kAsTyped, [](const efficiency::Point& p) { return p.f1; }},
};

std::vector<TableColumn> PointColumns(const std::vector<efficiency::Point>& points,
                                      calc::PressureUnit unit,
                                      const std::vector<std::string>& labels, std::string_view sep,
                                      words::Language language) {
  std::vector<TableColumn> columns;
  if (!labels.empty()) {
    columns.push_back(Titled("", "", true));
    columns.back().cells = labels;
  }
  const std::string unitName(calc::PressureUnitOf(unit)->name);
  for (const PointValue& v : kPointValues) {
    TableColumn column =
        Titled(German(language) ? v.german : v.english,
               v.shown == Shown::kPressure ? unitName + " " + words::Gauge(language)
                                           : std::string(v.unit));
    for (const efficiency::Point& p : points) column.cells.push_back(Cell(v, p, unit, sep));
    columns.push_back(std::move(column));
  }
  return columns;
}

std::vector<HeaderLine> EfficiencyHeader(const Method& m, const Solute& s, const Efficiency& e,
                                         bool assumedPhaseDiffusion, words::Language language,
                                         std::string_view sep, words::Face face) {
  const bool de = German(language);
  const calc::Conditions stored = Stored(m.conditions);
  const long double celsius = std::get<Sweep>(m.program).from;
  std::vector<HeaderLine> lines;
  lines.push_back({de ? "Säule" : "Column",
                   words::ColumnText(m.column, sep, face) + ", " +
                       words::GasName(m.column.gas, language) + ", " +
                       words::ViscosityText(m.viscosity, m.column.gas, language, face)});
  if (Film(m.column) > 0)
    lines.push_back({de ? "Phasenverhältnis" : "Phase ratio",
                     Text(Shown::kPhaseRatio, PhaseRatio(m.column), sep)});
  lines.push_back({de ? "Ausgang" : "Outlet", words::OutletText(m.conditions, language, sep) +
                                                  (de ? ", Umgebung " : ", ambient ") +
                                                  words::KiloPascals(stored.ambientPressure, sep) +
                                                  " kPa"});
  lines.push_back({de ? "Flüsse bei" : "Flows at",
                   Significant(stored.referenceTemperature, 6, sep) + " K, " +
                       words::KiloPascals(stored.referencePressure, sep) + " kPa"});
  lines.push_back({de ? "Temperatur" : "Temperature", General(celsius, sep) + " \xC2\xB0" + "C"});
  lines.push_back({de ? "Substanz" : "Solute", SoluteText(s, language, sep)});
  const bool formula = std::holds_alternative<Formula>(s.diffusion);
  lines.push_back({"D1", Text(Shown::kDiffusion, e.diffusion, sep) + kSquareCentimetresPerSecond +
                             (de ? " bei 1 atm" : " at 1 atm") +
                             (formula ? " (Fuller, Schettler & Giddings 1966)"
                                      : (de ? " (angegeben)" : " (given)"))});
  lines.push_back(
      {"D_s", General(s.phaseDiffusion, sep) + kSquareCentimetresPerSecond +
                  (assumedPhaseDiffusion ? (de ? " (angenommen)" : " (assumed)") : "")});
  return lines;
}

std::string HeaderText(const std::vector<HeaderLine>& lines) {
  std::string out;
  for (const HeaderLine& line : lines) {
    std::string label = line.label + ":";
    label.resize(std::max<std::size_t>(label.size() + 1, 11), ' ');
    out += label + line.text + "\n";
  }
  return out;
}

EfficiencyTable EfficiencyTableOf(const Method& m, const Solute& s, const Efficiency& e,
                                  bool assumedPhaseDiffusion, calc::PressureUnit unit,
                                  words::Language language, std::string_view sep,
                                  words::Face face) {
  const bool de = German(language);
  const std::vector<efficiency::Point> points{e.setPoint, e.efficiency.point, e.speed.point};
  const std::vector<std::string> labels =
      de ? std::vector<std::string>{"Sollwert", "Optimum der Effizienz",
                                    "Optimum der Schnelligkeit"}
         : std::vector<std::string>{"Set point", "Efficiency optimum", "Speed optimum"};
  EfficiencyTable table{EfficiencyHeader(m, s, e, assumedPhaseDiffusion, language, sep, face),
                        PointColumns(points, unit, labels, sep, language),
                        {}};
  for (const auto& [speed, found] : {std::pair{false, e.efficiency.found}, {true, e.speed.found}}) {
    std::string line = Unshown(speed, found, language, sep);
    if (!line.empty()) table.unshown.push_back(std::move(line));
  }
  return table;
}

std::string FormulaText(const Formula& f) {
  const std::string_view text = f.text;
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') + 1 - first));
}

std::string SoluteText(const Solute& s, words::Language language, std::string_view sep) {
  const bool de = German(language);
  std::string text;
  if (const auto* f = std::get_if<Formula>(&s.diffusion)) {
    text = FormulaText(*f);
    if (f->rings > 0)
      text += (de ? " mit " : " with ") + General(f->rings, sep) +
              (f->rings == 1 ? (de ? " Ring" : " ring") : (de ? " Ringen" : " rings"));
  } else {
    text = (de ? "D1 von " : "D1 of ") + General(std::get<long double>(s.diffusion), sep) +
           kSquareCentimetresPerSecond;
  }
  return text + ", k = " + General(s.retentionFactor, sep);
}

namespace {

std::string FormulaWhy(const formula::Error& error, const Formula& f, words::Language language,
                       std::string_view sep) {
  const bool de = German(language);
  const std::string text = words::Quoted(f.text);
  const std::string part =
      words::Quoted(std::string_view(f.text).substr(error.position, error.length));
  const auto rings = [de](long double n) {
    return n == 1 ? (de ? " Ring" : " ring") : (de ? " Ringe" : " rings");
  };
  switch (error.fault) {
    case formula::Fault::kEmpty:
      return text + (de ? " ist keine Summenformel: sie nennt kein Element"
                        : " is not a formula: it names no element");
    case formula::Fault::kSyntax:
      return text + (de ? " ist keine Summenformel: " : " is not a formula: ") + part +
             (de ? " beginnt weder ein Elementsymbol noch eine Anzahl"
                 : " starts no element symbol or count");
    case formula::Fault::kElement:
      return text +
             (de ? ": die Korrelation hat kein Diffusionsvolumen für "
                 : ": the correlation has no diffusion volume for ") +
             part;
    case formula::Fault::kCount:
      return text + (de ? ": eine Anzahl von " : ": a count of ") + part +
             (de ? " liegt nicht zwischen 1 und " : " is not from 1 to ") +
             General(formula::kMaxCount, sep);
    case formula::Fault::kRingCount: {
      const std::string most = error.most == 0
                                   ? (de ? "keinen Ring" : "no ring")
                                   : (de ? "höchstens " : "at most ") + General(error.most, sep) +
                                         rings(error.most) + (de ? ", nicht " : ", not ") +
                                         General(f.rings, sep);
      if (de)
        return text + " kann " + most +
               " schließen: jeder Ring braucht drei Atome außer Wasserstoff und den Halogenen "
               "und einen Grad der Ungesättigtheit";
      return text + " can close " + most +
             ": each ring takes three atoms other than hydrogen and the halogens, and one degree "
             "of unsaturation";
    }
    case formula::Fault::kRings:
      break;
  }
  if (f.rings < 0) return General(f.rings, sep) + (de ? " ist negativ" : " is below zero");
  if (de)
    return General(f.rings, sep) + (f.rings == 1 ? " Ring lässt " : " Ringe lassen ") + text +
           " kein Diffusionsvolumen";
  return General(f.rings, sep) + (f.rings == 1 ? " ring leaves " : " rings leave ") + text +
         " no diffusion volume";
}

}  // namespace

std::string SoluteWhy(const SoluteProblem& p, const Solute& s, words::Language language,
                      std::string_view sep) {
  if (const auto* error = std::get_if<formula::Error>(&p.why))
    return FormulaWhy(*error, std::get<Formula>(s.diffusion), language, sep);
  const bool de = German(language);
  const long double value = p.input == SoluteInput::kRetentionFactor ? s.retentionFactor
                            : p.input == SoluteInput::kPhaseDiffusion
                                ? s.phaseDiffusion
                                : std::get<long double>(s.diffusion);
  const std::string shown = General(value, sep);
  switch (std::get<Reason>(p.why)) {
    case Reason::kNotANumber:
      return words::Quoted(shown) + (de ? " ist keine Zahl" : " is not a number");
    case Reason::kNotAboveZero:
      return shown + (de ? " ist nicht größer als null" : " is not above zero");
    case Reason::kBelowZero:
      return shown + (de ? " ist negativ" : " is below zero");
    default:
      break;
  }
  return shown + (de ? " liegt außerhalb des Zahlenbereichs" : " is out of range");
}

std::string SearchLimit(words::Language language, std::string_view separator) {
  return words::GaugePressure(efficiency::kSearchLimit, language, separator);
}

}  // namespace method
