#pragma once

// The round values of a plot's axis and their texts, locale-free: the
// decimal separator is handed in.

#include <string>
#include <string_view>
#include <vector>

namespace ticks {

struct Tick {
  double value = 0;
  std::string text;  // the shortest text of the value, with the separator
};

// The multiples of the roundest step (1, 2 or 5 times a power of ten) that
// puts at most `most` of them between `low` and `high`, both included
// (the two may come in either order), in ascending order. A zero-width
// range gives the one value, written as the shortest text that reads back
// as it; a range that is not finite, or a `most` below 1, gives none.
// Texts are plain digits ("0.05", "-20", "1500"), or scientific ("2E-7",
// "1.5E21") below 1E-5 and from 1E15.
std::vector<Tick> Round(double low, double high, std::string_view separator, int most = 7);

}  // namespace ticks
