#include "solutes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "numtext.h"
#include "textutil.h"
#include "units.h"

namespace retention {

namespace {

// ---- The header ---------------------------------------------------------------

// How a value of a column is stored.
enum class Reading {
  kText,
  kCelsius,    // a temperature in °C, stored in K
  kKelvin,     // a temperature or a difference, as it is
  kAsIs,       // ΔC_p in J/(mol K), a phase ratio
  kFilmRatio,  // φ₀, stored as the phase ratio 1 / (4 φ₀)
};

struct HeaderName {
  std::string_view name;  // in lower case (ASCII)
  SoluteColumn column;
  Reading reading;  // without a unit in the header
};

constexpr std::array kHeaderNames{
    HeaderName{"name", SoluteColumn::kName, Reading::kText},
    HeaderName{"tchar", SoluteColumn::kTchar, Reading::kCelsius},
    HeaderName{"t_char", SoluteColumn::kTchar, Reading::kCelsius},
    HeaderName{"thetachar", SoluteColumn::kThetachar, Reading::kKelvin},
    HeaderName{"theta_char", SoluteColumn::kThetachar, Reading::kKelvin},
    HeaderName{"θchar", SoluteColumn::kThetachar, Reading::kKelvin},
    HeaderName{"dcp", SoluteColumn::kDCp, Reading::kAsIs},
    HeaderName{"Δcp", SoluteColumn::kDCp, Reading::kAsIs},
    HeaderName{"deltacp", SoluteColumn::kDCp, Reading::kAsIs},
    HeaderName{"phase", SoluteColumn::kPhase, Reading::kText},
    HeaderName{"beta_ref", SoluteColumn::kReferencePhaseRatio, Reading::kAsIs},
    HeaderName{"beta0", SoluteColumn::kReferencePhaseRatio, Reading::kAsIs},
    HeaderName{"phi0", SoluteColumn::kReferencePhaseRatio, Reading::kFilmRatio},
};

// The units a header may state, written without spaces.
struct HeaderUnit {
  SoluteColumn column;
  std::string_view unit;
  Reading reading;
};

constexpr std::array kHeaderUnits{
    HeaderUnit{SoluteColumn::kTchar, "°C", Reading::kCelsius},
    HeaderUnit{SoluteColumn::kTchar, "℃", Reading::kCelsius},
    HeaderUnit{SoluteColumn::kTchar, "degC", Reading::kCelsius},
    HeaderUnit{SoluteColumn::kTchar, "K", Reading::kKelvin},
    HeaderUnit{SoluteColumn::kThetachar, "°C", Reading::kKelvin},
    HeaderUnit{SoluteColumn::kThetachar, "℃", Reading::kKelvin},
    HeaderUnit{SoluteColumn::kThetachar, "degC", Reading::kKelvin},
    HeaderUnit{SoluteColumn::kThetachar, "K", Reading::kKelvin},
    HeaderUnit{SoluteColumn::kDCp, "J/(molK)", Reading::kAsIs},
    HeaderUnit{SoluteColumn::kDCp, "J/(mol·K)", Reading::kAsIs},
    HeaderUnit{SoluteColumn::kDCp, "J/mol/K", Reading::kAsIs},
    HeaderUnit{SoluteColumn::kDCp, "Jmol⁻¹K⁻¹", Reading::kAsIs},
};

constexpr std::array kRequired{SoluteColumn::kName, SoluteColumn::kTchar, SoluteColumn::kThetachar,
                               SoluteColumn::kDCp};
constexpr std::size_t kColumnCount = 6;

// Where each column is in the rows, and how its values are read.
struct Layout {
  std::array<std::optional<std::size_t>, kColumnCount> index;
  std::array<Reading, kColumnCount> reading{};
  std::array<bool, kColumnCount> unitGiven{};
};

std::size_t Slot(SoluteColumn column) {
  return static_cast<std::size_t>(column);
}

// ---- Text -----------------------------------------------------------------------

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string WithoutSpaces(std::string_view text) {
  std::string kept;
  for (const char c : text)
    if (c != ' ' && c != '\t') kept += c;
  return kept;
}

// C0 and C1 control characters and DEL: a name that a terminal or a page
// would act on instead of showing.
bool HasControl(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return true;
    if (c == 0xC2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return true;
    }
  }
  return false;
}

// Where the unit of a header cell opens: the bracket that the cell's closing
// one matches, so that "dCp (J/(mol K))" has the unit "J/(mol K)".
std::optional<std::size_t> UnitStart(std::string_view cell) {
  if (cell.empty() || (cell.back() != ')' && cell.back() != ']')) return std::nullopt;
  const char close = cell.back();
  const char open = close == ')' ? '(' : '[';
  int depth = 0;
  for (std::size_t i = cell.size(); i-- > 0;) {
    if (cell[i] == close) ++depth;
    if (cell[i] == open && --depth == 0) return i;
  }
  return std::nullopt;
}

// The fields of one line; false where a quoted field does not end.
bool Split(std::string_view line, char separator, std::vector<std::string>* fields) {
  fields->clear();
  std::size_t i = 0;
  while (true) {
    std::string field;
    std::size_t start = i;
    while (start < line.size() && line[start] != separator &&
           (line[start] == ' ' || line[start] == '\t'))
      ++start;
    if (start < line.size() && line[start] == '"') {
      i = start + 1;
      while (true) {
        if (i >= line.size()) return false;
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += line[i++];
      }
      // Whatever stands between the closing quote and the separator belongs
      // to the field too.
      while (i < line.size() && line[i] != separator) field += line[i++];
    } else {
      while (i < line.size() && line[i] != separator) field += line[i++];
    }
    fields->push_back(std::move(field));
    if (i >= line.size()) return true;
    ++i;  // the separator
  }
}

// ---- Reading --------------------------------------------------------------------

struct Reader {
  SoluteTable table;
  Layout layout;
  char separator = ',';
  int headerLine = 0;

