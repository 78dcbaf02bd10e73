/*
 * Checks how the save path is built from XDG_DATA_HOME and HOME, first passed as arguments and
 * then read from the environment. An absolute XDG_DATA_HOME wins, then HOME, then a path relative
 * to the working folder.
 */
#include "engine/store/DefaultSavePath.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "StoreTestSupport.h"

namespace {
// A null pointer means the variable is unset.
struct PathCase {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};
}  // namespace

TEST(DefaultSavePath, FollowsXdgDataHomeThenHome) {
    const PathCase cases[] = {
        {"/data", "/home/fin", "/data/shark-ocean/save.db"},
        {"/data/", "/home/fin", "/data/shark-ocean/save.db"},
        {"/", "/home/fin", "/shark-ocean/save.db"},
        {nullptr, "/home/fin", "/home/fin/.local/share/shark-ocean/save.db"},
        {"", "/home/fin/", "/home/fin/.local/share/shark-ocean/save.db"},
        // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
        {"data", "/home/fin", "/home/fin/.local/share/shark-ocean/save.db"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdgDataHome ? c.xdgDataHome : "(unset)") +
                     " HOME=" + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(DefaultSavePath(c.xdgDataHome, c.home), c.expected);
    }
}

TEST(DefaultSavePath, WithoutAnyHomeWarnsAndUsesTheWorkingFolder) {
    LogCapture log;
    EXPECT_EQ(DefaultSavePath(nullptr, ""), "shark-ocean/save.db");
    EXPECT_EQ(log.At(LogLevel::Warning).size(), 1u);
}

TEST(DefaultSavePath, ReadsTheEnvironment) {
    const char* oldXdg = getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(DefaultSavePath(), "/tmp/xdg-test/shark-ocean/save.db");
    // Decided by the pointer, not the text, so a variable that was unset does not come back as an
    // empty one.
    if (oldXdg) {
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}
