// The check run's work files, named from the environment.
#include "driver/checkrun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include "support/tempdir.h"

namespace tavro {
namespace {

TEST(WorkFiles, WorkFileGoesToTemp) {
    test::TempDir dir(true);
    ASSERT_TRUE(test::makedir(dir.file("DATA")));
    test::writebytes(dir.file("DATA/WEPON.DAT"), "");
    test::writebytes(dir.file("DATA/WVER.$$$"), "V1.0");
    struct Case {
        const char* temp;  // nullptr: unset
        const char* workfile;
    };
    const Case cases[] = {
        {nullptr, "_TAVRO.$$$"},
        {"", "_TAVRO.$$$"},
        {"C:\\TMP", "C:\\TMP\\_TAVRO.$$$"},
        {"C:\\TMP\\", "C:\\TMP\\_TAVRO.$$$"},
        {"/var/tmp", "/var/tmp\\_TAVRO.$$$"},
    };
    for (const Case& c : cases) {
        if (c.temp) {
            test::setvar("TEMP", c.temp);
        } else {
            test::unsetvar("TEMP");
        }
        platform::BufferConsole con;
        RunContext ctx(con);
        ctx.set.chk = true;  // an empty directory then ends without the usage screen
        ctx.set.wepdir = "DATA";  // weapon data without records: -CHK lists nothing
        EXPECT_EQ(checkrun(ctx), 0);
        EXPECT_EQ(ctx.files.workfile, c.workfile) << (c.temp ? c.temp : "(unset)");
        EXPECT_EQ(ctx.files.listfile, "_TAVRO.LST");
        EXPECT_EQ(ctx.files.errfile, "_TAVRO.ERR");
    }
}

}  // namespace
}  // namespace tavro
