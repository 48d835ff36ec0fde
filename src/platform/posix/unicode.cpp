// Texts between UTF-8 and CP932 through iconv, the characters on which the
// hosts' tables disagree settled first.
#include "platform/unicode.h"

#include "platform/iconvtext.h"
#include "platform/posix/termcode.h"
#include "text/cp932table.h"
#include "text/sjis.h"
#include "text/utf8.h"

namespace tavro::platform {

bool unicodeready() { return Cp932ToUtf8().ready(); }

namespace {

// What becomes of a character that CP932 has no code for, or a byte that
// is not UTF-8.
enum class Unmapped { question, stop };

// The one way from UTF-8 to CP932: runs of characters through iconv, and
// each character that the hosts' tables disagree on by the shared rule's
// code instead. With Unmapped::stop nothing comes of a text that cannot be
// converted whole, and `bad` tells where it stopped.
std::optional<std::string> fromutf8(Iconv& cd, std::string_view utf8, Unmapped unmapped, std::size_t* bad) {
    if (!cd.ready()) {
        if (unmapped == Unmapped::question) return std::string(utf8);
        if (bad) *bad = 0;
        return std::nullopt;
    }
    cd.reset();
    std::string out;
    std::size_t start = 0;
    // The text between two settled characters.
    auto run = [&](std::size_t end) {
        std::string_view rest = utf8.substr(start, end - start);
        while (!rest.empty()) {
            int err = 0;
            const std::size_t used = cd.run(rest, out, err);
            if (err == 0) break;
            if (unmapped == Unmapped::stop) {
                if (bad) *bad = static_cast<std::size_t>(rest.data() - utf8.data()) + used;
                return false;
            }
            // A character CP932 lacks goes whole as "?", a stray byte alone.
            rest.remove_prefix(used);
            out.push_back('?');
            const std::size_t n = text::utf8length(rest);
            rest.remove_prefix(n ? n : 1);
        }
        return true;
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = text::utf8length(utf8, i);
        if (n > 1) {
            if (std::optional<std::string> code = text::cp932override(text::decodeutf8(utf8.substr(i, n)))) {
                if (!run(i)) return std::nullopt;
                if (code->empty()) {
                    if (unmapped == Unmapped::stop) {
                        if (bad) *bad = i;
                        return std::nullopt;
                    }
                    out.push_back('?');
                } else {
                    out += *code;
                }
                i += n;
                start = i;
                continue;
            }
        }
        i += n ? n : 1;
    }
    if (!run(utf8.size())) return std::nullopt;
    return out;
}

}  // namespace

std::string utf8tocp932(std::string_view utf8) {
    Iconv cd("CP932", "UTF-8");
    return *fromutf8(cd, utf8, Unmapped::question, nullptr);
}

std::optional<std::string> utf8tocp932whole(std::string_view utf8, std::size_t* bad) {
    Iconv cd("CP932", "UTF-8");
    return fromutf8(cd, utf8, Unmapped::stop, bad);
}

struct Cp932Texts::Host {
    Iconv cd{"CP932", "UTF-8"};
};

Cp932Texts::Cp932Texts() : host_(std::make_unique<Host>()) {}
Cp932Texts::~Cp932Texts() = default;

std::optional<std::string> Cp932Texts::whole(std::string_view utf8, std::size_t* bad) {
    return fromutf8(host_->cd, utf8, Unmapped::stop, bad);
}

std::optional<std::string> cp932toutf8whole(std::string_view cp932) {
    for (std::size_t i = 0; i < cp932.size(); ++i) {
        const auto c = static_cast<unsigned char>(cp932[i]);
        if (text::isleadbyte(c)) {
            // The trail byte is skipped so that it is not tested as a character of its own.
            ++i;
        } else if (text::isnocharbyte(c)) {
            return std::nullopt;
        }
    }
    return convertwhole("UTF-8", "CP932", cp932);
}

}  // namespace tavro::platform
