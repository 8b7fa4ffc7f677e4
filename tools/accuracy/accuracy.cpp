// tessaron-accuracy: prints docs/accuracy.md, the viscosity model of the
// carrier gases against reference values of the dilute gases.
//
// The page is this program's output and nothing else; a test runs it and
// compares with the committed file. Numbers are written with std::to_chars,
// so the locale never reaches them.

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "flowcalc.h"

namespace {

constexpr std::array<long double, 5> kTemps{273.15L, 300.0L, 400.0L, 500.0L, 600.0L};

struct Gas {
  gasnames::GasCode code;
  std::string_view name;
  std::array<std::string_view, kTemps.size()> reference;  // µPa·s, as the tables give them
};

// Dilute gases at atmospheric pressure (CRC Handbook, NIST tables).
constexpr std::array kGases{
    Gas{gasnames::kHelium, "Helium", {"18.7", "19.9", "24.3", "28.3", "32.2"}},
    Gas{gasnames::kHydrogen, "Hydrogen", {"8.38", "8.9", "10.9", "12.8", "14.5"}},
    Gas{gasnames::kNitrogen, "Nitrogen", {"16.61", "17.9", "22.2", "26.1", "29.6"}},
    Gas{gasnames::kArgon, "Argon", {"21.00", "22.7", "28.6", "33.9", "38.8"}},
};

struct Row {
  long double temp;
  long double model;      // µPa·s
  long double reference;  // µPa·s
  long double deviation;  // % of the reference
};

long double Parse(std::string_view text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string Fixed(long double value, int decimals) {
  char text[64];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                                       std::chars_format::fixed, decimals);
  return ec == std::errc() ? std::string(text, end) : std::string("?");
}

// "+0.56", "-2.43": the sign always shows.
std::string Signed(long double value) {
  return (value >= 0 ? "+" : "") + Fixed(value, 2);
}

// 273.15 prints as such, 300 without decimals.
std::string Temp(long double temp) {
  return temp == std::floor(temp) ? Fixed(temp, 0) : Fixed(temp, 2);
}

std::vector<Row> Rows(const Gas& gas) {
  std::vector<Row> rows;
  for (std::size_t i = 0; i < kTemps.size(); ++i) {
    Row row{kTemps[i], flowcalc::Viscosity(gas.code, kTemps[i]) * 1e6L, Parse(gas.reference[i]), 0};
    row.deviation = (row.model - row.reference) / row.reference * 100;
    rows.push_back(row);
  }
  return rows;
}

// The temperatures within +/-1 %, as ranges of neighbouring table rows.
std::string WithinOnePercent(const std::vector<Row>& rows) {
  std::string text;
  for (std::size_t i = 0; i < rows.size();) {
    if (std::fabs(rows[i].deviation) > 1) {
      ++i;
      continue;
    }
    std::size_t last = i;
    while (last + 1 < rows.size() && std::fabs(rows[last + 1].deviation) <= 1) ++last;
    if (!text.empty()) text += ", ";
    text += Temp(rows[i].temp);
    if (last > i) text += "\xE2\x80\x93" + Temp(rows[last].temp);  // en dash
    text += " K";
    i = last + 1;
  }
  return text.empty() ? "none" : text;
}

const Row& Largest(const std::vector<Row>& rows) {
  const Row* largest = &rows.front();
  for (const Row& row : rows)
    if (std::fabs(row.deviation) > std::fabs(largest->deviation)) largest = &row;
  return *largest;
}

// Largest |deviation| of any gas at or below temp.
long double LargestUpTo(const std::vector<std::vector<Row>>& all, long double temp) {
  long double largest = 0;
  for (const auto& rows : all)
    for (const Row& row : rows)
      if (row.temp <= temp) largest = std::fmax(largest, std::fabs(row.deviation));
  return largest;
}

// True when, from 300 K on, every gas falls further below its reference
// with each step in temperature and ends below it.
bool DriftsLow(const std::vector<std::vector<Row>>& all) {
  for (const auto& rows : all) {
    for (std::size_t i = 1; i + 1 < rows.size(); ++i)
      if (rows[i].temp >= 300 && rows[i + 1].deviation >= rows[i].deviation) return false;
    if (rows.back().deviation >= 0) return false;
  }
  return true;
}

void Print(const std::string& text) {
  std::fputs(text.c_str(), stdout);
}

}  // namespace

