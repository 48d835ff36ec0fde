// A build without GMime (TAVRO_MAILBOX=OFF) writes no replies: --replies is
// refused before the run does any work.
#include "replies/compose.h"

namespace tavro::replies {

bool available() { return false; }

Reply compose(const Entry&, std::string_view, std::string_view, bool) { return {}; }

}  // namespace tavro::replies
