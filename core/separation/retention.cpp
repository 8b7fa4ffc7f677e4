#include "retention.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace retention {

namespace {

constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---- Gauss–Kronrod 7–15 -------------------------------------------------------

// The 15-point Kronrod extension of the 7-point Gauss rule on [-1, 1]
// (Piessens et al., QUADPACK, 1983, routine QK15): the nodes from the outside
// in, the last one the centre, with their Kronrod weights; the Gauss rule
// uses every second node and the centre.
constexpr std::array<long double, 8> kKronrodNodes{
    0.991455371120812639206854697526329L, 0.949107912342758524526189684047851L,
    0.864864423359769072789712788640926L, 0.741531185599394439863864773280788L,
    0.586087235467691130294144845693013L, 0.405845151377397166906606412076961L,
    0.207784955007898467600689403773245L, 0.0L};
constexpr std::array<long double, 8> kKronrodWeights{
    0.022935322010529224963732008058970L, 0.063092092629978553290700663189204L,
    0.104790010322250183839876322541518L, 0.140653259715525918745189590510238L,
    0.169004726639267902826583426598550L, 0.190350578064785409913256402421014L,
    0.204432940075298892414161999234649L, 0.209482141084727828012999174891714L};
constexpr std::array<long double, 4> kGaussWeights{
    0.129484966168869693270611432679082L, 0.279705391489276667901467771423780L,
    0.381830050505118944950369775488975L, 0.417959183673469387755102040816327L};

struct Quadrature {
  long double value;  // the Kronrod sum
  long double error;  // |Kronrod - Gauss|, a generous bound for a smooth integrand
};

template <class F>
Quadrature GaussKronrod(const F& f, long double a, long double b) {
  const long double centre = (a + b) / 2;
  const long double half = (b - a) / 2;
  const long double fc = f(centre);
  long double kronrod = kKronrodWeights[7] * fc;
  long double gauss = kGaussWeights[3] * fc;
  for (std::size_t j = 0; j < 7; ++j) {
    const long double dx = half * kKronrodNodes[j];
    const long double pair = f(centre - dx) + f(centre + dx);
    kronrod += kKronrodWeights[j] * pair;
    if (j % 2 == 1) gauss += kGaussWeights[j / 2] * pair;
  }
  return {kronrod * half, std::fabs((kronrod - gauss) * half)};
}

// ---- 1/t_M between two corners --------------------------------------------------

// The hold-up time is the one costly input (a flow solution per call) and the
// same for every compound, so it is asked once per stretch of the program, at
// Chebyshev points, and each compound's integration evaluates the
// interpolant. A stretch whose interpolant does not converge (a bend the
// corners do not show) is halved until it does.
constexpr int kChebyshevDegree = 32;
// Coefficients below this share of the largest are dropped; what the
// interpolant then misses is far below the integration's tolerance.
constexpr long double kChebyshevTolerance = 1E-11L;
constexpr int kMaxHalvings = 8;

struct ChebyshevPiece {
  long double low = 0;
  long double high = 0;
  std::vector<long double> coefficients;
};

struct HoldUpFailure {
  double time;
};

class ReciprocalHoldUp {
 public:
  // The fit of 1/t_M(t, T(t)) on [t0, t1], T linear from T0 to T1; nullopt
  // with the time of the first hold-up time that is not above zero.
  static std::optional<ReciprocalHoldUp> Fit(const HoldUpTime& holdUpTime, long double t0,
                                             long double t1, long double T0, long double T1,
                                             HoldUpFailure* failure) {
    ReciprocalHoldUp fit;
    const auto reciprocal = [&](long double t, bool* ok) {
      const long double share = t1 > t0 ? (t - t0) / (t1 - t0) : 0;
      const long double kelvin = T0 + (T1 - T0) * share;
      const double tm = holdUpTime(static_cast<double>(t), static_cast<double>(kelvin));
      if (!(std::isfinite(tm) && tm > 0)) {
        *ok = false;
        failure->time = static_cast<double>(t);
        return 0.0L;
      }
      return 1.0L / tm;
    };
    if (!fit.Add(reciprocal, t0, t1, 0)) return std::nullopt;
    return fit;
  }