  void Fail(int line, ReadProblem problem, std::optional<SoluteColumn> column = std::nullopt,
            std::string_view text = {}) {
    table.errors.push_back({line, problem, column, std::string(Trim(text))});
  }

  // The header's columns; false when no row can be read with it.
  bool ReadHeader(int line, const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      std::string_view cell = Trim(cells[i]);
      std::string_view unit;
      if (const std::optional<std::size_t> at = UnitStart(cell)) {
        unit = Trim(cell.substr(*at + 1, cell.size() - *at - 2));
        cell = Trim(cell.substr(0, *at));
      }
      const std::string lower = textutil::LowerAscii(cell);
      const auto name = std::find_if(kHeaderNames.begin(), kHeaderNames.end(),
                                     [&](const HeaderName& h) { return h.name == lower; });
      if (name == kHeaderNames.end()) continue;
      const std::size_t slot = Slot(name->column);
      if (layout.index[slot]) {
        Fail(line, ReadProblem::kDuplicateColumn, name->column, cells[i]);
        return false;
      }
      layout.index[slot] = i;
      layout.reading[slot] = name->reading;
      if (unit.empty()) continue;
      const std::string bare = WithoutSpaces(unit);
      const auto known = std::find_if(
          kHeaderUnits.begin(), kHeaderUnits.end(),
          [&](const HeaderUnit& u) { return u.column == name->column && u.unit == bare; });
      if (known == kHeaderUnits.end()) {
        Fail(line, ReadProblem::kUnknownUnit, name->column, cells[i]);
        return false;
      }
      layout.reading[slot] = known->reading;
      layout.unitGiven[slot] = true;
    }
    bool complete = true;
    for (const SoluteColumn column : kRequired) {
      if (!layout.index[Slot(column)]) {
        Fail(line, ReadProblem::kMissingColumn, column);
        complete = false;
      }
    }
    return complete;
  }

