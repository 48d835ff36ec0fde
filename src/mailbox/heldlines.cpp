#include "mailbox/heldlines.h"

namespace tavro::mailbox {

void HeldLines::writeerr(std::string_view line) {
    std::string_view text = line;
    if (text.starts_with("tavro: ")) text.remove_prefix(7);
    if (text.ends_with('\n')) text.remove_suffix(1);
    const bool error = failed() && lasterror() == text && lasterror() != seen_;
    seen_ = lasterror();
    lines_.push_back({error, std::string(text)});
}

void HeldLines::sayon(platform::Console& con) const {
    for (const Line& line : lines_) {
        if (line.error) {
            con.error(line.text);
        } else {
            con.warn(line.text);
        }
    }
}

}  // namespace tavro::mailbox