  long double operator()(long double t) const {
    const ChebyshevPiece* piece = &pieces_.front();
    if (pieces_.size() > 1) {
      const auto after =
          std::upper_bound(pieces_.begin(), pieces_.end(), t,
                           [](long double time, const ChebyshevPiece& p) { return time < p.high; });
      piece = after == pieces_.end() ? &pieces_.back() : &*after;
    }
    // Clenshaw's recurrence at x in [-1, 1].
    const long double half = (piece->high - piece->low) / 2;
    const long double x = half > 0 ? (t - (piece->low + piece->high) / 2) / half : 0;
    long double b1 = 0, b2 = 0;
    const std::vector<long double>& c = piece->coefficients;
    for (std::size_t k = c.size() - 1; k > 0; --k) {
      const long double b0 = 2 * x * b1 - b2 + c[k];
      b2 = b1;
      b1 = b0;
    }
    return x * b1 - b2 + c[0];
  }

 private:
  template <class F>
  bool Add(const F& f, long double low, long double high, int halvings) {
    constexpr int n = kChebyshevDegree;
    std::array<long double, n + 1> values{};
    const long double centre = (low + high) / 2;
    const long double half = (high - low) / 2;
    bool ok = true;
    for (int j = 0; j <= n && ok; ++j)
      values[j] = f(centre + half * std::cos(std::numbers::pi_v<long double> * j / n), &ok);
    if (!ok) return false;
    // c_k = (2/n) Σ'' v_j cos(π j k / n), the end terms halved, and c_0 and
    // c_n halved once more.
    std::array<long double, n + 1> c{};
    long double largest = 0;
    for (int k = 0; k <= n; ++k) {
      long double sum = 0;
      for (int j = 0; j <= n; ++j) {
        const long double term =
            values[j] * std::cos(std::numbers::pi_v<long double> * ((j * k) % (2 * n)) / n);
        sum += (j == 0 || j == n) ? term / 2 : term;
      }
      c[k] = sum * 2 / n;
      if (k == 0 || k == n) c[k] /= 2;
      largest = std::max(largest, std::fabs(c[k]));
    }
    const long double tail = std::max({std::fabs(c[n]), std::fabs(c[n - 1]), std::fabs(c[n - 2])});
    if (tail > kChebyshevTolerance * largest && halvings < kMaxHalvings && high > low) {
      return Add(f, low, centre, halvings + 1) && Add(f, centre, high, halvings + 1);
    }
    std::size_t kept = n + 1;
    while (kept > 1 && std::fabs(c[kept - 1]) <= kChebyshevTolerance * largest) --kept;
    pieces_.push_back({low, high, std::vector<long double>(c.begin(), c.begin() + kept)});
    return true;
  }

  std::vector<ChebyshevPiece> pieces_;
};

// ---- The migration integral -------------------------------------------------------

// The absolute error allowed in the integral over one stretch between corners
// (the integral to elution is 1). The retention time then errs by less than
// this share of itself for each stretch it spans: far inside
// kRelativeTolerance, so that the tests can hold it there.
constexpr long double kStretchTolerance = 1E-9L;
constexpr int kMaxDepth = 40;

struct Stretch {
  long double t0, t1;  // min
  long double T0, T1;  // K
  ReciprocalHoldUp reciprocal;

  long double Kelvin(long double t) const {
    return t1 > t0 ? T0 + (T1 - T0) * ((t - t0) / (t1 - t0)) : T1;
  }
};

// A solute's ln k on the column: ln k_ref + ln(β_ref / β), with the
// constants of its K-centric parameters taken out of the loop.
struct LnK {
  long double tchar, slope, c, shift;

  LnK(const Solute& s, long double phaseRatio)
      : tchar(s.characteristicTemperature),
        slope(s.heatCapacityChange / kGasConstant + tchar / s.characteristicConstant),
        c(s.heatCapacityChange / kGasConstant),
        shift(std::log(s.referencePhaseRatio / phaseRatio)) {}

