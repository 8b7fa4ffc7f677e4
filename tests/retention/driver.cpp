// retention-driver: runs retention::Predict on the cases that reference.py
// writes to its standard input and prints every row, for the comparison
// with the independent integration there. One case:
//
//   solute TCHAR_K THETA_K DCP BETA_REF     (one line per solute)
//   beta BETA                               the column's phase ratio
//   holdup constant TM                      t_M = TM
//   holdup power TM T0 EXPONENT             t_M = TM (T / T0)^EXPONENT
//   holdup pressure TM T0 EXPONENT RATE     t_M = TM (T / T0)^EXPONENT / (1 + RATE t)
//   corner TIME KELVIN                      (one line per corner)
//   run NAME
//
// Output, one line per row in the order of the rows:
//   NAME SOLUTE RETENTION_TIME ELUTION_KELVIN K_AT_ELUTION K_INITIAL ELUTION
// with ELUTION one of program, beyond, never; or "NAME error PROBLEM".

#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "numtext.h"
#include "retention.h"

namespace {

double Number(std::istringstream& in) {
  std::string word;
  in >> word;
  const auto value = numtext::Parse(word, ".");
  if (!value) {
    std::cerr << "not a number: " << word << "\n";
    std::exit(2);
  }
  return static_cast<double>(*value);
}

std::string Text(double value) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

const char* ElutionName(retention::Elution e) {
  switch (e) {
    case retention::Elution::kInProgram:
      return "program";
    case retention::Elution::kBeyondProgram:
      return "beyond";
    case retention::Elution::kNever:
      return "never";
  }
  return "?";
}

}  // namespace

int main() {
  std::vector<retention::Solute> solutes;
  std::vector<retention::Corner> corners;
  retention::HoldUpTime holdUp;
  double beta = 0;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> word)) continue;
    if (word == "solute") {
      retention::Solute s;
      s.characteristicTemperature = Number(in);
      s.characteristicConstant = Number(in);
      s.heatCapacityChange = Number(in);
      s.referencePhaseRatio = Number(in);
      s.name = std::to_string(solutes.size());
      solutes.push_back(s);
    } else if (word == "beta") {
      beta = Number(in);
    } else if (word == "holdup") {
      std::string kind;
      in >> kind;
      const double tm = Number(in);
      if (kind == "constant") {
        holdUp = [tm](double, double) { return tm; };
      } else {
        const long double t0 = Number(in), exponent = Number(in);
        const long double rate = kind == "pressure" ? Number(in) : 0;
        holdUp = [=](double t, double kelvin) {
          return static_cast<double>(tm * std::pow(kelvin / t0, exponent) / (1 + rate * t));
        };
      }
    } else if (word == "corner") {
      const double t = Number(in);
      corners.push_back({t, Number(in)});
    } else if (word == "run") {
      std::string name;
      in >> name;
      const retention::PredictResult r = retention::Predict(solutes, corners, holdUp, beta);
      if (r.error) {
        std::cout << name << " error " << static_cast<int>(r.error->problem) << "\n";
      }
      for (const retention::Prediction& p : r.rows) {
        std::cout << name << ' ' << p.solute << ' ' << Text(p.retentionTime) << ' '
                  << Text(p.elutionTemperature) << ' ' << Text(p.retentionFactorAtElution) << ' '
                  << Text(p.initialRetentionFactor) << ' ' << ElutionName(p.elution) << "\n";
      }
      solutes.clear();
      corners.clear();
    } else {
      std::cerr << "unknown line: " << line << "\n";
      return 2;
    }
  }
  return 0;
}
