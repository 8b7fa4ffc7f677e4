#pragma once

// The text of a stored value: the shortest number text that, read as a field
// reads it and stored through the field's unit (units.h), gives the same
// double, bit for bit. What a link keeps of a method, so that the page that
// opens it computes from the same values as the page that made it.

#include <optional>
#include <string>

#include "units.h"

namespace calc {

// The shortest text, with "." as the decimal separator, that numtext::Parse
// reads and Store(value, reading) stores as `stored`; nullopt for a value
// that is not finite or that no text of up to 18 significant digits gives.
std::optional<std::string> StoredText(double stored, Scale reading);

// Whether two doubles are the same bits: -0 is not 0, and a NaN is itself.
bool SameBits(double a, double b) noexcept;

}  // namespace calc
