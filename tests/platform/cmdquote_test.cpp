// The command line as cmd users write it: what the system's splitting then
// gives is checked on Windows by the console tests; here, which lines change.
#include <gtest/gtest.h>

#include "platform/cmdquote.h"

namespace tavro::platform {
namespace {

TEST(CmdQuote, AFoldersTrailingBackslashBeforeTheClosingQuoteIsKept) {
    struct Case {
        std::wstring line, meant;
        bool changed;
    };
    const Case cases[] = {
        // A folder in quotes with its trailing backslash, before a blank
        // and at the end of the line.
        {LR"(tavro.exe -MMAIL.TXT "My Down\" CUP.DEF)", LR"(tavro.exe -MMAIL.TXT "My Down\\" CUP.DEF)", true},
        {LR"(tavro.exe "My Down\")", LR"(tavro.exe "My Down\\")", true},
        {L"tavro.exe \"My Down\\\"\tCUP.DEF", L"tavro.exe \"My Down\\\\\"\tCUP.DEF", true},
        // Three backslashes: one escapes the quote, the others pair.
        {LR"(tavro.exe "a\\\" b)", LR"(tavro.exe "a\\\\" b)", true},
        // Already written by the system's rules, or not a closing quote.
        {LR"(tavro.exe "My Down\\" CUP.DEF)", LR"(tavro.exe "My Down\\" CUP.DEF)", false},
        {LR"(tavro.exe "say \"hi\"now")", LR"(tavro.exe "say \"hi\"now")", false},
        // A quote inside a name before a blank is taken for the end too: no
        // file name holds a quote.
        {LR"(tavro.exe "say \"hi\" now")", LR"(tavro.exe "say \"hi\\" now")", true},
        {LR"(tavro.exe a\" b)", LR"(tavro.exe a\" b)", false},  // outside quotes
        {LR"(tavro.exe "a""b\" c)", LR"(tavro.exe "a""b\\" c)", true},
        {LR"(tavro.exe C:\DATA\ *.DAT)", LR"(tavro.exe C:\DATA\ *.DAT)", false},
        // The program's name takes no escapes.
        {LR"("C:\Program Files\tavro\" x)", LR"("C:\Program Files\tavro\" x)", false},
        {LR"("C:\tavro.exe" "D\")", LR"("C:\tavro.exe" "D\\")", true},
    };
    for (const Case& c : cases) {
        bool changed = !c.changed;
        EXPECT_EQ(cmdusersline(c.line, &changed), c.meant) << std::string(c.line.begin(), c.line.end());
        EXPECT_EQ(changed, c.changed);
    }
}

}  // namespace
}  // namespace tavro::platform
