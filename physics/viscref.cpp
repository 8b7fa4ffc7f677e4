#include "viscref.h"

#include <array>
#include <cmath>
#include <optional>
#include <span>

#include "flowcalc.h"
#include "fpfault.h"
#include "trapped.h"

namespace viscref {

namespace {

using fpfault::Pin;
using gasnames::GasCode;
using physics_detail::Trapped;

constexpr long double kMicro = 1E-6L;                // µPa·s in Pa·s
constexpr long double kAvogadro = 6.02214076E23L;    // 1/mol, exact since 2019
constexpr long double kTwentyFiveCelsius = 298.15L;  // K

// The dilute gas in the form of kinetic theory:
//   eta0 = c * sqrt(M * T) / (sigma^2 * S(T*)),  ln S = sum a_i (ln T*)^i,
// with T* = T / (epsilon/k), M in g/mol and sigma in nm, eta0 in µPa·s.
struct CollisionForm {
  long double c;
  long double molarMass;  // g/mol
  long double sigma;      // nm
  long double epsilonK;   // K
  std::array<long double, 5> a;
};

long double CollisionDilute(const CollisionForm& form, long double kelvin) {
  const long double lnT = std::log(kelvin / form.epsilonK);
  long double lnS = 0;
  long double power = 1;
  for (const long double a : form.a) {
    lnS += a * power;
    power *= lnT;
  }
  return form.c * std::sqrt(form.molarMass * kelvin) / (form.sigma * form.sigma * std::exp(lnS));
}

// Lemmon, E. W. and Jacobsen, R. T., "Viscosity and Thermal Conductivity
// Equations for Nitrogen, Oxygen, Argon, and Air", Int. J. Thermophys. 25,
// 21-69 (2004): Eqs. (2)-(4) with Tables I and IV. The collision integral
// b_i are the same for both gases. Coefficients as CoolProp's fluid files
// carry them (dev/fluids/Nitrogen.json, Argon.json, "Lemmon-IJT-2004").
constexpr std::array<long double, 5> kLemmonJacobsenOmega{0.431L, -0.4623L, 0.08406L, 0.005341L,
                                                          -0.00331L};
constexpr CollisionForm kNitrogenDilute{0.0266958L, 28.01348L, 0.3656L, 98.94L,
                                        kLemmonJacobsenOmega};
constexpr CollisionForm kArgonDilute{0.0266958L, 39.948L, 0.335L, 143.2L, kLemmonJacobsenOmega};

// Muzny, C. D., Huber, M. L. and Kazakov, A. F., "Correlation for the
// Viscosity of Normal Hydrogen Obtained from Symbolic Regression", J. Chem.
// Eng. Data 58, 969-979 (2013), Eqs. (3)-(4), Table 2; as CoolProp's
// dev/fluids/Hydrogen.json carries them ("Muzny-JCED-2013").
constexpr CollisionForm kHydrogenDilute{
    0.021357L,
    2.01588L,
    0.297L,
    30.41L,
    {0.20963L, -0.455274L, 0.143602L, -0.0335325L, 0.00276981L}};

// The residual of Lemmon & Jacobsen (2004), Eq. (5) with Table IV:
//   eta_r = sum N_i tau^t_i delta^d_i exp(-gamma_i delta^l_i)  in µPa·s,
// tau = Tc / T, delta = rho / rho_c; gamma_i is 0 or 1.
struct ResidualTerm {
  long double n;
  long double t;
  int d;
  int l;
  int gamma;
};

struct ResidualForm {
  long double criticalK;
  long double criticalMolPerM3;
  std::span<const ResidualTerm> terms;
};

constexpr std::array<ResidualTerm, 5> kNitrogenResidualTerms{{
    {10.72L, 0.1L, 2, 0, 0},
    {0.03989L, 0.25L, 10, 1, 1},
    {0.001208L, 3.2L, 12, 1, 1},
    {-7.402L, 0.9L, 2, 2, 1},
    {4.620L, 0.3L, 1, 3, 1},
}};
constexpr std::array<ResidualTerm, 6> kArgonResidualTerms{{
    {12.19L, 0.42L, 1, 0, 0},
    {13.99L, 0.0L, 2, 0, 0},
    {0.005027L, 0.95L, 10, 0, 0},
    {-18.93L, 0.5L, 5, 2, 1},
    {-6.698L, 0.9L, 1, 4, 1},
    {-3.827L, 0.8L, 2, 4, 1},
}};
constexpr ResidualForm kNitrogenResidual{126.192L, 11183.9L, kNitrogenResidualTerms};
constexpr ResidualForm kArgonResidual{150.687L, 13407.43L, kArgonResidualTerms};

long double Residual(const ResidualForm& form, long double kelvin, long double molPerM3) {
  const long double tau = form.criticalK / kelvin;
  const long double delta = molPerM3 / form.criticalMolPerM3;
  long double sum = 0;
  for (const ResidualTerm& term : form.terms) {
    sum += term.n * std::pow(tau, term.t) * std::pow(delta, term.d) *
           std::exp(-term.gamma * std::pow(delta, term.l));
  }
  return sum;
}

long double NitrogenDilute(long double kelvin) {
  return CollisionDilute(kNitrogenDilute, kelvin);
}
long double ArgonDilute(long double kelvin) {
  return CollisionDilute(kArgonDilute, kelvin);
}
long double HydrogenDilute(long double kelvin) {
  return CollisionDilute(kHydrogenDilute, kelvin);
}
long double NitrogenExcess(long double kelvin, long double molPerM3) {
  return Residual(kNitrogenResidual, kelvin, molPerM3);
}
long double ArgonExcess(long double kelvin, long double molPerM3) {
  return Residual(kArgonResidual, kelvin, molPerM3);
}

// Muzny et al. (2013): the initial-density term eta0 * B_eta * rho, Eqs.
// (5)-(7) with Table 3, B_eta = N_A sigma^3 sum b_i T*^-i; and the
// higher-density term of Eq. (9), Table 4, with rho_r = 0.011 rho (kg/m³) as
// the erratum to the paper prints it (CoolProp's TransportRoutines.cpp,
// viscosity_hydrogen_higher_order_hardcoded). The erratum's check values hold
// this form to five digits.
constexpr std::array<long double, 7> kHydrogenVirial{-0.187L, 2.4871L,  3.7151L, -11.0972L,
                                                     9.0965L, -3.8292L, 0.5166L};
constexpr std::array<long double, 6> kHydrogenHigher{6.43449673L,   4.56334068E-2L, 2.32797868E-1L,
                                                     9.5832612E-1L, 1.27941189E-1L, 3.63576595E-1L};
constexpr long double kHydrogenCriticalK = 33.145L;

long double HydrogenExcess(long double kelvin, long double molPerM3) {
  const long double tStar = kelvin / kHydrogenDilute.epsilonK;
  long double bStar = 0;
  long double power = 1;
  for (const long double b : kHydrogenVirial) {
    bStar += b * power;
    power /= tStar;
  }
  const long double sigma = kHydrogenDilute.sigma * 1E-9L;             // m
  const long double bEta = kAvogadro * sigma * sigma * sigma * bStar;  // m³/mol
  const long double initial = HydrogenDilute(kelvin) * bEta * molPerM3;

  const auto& c = kHydrogenHigher;
  const long double rhoR = 0.011L * molPerM3 * kHydrogenDilute.molarMass * 1E-3L;
  const long double tR = kelvin / kHydrogenCriticalK;
  const long double rhoR2 = rhoR * rhoR;
  const long double higher =
      c[0] * rhoR2 *
      std::exp(c[1] * tR + c[2] / tR + c[3] * rhoR2 / (c[4] + tR) + c[5] * rhoR2 * rhoR2 * rhoR2);
  return initial + higher;
}

// Arp, V. D., McCarty, R. D. and Friend, D. G., "Thermophysical Properties of
// Helium-4 from 0.8 to 1500 K with Pressures to 2000 MPa", NIST Technical
// Note 1334 (revised), 1998: the dilute gas above 100 K,
//   eta0 = 196 T^0.71938 exp(12.451/T - 295.67/T^2 - 4.1249)  in µP,
// and the excess exp(s(x) + rho B + rho^2 C + rho^3 D) - exp(s(x)) in µP
// with x = ln T (T at most 300 K) and rho in g/cm³. This is the helium
// viscosity of the NIST WebBook (the tests agree with it to 8 digits), not an
// ab initio one: the tables of Cencek et al. 2012 and Hurly & Moldover 2000
// could not be obtained. Coefficients as CoolProp's TransportRoutines.cpp
// (viscosity_helium_hardcoded) carries them.
constexpr long double kHeliumMolarMass = 4.002602L;  // g/mol
constexpr long double kMicropoise = 0.1L;            // µP in µPa·s

long double HeliumDilute(long double kelvin) {
  return kMicropoise * 196.0L * std::pow(kelvin, 0.71938L) *
         std::exp(12.451L / kelvin - 295.67L / (kelvin * kelvin) - 4.1249L);
}

long double Cubic(const std::array<long double, 5>& k, long double x) {
  return k[0] / x + k[1] + x * (k[2] + x * (k[3] + x * k[4]));
}

long double HeliumExcess(long double kelvin, long double molPerM3) {
  constexpr std::array<long double, 5> kS{-0.135311743L, 1.00347841L, 1.20654649L, -0.149564551L,
                                          0.012520841L};
  constexpr std::array<long double, 5> kB{-47.5295259L, 87.6799309L, -42.0741589L, 8.33128289L,
                                          -0.589252385L};
  constexpr std::array<long double, 5> kC{547.309267L, -904.870586L, 431.404928L, -81.4504854L,
                                          5.37008433L};
  constexpr std::array<long double, 5> kD{-1684.39324L, 3331.08630L, -1632.19172L, 308.804413L,
                                          -20.2936367L};
  const long double x = std::log(std::fmin(kelvin, 300.0L));
  const long double rho = molPerM3 * kHeliumMolarMass * 1E-6L;  // g/cm³
  const long double s = Cubic(kS, x);
  const long double excess = rho * (Cubic(kB, x) + rho * (Cubic(kC, x) + rho * Cubic(kD, x)));
  return kMicropoise * (std::exp(s + excess) - std::exp(s));
}

// One row per gas with a reference correlation. The ranges are those the
// papers state: Lemmon & Jacobsen's equations hold over the fluid states of
// the equations of state they go with (nitrogen: Span et al. 2000, triple
// point to 1000 K; argon: Tegeler et al. 1999, triple point to 700 K); Muzny
// et al. state the triple point to 1000 K; the helium form above is the one
// TN 1334 gives above 100 K, up to its 1500 K.
struct Correlation {
  GasCode gas;
  std::string_view source;
  Range range;
  long double (*dilute)(long double kelvin);                        // µPa·s
  long double (*excess)(long double kelvin, long double molPerM3);  // µPa·s
};

constexpr std::array kCorrelations{
    Correlation{gasnames::kNitrogen,
                "Lemmon & Jacobsen 2004",
                {63.151L, 1000.0L},
                NitrogenDilute,
                NitrogenExcess},
    Correlation{
        gasnames::kArgon, "Lemmon & Jacobsen 2004", {83.806L, 700.0L}, ArgonDilute, ArgonExcess},
    Correlation{gasnames::kHelium,
                "Arp, McCarty & Friend 1998",
                {100.0L, 1500.0L},
                HeliumDilute,
                HeliumExcess},
    Correlation{gasnames::kHydrogen,
                "Muzny, Huber & Kazakov 2013",
                {13.957L, 1000.0L},
                HydrogenDilute,
                HydrogenExcess},
};

// Above absolute zero and finite; NaN is neither.
bool Temperature(long double kelvin) noexcept {
  return kelvin > 0 && std::isfinite(kelvin);
}

const Correlation* Find(GasCode gas) noexcept {
  for (const Correlation& row : kCorrelations)
    if (row.gas == gas) return &row;
  return nullptr;
}

// flowcalc's fit over the reference, minus one; nullopt where either fails.
std::optional<long double> Deviation(GasCode gas, long double kelvin) noexcept {
  const std::optional<long double> model = flowcalc::TryViscosity(gas, kelvin);
  const std::optional<long double> reference = TryReferenceViscosity(gas, kelvin);
  if (!model || !reference) return std::nullopt;
  return *model / *reference - 1;
}

bool Compatible(GasCode gas, long double kelvin) noexcept {
  const std::optional<long double> deviation = Deviation(gas, kelvin);
  return deviation && std::fabs(*deviation) <= 0.01L;
}

// The last temperature from 25 °C towards `limit` up to which the fit stays
// compatible: kelvin steps to the first one out, then bisection to a
// thousandth of a kelvin.
long double CompatibleEdge(GasCode gas, long double limit) noexcept {
  const long double step = limit > kTwentyFiveCelsius ? 1.0L : -1.0L;
  long double inside = kTwentyFiveCelsius;
  std::optional<long double> outside;
  for (long double t = kTwentyFiveCelsius + step; (t - limit) * step < 0; t += step) {
    if (!Compatible(gas, t)) {
      outside = t;
      break;
    }
    inside = t;
  }
  if (!outside) {
    if (Compatible(gas, limit)) return limit;
    outside = limit;
  }
  while (std::fabs(*outside - inside) > 1E-3L) {
    const long double middle = (inside + *outside) / 2;
    (Compatible(gas, middle) ? inside : *outside) = middle;
  }
  return inside;
}

std::optional<Range> FindCompatibleRange(GasCode gas) noexcept {
  const Correlation* row = Find(gas);
  if (row == nullptr || !Compatible(gas, kTwentyFiveCelsius)) return std::nullopt;
  return Range{CompatibleEdge(gas, row->range.lowK), CompatibleEdge(gas, row->range.highK)};
}

}  // namespace

std::optional<long double> TryReferenceViscosity(GasCode gas, long double kelvin) noexcept {
  const Correlation* row = Find(gas);
  if (row == nullptr || !Temperature(kelvin)) return std::nullopt;
  return Trapped([&] {
    Pin(kelvin);
    long double result = row->dilute(kelvin) * kMicro;
    return result;
  });
}

std::optional<long double> TryViscosityAtDensity(GasCode gas, long double kelvin,
                                                 long double molPerCubicMetre) noexcept {
  const Correlation* row = Find(gas);
  if (row == nullptr || !Temperature(kelvin) || !(molPerCubicMetre >= 0)) return std::nullopt;
  return Trapped([&] {
    Pin(kelvin, molPerCubicMetre);
    long double result = (row->dilute(kelvin) + row->excess(kelvin, molPerCubicMetre)) * kMicro;
    return result;
  });
}

std::optional<Range> ReferenceRange(GasCode gas) noexcept {
  const Correlation* row = Find(gas);
  if (row == nullptr) return std::nullopt;
  return row->range;
}

std::optional<Range> CompatibleRange(GasCode gas) noexcept {
  // Found once per gas: the search evaluates both models some hundreds of
  // times.
  static const std::array<std::optional<Range>, kCorrelations.size()> ranges = [] {
    std::array<std::optional<Range>, kCorrelations.size()> found;
    for (std::size_t i = 0; i < kCorrelations.size(); ++i)
      found[i] = FindCompatibleRange(kCorrelations[i].gas);
    return found;
  }();
  for (std::size_t i = 0; i < kCorrelations.size(); ++i)
    if (kCorrelations[i].gas == gas) return ranges[i];
  return std::nullopt;
}

std::string_view ReferenceSource(GasCode gas) noexcept {
  const Correlation* row = Find(gas);
  return row == nullptr ? std::string_view() : row->source;
}

}  // namespace viscref
