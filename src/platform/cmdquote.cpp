#include "platform/cmdquote.h"

namespace tavro::platform {

namespace {

bool blank(wchar_t c) { return c == L' ' || c == L'\t'; }

}  // namespace

std::wstring cmdusersline(std::wstring_view line, bool* changed) {
    std::wstring out;
    out.reserve(line.size() + 4);
    if (changed) *changed = false;
    std::size_t i = 0;
    // The program's own name: quotes only group, nothing is escaped.
    bool quoted = false;
    for (; i < line.size() && (quoted || !blank(line[i])); ++i) {
        if (line[i] == L'"') quoted = !quoted;
        out.push_back(line[i]);
    }
    quoted = false;
    while (i < line.size()) {
        const wchar_t c = line[i];
        if (c == L'\\') {
            std::size_t slashes = 0;
            while (i < line.size() && line[i] == L'\\') {
                ++slashes;
                ++i;
            }
            out.append(slashes, L'\\');
            if (i >= line.size() || line[i] != L'"') continue;
            if (slashes % 2 == 1) {
                const bool ends = i + 1 >= line.size() || blank(line[i + 1]);
                if (quoted && ends) {
                    // The last backslash is the folder's, and the quote
                    // closes the argument.
                    out.push_back(L'\\');
                    if (changed) *changed = true;
                    out.push_back(L'"');
                    quoted = false;
                    ++i;
                    continue;
                }
                out.push_back(L'"');  // an escaped quote, kept in the text
                ++i;
                continue;
            }
            // An even number: the quote below opens or closes.
        }
        if (line[i] == L'"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == L'"') {
                out.append(L"\"\"");  // a quote in quoted text
                i += 2;
                continue;
            }
            quoted = !quoted;
        }
        out.push_back(line[i]);
        ++i;
    }
    return out;
}

}  // namespace tavro::platform