  // The stored value of a number cell, or nullopt after reporting why not.
  std::optional<double> Number(int line, SoluteColumn column, std::string_view cell) {
    const std::string_view text = Trim(cell);
    const numtext::Strict read = numtext::ParseStrict(Pointed(text));
    if (read.fault != numtext::Strict::Fault::kNone) {
      Fail(line,
           read.fault == numtext::Strict::Fault::kOutOfRange ? ReadProblem::kBeyondDouble
                                                             : ReadProblem::kNotANumber,
           column, cell);
      return std::nullopt;
    }
    const long double typed = read.value;
    if (column == SoluteColumn::kTchar) lowestTchar = std::min(lowestTchar, typed);
    std::optional<double> stored;
    switch (layout.reading[Slot(column)]) {
      case Reading::kCelsius:
        stored = calc::Store(typed, calc::kCelsius);
        break;
      case Reading::kFilmRatio:
        if (typed > 0) stored = calc::Store(1.0L / (4.0L * typed), calc::kAsTyped);
        break;
      default:
        stored = calc::Store(typed, calc::kAsTyped);
        break;
    }
    const bool mayBeNegative = column == SoluteColumn::kDCp;
    if (!stored || !std::isfinite(*stored) || (!mayBeNegative && !(*stored > 0))) {
      Fail(line, ReadProblem::kOutOfRange, column, cell);
      return std::nullopt;
    }
    return stored;
  }

  void ReadRow(int line, const std::vector<std::string>& cells) {
    const std::size_t errorsBefore = table.errors.size();
    const auto cell = [&](SoluteColumn column) -> std::optional<std::string_view> {
      const auto& index = layout.index[Slot(column)];
      if (!index || *index >= cells.size()) return std::nullopt;
      return Trim(cells[*index]);
    };
    const auto required = [&](SoluteColumn column) -> std::optional<std::string_view> {
      const auto text = cell(column);
      if (!text || text->empty()) {
        Fail(line, ReadProblem::kMissingValue, column);
        return std::nullopt;
      }
      return text;
    };
    const auto text = [&](SoluteColumn column,
                          std::string_view value) -> std::optional<std::string> {
      if (HasControl(value)) {
        Fail(line, ReadProblem::kBadText, column, value);
        return std::nullopt;
      }
      return std::string(value);
    };

    Solute solute;
    if (const auto name = required(SoluteColumn::kName))
      if (auto kept = text(SoluteColumn::kName, *name)) solute.name = std::move(*kept);
    const auto number = [&](SoluteColumn column, double* into) {
      if (const auto value = required(column))
        if (const auto stored = Number(line, column, *value)) *into = *stored;
    };
    number(SoluteColumn::kTchar, &solute.characteristicTemperature);
    number(SoluteColumn::kThetachar, &solute.characteristicConstant);
    number(SoluteColumn::kDCp, &solute.heatCapacityChange);
    if (const auto phase = cell(SoluteColumn::kPhase); phase && !phase->empty())
      if (auto kept = text(SoluteColumn::kPhase, *phase)) solute.phase = std::move(*kept);
    if (const auto beta = cell(SoluteColumn::kReferencePhaseRatio); beta && !beta->empty()) {
      if (const auto stored = Number(line, SoluteColumn::kReferencePhaseRatio, *beta))
        solute.referencePhaseRatio = *stored;
    }
    // Cells beyond the header's last one: a row that does not fit the header.
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i >= headerCells && !Trim(cells[i]).empty()) {
        Fail(line, ReadProblem::kExtraValue, std::nullopt, cells[i]);
        break;
      }
    }
    if (table.errors.size() == errorsBefore) {
      table.solutes.push_back(std::move(solute));
      table.lines.push_back(line);
    }
  }

  // The text of a number cell as numtext reads it: with a decimal comma
  // made a point where the comma may be one. That is only where the header
  // is not separated by commas: there a comma can part no cells, so a
  // single one in a number is its decimal comma, while a comma-separated
  // file reads each cell as it always did (a quoted "1,5" is no number).
  // A cell with a point too ("1.234,5", a thousands separator) stays as it
  // is and is no number.
  std::string Pointed(std::string_view text) const {
    std::string number(text);
    if (separator == ',' || number.find('.') != std::string::npos) return number;
    if (const std::size_t comma = number.find(','); comma != std::string::npos) number[comma] = '.';
    return number;
  }

  std::size_t headerCells = 0;
  long double lowestTchar = HUGE_VALL;
};

}  // namespace

