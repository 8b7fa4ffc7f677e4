// efficiency_dump: the plate-height model's results for the columns that
// reference.py names, so that the independent model there can check them.
//
// Reads one case per line from standard input, fields apart by spaces:
//
//   NAME LENGTH DIAMETER FILM GAS TEMPERATURE OUTLET AMBIENT FORMULA RINGS K DS VELOCITY
//
// (m, m, m, gas code, K, Pa, Pa, formula, count, -, cm^2/s, cm/s) and writes
// for each a line of NAME and key=value pairs, the numbers in the shortest
// text that reads back to the same double. A formula or gas that is refused
// gives "NAME refused". Numbers are read and written with <charconv>, so the
// locale never reaches them.

#include <charconv>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>
#include <variant>

#include "efficiency.h"
#include "formula.h"

namespace {

double Number(const std::string& text) {
  double value = calc::kNaN;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return calc::kNaN;
  return value;
}

void Put(const char* key, double value) {
  char text[64];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  std::printf(" %s=%.*s", key, ec == std::errc() ? static_cast<int>(end - text) : 3,
              ec == std::errc() ? text : "nan");
}

void PutPoint(const char* prefix, const efficiency::Point& p) {
  const std::string at(prefix);
  Put((at + "u").c_str(), p.velocity);
  Put((at + "flow").c_str(), p.flow);
  Put((at + "p").c_str(), p.pressure);
  Put((at + "f1").c_str(), p.f1);
  Put((at + "H").c_str(), p.plateHeight);
  Put((at + "N").c_str(), p.plates);
  Put((at + "tpp").c_str(), p.timePerPlate);
}

const char* FoundName(efficiency::Found found) {
  switch (found) {
    case efficiency::Found::kInside:
      return "inside";
    case efficiency::Found::kBeyondLimit:
      return "beyond";
    case efficiency::Found::kNone:
      break;
  }
  return "none";
}

void PutOptimum(const char* name, const efficiency::Optimum& optimum) {
  std::printf(" %s=%s", name, FoundName(optimum.found));
  PutPoint((std::string(name) + "_").c_str(), optimum.point);
}

}  // namespace

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream fields(line);
    std::string name, length, diameter, film, gas, temperature, outlet, ambient, text, rings, k, ds,
        velocity;
    if (!(fields >> name >> length >> diameter >> film >> gas >> temperature >> outlet >> ambient >>
          text >> rings >> k >> ds >> velocity)) {
      std::fprintf(stderr, "efficiency_dump: a line without its 13 fields\n");
      return 2;
    }
    calc::Problem problem;
    problem.length = Number(length);
    problem.diameter = Number(diameter);
    problem.film = Number(film);
    problem.gas = static_cast<gasnames::GasCode>(Number(gas));
    problem.temperature = Number(temperature);
    problem.conditions.outletPressure = Number(outlet);
    problem.conditions.ambientPressure = Number(ambient);
    const auto molecule = formula::Parse(text, static_cast<int>(Number(rings)));
    const auto* solute = std::get_if<formula::Molecule>(&molecule);
    const auto d1 = solute ? efficiency::FullerDiffusion(*solute, problem.gas, problem.temperature)
                           : std::variant<double, efficiency::Fault>(efficiency::Fault::kGas);
    if (!std::holds_alternative<double>(d1)) {
      std::printf("%s refused\n", name.c_str());
      continue;
    }
    const efficiency::Solute s{std::get<double>(d1), Number(k), Number(ds)};
    std::printf("%s", name.c_str());
    Put("D1", s.diffusion);
    PutPoint("", efficiency::AtVelocity(problem, s, Number(velocity)));
    PutOptimum("eff", efficiency::EfficiencyOptimum(problem, s));
    PutOptimum("speed", efficiency::SpeedOptimum(problem, s));
    std::printf("\n");
  }
  return 0;
}