  long double operator()(long double kelvin) const {
    return slope * (tchar / kelvin - 1) + c * std::log(kelvin / tchar) + shift;
  }
};

struct Crossing {
  long double time;
  const Stretch* stretch;
};

// The time in [a, b] at which `before` + ∫_a^t g reaches 1, the integral over
// [a, b] being at least that; Newton's method on the integral, kept inside
// the bracket, each integral one Gauss–Kronrod rule on a part of a panel the
// rule already integrates to the tolerance.
template <class G>
long double Cross(const G& g, long double a, long double b, long double before, long double panel) {
  long double low = a, high = b;
  long double t = a + (b - a) * std::clamp((1 - before) / panel, 0.0L, 1.0L);
  for (int i = 0; i < 60; ++i) {
    const long double miss = before + (t > a ? GaussKronrod(g, a, t).value : 0) - 1;
    if (miss == 0) return t;
    (miss < 0 ? low : high) = t;
    long double next = t - miss / g(t);
    if (!(next > low && next < high)) next = (low + high) / 2;
    const bool settled = std::fabs(next - t) <= 1E-15L * std::fabs(next);
    t = next;
    if (settled || high - low <= 1E-15L * std::fabs(high)) break;
  }
  return t;
}

// Where ∫ dt / (t_M (1 + k)) reaches 1 within the program, or nullopt with
// the integral over the whole program in *total.
std::optional<Crossing> Integrate(const std::vector<Stretch>& stretches, const LnK& lnk,
                                  long double* total) {
  long double sum = 0;
  struct Panel {
    long double a, b;
    int depth;
  };
  std::vector<Panel> todo;
  for (const Stretch& s : stretches) {
    const auto g = [&](long double t) {
      return s.reciprocal(t) / (1 + std::exp(lnk(s.Kelvin(t))));
    };
    const long double perMinute = kStretchTolerance / (s.t1 - s.t0);
    // Left to right, so that the first panel that reaches 1 holds the elution.
    todo.assign(1, {s.t0, s.t1, 0});
    while (!todo.empty()) {
      const Panel p = todo.back();
      todo.pop_back();
      const Quadrature q = GaussKronrod(g, p.a, p.b);
      const long double allowed = std::max(perMinute * (p.b - p.a), 1E-13L * q.value);
      if (q.error > allowed && p.depth < kMaxDepth) {
        const long double middle = (p.a + p.b) / 2;
        todo.push_back({middle, p.b, p.depth + 1});
        todo.push_back({p.a, middle, p.depth + 1});
        continue;
      }
      if (sum + q.value >= 1) return Crossing{Cross(g, p.a, p.b, sum, q.value), &s};
      sum += q.value;
    }
  }
  *total = sum;
  return std::nullopt;
}

std::optional<PredictError> CheckProgram(std::span<const Corner> program) {
  if (program.empty()) return PredictError{PredictProblem::kBadProgram, 0, 0};
  for (std::size_t i = 0; i < program.size(); ++i) {
    const Corner& c = program[i];
    const bool timeOk =
        std::isfinite(c.time) && (i == 0 ? c.time == 0 : c.time >= program[i - 1].time);
    const bool kelvinOk = std::isfinite(c.temperature) && c.temperature > 0;
    if (!timeOk || !kelvinOk) return PredictError{PredictProblem::kBadProgram, i, 0};
  }
  return std::nullopt;
}

}  // namespace

bool IsValid(const Solute& s) noexcept {
  const auto positive = [](double v) { return std::isfinite(v) && v > 0; };
  return positive(s.characteristicTemperature) && positive(s.characteristicConstant) &&
         std::isfinite(s.heatCapacityChange) && positive(s.referencePhaseRatio);
}

long double LnReferenceRetentionFactor(const Solute& solute, long double kelvin) noexcept {
  return LnK(solute, solute.referencePhaseRatio)(kelvin);
}

