#pragma once

// The fault trap shared by the physics: one computation under fpfault's
// flag test, its fault reported and turned into "no result".

#include <optional>

#include "fpfault.h"
#include "futils.h"

namespace physics_detail {

// Runs one computation under the fault trap. A fault is reported at level 2
// and gives no result. The caller's fault flags are as they were on entry
// afterwards: a fault swallowed here must not reach a trap around the call,
// and one raised before the call must still reach it.
template <class Fn>
std::optional<long double> Trapped(Fn&& compute) noexcept {
  const fpfault::SavedFlags saved = fpfault::SaveFlags();
  std::optional<long double> result;
  try {
    result = fpfault::Checked(compute);
  } catch (const fpfault::FloatFault& fault) {
    futils::LogText(fault.what(), 2, 1, futils::kInvalidHandle);
    result.reset();
  }
  fpfault::RestoreFlags(saved);
  return result;
}

}  // namespace physics_detail
