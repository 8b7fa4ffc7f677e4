#include "timeline.h"

#include <algorithm>
#include <cmath>

namespace method {

std::vector<Corner> WithCornersAt(std::span<const Corner> program, std::span<const double> times) {
  std::vector<Corner> corners(program.begin(), program.end());
  if (program.empty()) return corners;
  for (const double t : times) {
    if (!(std::isfinite(t) && t > corners.front().time && t < corners.back().time)) continue;
    const auto after = std::upper_bound(corners.begin(), corners.end(), t,
                                        [](double time, const Corner& c) { return time < c.time; });
    const Corner& low = *(after - 1);
    if (low.time == t) continue;
    const long double share = (static_cast<long double>(t) - low.time) / (after->time - low.time);
    const long double kelvin = low.temperature + (after->temperature - low.temperature) * share;
    corners.insert(after, Corner{t, static_cast<double>(kelvin)});
  }
  return corners;
}

}  // namespace method