long double LeastRetentionTemperature(const Solute& solute, long double low,
                                      long double high) noexcept {
  const LnK lnk(solute, solute.referencePhaseRatio);
  long double least = lnk(low) <= lnk(high) ? low : high;
  if (lnk.c != 0) {
    const long double turn = lnk.slope * lnk.tchar / lnk.c;
    if (turn > low && turn < high && lnk(turn) < lnk(least)) least = turn;
  }
  return least;
}

long double RetentionFactor(const Solute& solute, long double kelvin,
                            long double phaseRatio) noexcept {
  return std::exp(LnK(solute, phaseRatio)(kelvin));
}

double ThinFilmPhaseRatio(double diameter, double film) noexcept {
  if (!(std::isfinite(diameter) && std::isfinite(film) && diameter > 0 && film > 0)) return kNaN;
  return static_cast<double>(static_cast<long double>(diameter) / (4.0L * film));
}

PredictResult Predict(std::span<const Solute> solutes, std::span<const Corner> program,
                      const HoldUpTime& holdUpTime, double phaseRatio) {
  PredictResult result;
  if (!(std::isfinite(phaseRatio) && phaseRatio > 0)) {
    result.error = PredictError{PredictProblem::kNoFilm, 0, 0};
    return result;
  }
  if (const auto bad = CheckProgram(program)) {
    result.error = bad;
    return result;
  }
  for (std::size_t i = 0; i < solutes.size(); ++i) {
    if (!IsValid(solutes[i])) {
      result.error = PredictError{PredictProblem::kBadSolute, i, 0};
      return result;
    }
  }

  std::vector<Stretch> stretches;
  HoldUpFailure failure{0};
  for (std::size_t i = 1; i < program.size(); ++i) {
    const Corner &from = program[i - 1], &to = program[i];
    if (to.time == from.time) continue;
    auto fit = ReciprocalHoldUp::Fit(holdUpTime, from.time, to.time, from.temperature,
                                     to.temperature, &failure);
    if (!fit) {
      result.error = PredictError{PredictProblem::kNoHoldUpTime, 0, failure.time};
      return result;
    }
    stretches.push_back({from.time, to.time, from.temperature, to.temperature, std::move(*fit)});
  }
  const Corner& first = program.front();
  const Corner& last = program.back();
  const double finalHoldUp = holdUpTime(last.time, last.temperature);
  if (!(std::isfinite(finalHoldUp) && finalHoldUp > 0)) {
    result.error = PredictError{PredictProblem::kNoHoldUpTime, 0, last.time};
    return result;
  }

  result.rows.reserve(solutes.size());
  for (std::size_t i = 0; i < solutes.size(); ++i) {
    const LnK lnk(solutes[i], phaseRatio);
    Prediction row;
    row.solute = i;
    row.initialRetentionFactor = static_cast<double>(std::exp(lnk(first.temperature)));
    long double total = 0;
    long double time = 0, kelvin = last.temperature;
    if (const auto crossing = Integrate(stretches, lnk, &total)) {
      time = crossing->time;
      kelvin = crossing->stretch->Kelvin(time);
      row.elution = Elution::kInProgram;
    } else {
      // The final hold, held on: constant temperature and hold-up time, so
      // the rest of the integral grows linearly.
      const long double k = std::exp(lnk(kelvin));
      time = last.time + (1 - total) * finalHoldUp * (1 + k);
      row.elution =
          std::isfinite(static_cast<double>(time)) ? Elution::kBeyondProgram : Elution::kNever;
      if (row.elution == Elution::kNever) time = kInfinity;
    }
    row.retentionTime = static_cast<double>(time);
    row.elutionTemperature = static_cast<double>(kelvin);
    row.retentionFactorAtElution = static_cast<double>(std::exp(lnk(kelvin)));
    result.rows.push_back(row);
  }
  std::stable_sort(
      result.rows.begin(), result.rows.end(),
      [](const Prediction& a, const Prediction& b) { return a.retentionTime < b.retentionTime; });
  return result;
}

}  // namespace retention
