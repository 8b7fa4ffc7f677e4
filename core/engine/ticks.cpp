#include "ticks.h"

#include <cmath>
#include <optional>
#include <utility>

#include "numtext.h"

namespace ticks {
namespace {

// The decimal digits of `n`, without the C library's conversions.
std::string Digits(unsigned long long n) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + n % 10));
    n /= 10;
  } while (n != 0);
  return digits;
}

// The text of n × 10^e: plain digits, or scientific below 1E-5 and from
// 1E15, without trailing zeros.
std::string Text(long long n, int e, std::string_view separator) {
  if (n == 0) return "0";
  const bool negative = n < 0;
  std::string digits = Digits(negative ? 0ULL - static_cast<unsigned long long>(n)
                                       : static_cast<unsigned long long>(n));
  while (digits.back() == '0') {
    digits.pop_back();
    ++e;
  }
  const int count = static_cast<int>(digits.size());
  const int point = count + e;  // the digits before the decimal point
  const int lead = point - 1;   // the exponent of the leading digit
  std::string text = negative ? "-" : "";
  if (lead < -5 || lead >= 15) {
    text += digits.front();
    if (count > 1) text.append(separator).append(digits, 1);
    text += 'E';
    if (lead < 0) text += '-';
    text += Digits(static_cast<unsigned long long>(lead < 0 ? -lead : lead));
  } else if (point <= 0) {
    text.append("0").append(separator).append(static_cast<std::size_t>(-point), '0') += digits;
  } else if (point >= count) {
    text += digits;
    text.append(static_cast<std::size_t>(point - count), '0');
  } else {
    text.append(digits, 0, static_cast<std::size_t>(point))
        .append(separator)
        .append(digits, static_cast<std::size_t>(point));
  }
  return text;
}

double ValueOf(const std::string& text, std::string_view separator) {
  const std::optional<long double> read = numtext::Parse(text, separator);
  return read ? static_cast<double>(*read) : 0;
}

// The one value of a zero-width range, as the shortest text that reads
// back as it.
std::vector<Tick> One(double value, std::string_view separator) {
  if (value == 0) value = 0;  // no "-0"
  std::optional<std::string> text = numtext::Shortest(value, [&](const std::string& t) {
    const std::optional<long double> read = numtext::Parse(t, ".");
    return read && static_cast<double>(*read) == value;
  });
  if (!text) return {};
  std::string out;
  for (const char c : *text) {
    if (c == '.')
      out.append(separator);
    else
      out += c;
  }
  return {{value, out}};
}

}  // namespace

std::vector<Tick> Round(double low, double high, std::string_view separator, int most) {
  if (!std::isfinite(low) || !std::isfinite(high) || most < 1) return {};
  if (low > high) std::swap(low, high);
  if (low == high) return One(low, separator);
  const long double lo = low;
  const long double hi = high;
  // A step a little below the one that gives `most` ticks, then rounder
  // ones until at most `most` fit. The quotients allow for the rounding of
  // the division, so that an end on a multiple counts.
  int e = static_cast<int>(std::floor(std::log10((hi - lo) / most)));
  for (;; ++e) {
    for (const int m : {1, 2, 5}) {
      const long double step = m * std::pow(10.0L, e);
      const long double first = std::ceil(lo / step - 1e-9L);
      const long double last = std::floor(hi / step + 1e-9L);
      if (last - first + 1 > most) continue;
      if (std::fabs(first) > 1e17L || std::fabs(last) > 1e17L) return {};
      std::vector<Tick> ticks;
      for (auto k = static_cast<long long>(first); k <= static_cast<long long>(last); ++k) {
        std::string text = Text(k * m, e, separator);
        ticks.push_back({ValueOf(text, separator), std::move(text)});
      }
      return ticks;
    }
  }
}

}  // namespace ticks