int main() {
  std::vector<std::vector<Row>> all;
  for (const Gas& gas : kGases) all.push_back(Rows(gas));

  Print(
      "# Accuracy of the viscosity model\n"
      "\n"
      "<!-- Written by tessaron-accuracy; a test compares this file with its output. -->\n"
      "\n"
      "The flow equations take the dynamic viscosity of the carrier gas from a fit in the\n"
      "absolute temperature T, \xCE\xB7(T) = A + B\xC2\xB7\xE2\x88\x9AT + C\xC2\xB7T (for nitrogen "
      "C = "
      "0).\n"
      "This page sets the fit against reference values of the dilute gases at atmospheric\n"
      "pressure (CRC Handbook of Chemistry and Physics, NIST tables) from 273.15 K to 600 K.\n"
      "The deviation is (model \xE2\x88\x92 reference) / reference.\n"
      "\n"
      "## Model against reference\n"
      "\n"
      "| Gas | T (K) | Model (\xC2\xB5Pa\xC2\xB7s) | Reference (\xC2\xB5Pa\xC2\xB7s) | Deviation "
      "(%) |\n"
      "|---|--:|--:|--:|--:|\n");
  for (std::size_t g = 0; g < kGases.size(); ++g) {
    for (std::size_t i = 0; i < all[g].size(); ++i) {
      const Row& row = all[g][i];
      Print("| " + std::string(kGases[g].name) + " | " + Temp(row.temp) + " | " +
            Fixed(row.model, 2) + " | " + std::string(kGases[g].reference[i]) + " | " +
            Signed(row.deviation) + " |\n");
    }
  }

  Print(
      "\n"
      "## Summary\n"
      "\n"
      "| Gas | Within \xC2\xB1"
      "1 % | Largest deviation |\n"
      "|---|---|---|\n");
  for (std::size_t g = 0; g < kGases.size(); ++g) {
    const Row& largest = Largest(all[g]);
    Print("| " + std::string(kGases[g].name) + " | " + WithinOnePercent(all[g]) + " | " +
          Signed(largest.deviation) + " % at " + Temp(largest.temp) + " K |\n");
  }

  // The share by which the flow and the velocity come out too high: both are
  // inversely proportional to the viscosity.
  long double flowHigh = 0;
  for (const auto& rows : all)
    for (const Row& row : rows)
      flowHigh = std::fmax(flowHigh, (row.reference / row.model - 1) * 100);

  Print(
      "\n"
      "## Where the model is good and where it drifts\n"
      "\n"
      "- Near room temperature the fit is good: up to 300 K every gas is within " +
      Fixed(LargestUpTo(all, 300), 2) + " %\n  of its reference value, and up to 400 K within " +
      Fixed(LargestUpTo(all, 400), 2) + " %.\n");
  if (DriftsLow(all)) {
    long double least = -1e9L, most = 0;
    for (const auto& rows : all) {
      least = std::fmax(least, rows.back().deviation);
      most = std::fmin(most, rows.back().deviation);
    }
    Print(
        "- Above 300 K the fit rises more slowly than the real viscosity: for every gas it falls\n"
        "  further below the reference with each step in temperature, and at 600 K it reads low\n"
        "  by " +
        Fixed(-least, 2) + " % to " + Fixed(-most, 2) + " %.\n");
  } else {
    Print("- Above 300 K the deviations follow no single trend; see the table.\n");
  }
  Print(
      "- The flow and the mean linear velocity computed from a pressure are inversely\n"
      "  proportional to the viscosity, so where the model reads low they come out high by\n"
      "  about the same share, at most " +
      Fixed(flowHigh, 2) +
      " % in this table; the pressure computed from a\n"
      "  flow or a velocity comes out low.\n");
  return 0;
}