SoluteTable ReadSolutes(std::string_view text) {
  Reader reader;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string> cells;
  bool header = false;
  int line = 0;
  while (!text.empty()) {
    ++line;
    const std::size_t end = text.find('\n');
    std::string_view row = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    const std::string_view content = Trim(row);
    if (content.empty() || content.front() == '#') continue;
    if (!textutil::IsUtf8(row)) {
      reader.Fail(line, ReadProblem::kBadText);
      if (!header) return std::move(reader.table);
      continue;
    }
    if (!header) {
      header = true;
      reader.headerLine = line;
      if (row.find(',') == std::string_view::npos && row.find(';') != std::string_view::npos)
        reader.separator = ';';
      else if (row.find_first_of(",;") == std::string_view::npos &&
               Trim(row).find('\t') != std::string_view::npos)
        reader.separator = '\t';
      if (!Split(row, reader.separator, &cells)) {
        reader.Fail(line, ReadProblem::kUnclosedQuote);
        return std::move(reader.table);
      }
      reader.headerCells = cells.size();
      if (!reader.ReadHeader(line, cells)) return std::move(reader.table);
      continue;
    }
    if (!Split(row, reader.separator, &cells)) {
      reader.Fail(line, ReadProblem::kUnclosedQuote);
      continue;
    }
    reader.ReadRow(line, cells);
  }
  SoluteTable& table = reader.table;
  if (!header) {
    table.errors.push_back({std::max(line, 1), ReadProblem::kNoHeader, std::nullopt, {}});
  } else if (table.errors.empty() && table.solutes.empty()) {
    table.errors.push_back({reader.headerLine, ReadProblem::kNoSolutes, std::nullopt, {}});
  }
  if (!table.errors.empty()) {
    table.solutes.clear();
    table.lines.clear();
  } else if (!reader.layout.unitGiven[Slot(SoluteColumn::kTchar)] && reader.lowestTchar > 273.0L) {
    // No table prints a whole file of compounds that hot in °C.
    table.notes.push_back(answer::TcharLooksKelvin{reader.lowestTchar});
  }
  return std::move(table);
}

// ---- The values against a method ---------------------------------------------

std::vector<ReadError> CheckRetention(const SoluteTable& table, double low, double high,
                                      double phaseRatio) {
  std::vector<ReadError> errors;
  for (std::size_t i = 0; i < table.solutes.size(); ++i) {
    const Solute& s = table.solutes[i];
    if (!IsValid(s)) continue;
    const long double kelvin = LeastRetentionTemperature(s, low, high);
    if (std::isfinite(static_cast<double>(RetentionFactor(s, kelvin, phaseRatio)))) continue;
    // ln k = (T_char/θ_char)(x - 1) + C (x - 1 - ln x) + ln(β_ref/β), x = T_char/T.
    const long double x = s.characteristicTemperature / kelvin;
    const long double steep = s.characteristicTemperature / s.characteristicConstant * (x - 1);
    const long double heat = s.heatCapacityChange / kGasConstant * (x - 1 - std::log(x));
    const long double ratios =
        std::log(static_cast<long double>(s.referencePhaseRatio) / phaseRatio);
    SoluteColumn column = x >= 2 ? SoluteColumn::kTchar : SoluteColumn::kThetachar;
    if (heat >= steep && heat >= ratios)
      column = SoluteColumn::kDCp;
    else if (ratios >= steep)
      column = SoluteColumn::kReferencePhaseRatio;
    errors.push_back({table.lines[i], ReadProblem::kNeverRetained, column, {}});
  }
  return errors;
}

}  // namespace retention
