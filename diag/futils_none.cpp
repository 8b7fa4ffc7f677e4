// The message writer for a build that writes no messages: the browser page
// and the replay tool under node, where nobody reads them and the writer's
// formatting (fmt) would only make the page larger. Only the entry that the
// physics calls is here; it reports faults at level 2, which the real writer
// drops too while the threshold is at its start value 0. Any other use fails
// to link.

#include "futils.h"

namespace futils {

void LogText(std::string_view, std::int32_t, std::uint8_t, Handle) noexcept {}

}  // namespace futils
