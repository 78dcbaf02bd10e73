/*
 * Checks how the save file's path is built from a folder name, an XDG data folder and a home
 * folder. The first two tests pass both folders as arguments, so their results don't depend on the
 * machine; the last uses the one-argument form, which takes them from the process environment.
 */
#include "engine/store/DefaultSavePath.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "StoreTestSupport.h"

namespace {
struct PathCase {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};
}  // namespace

// The folder is the caller's: the engine names no game.
TEST(DefaultSavePath, FollowsXdgDataHomeThenHome) {
    const PathCase cases[] = {
        {"/data", "/home/fin", "/data/reef-game/save.db"},
        {"/data/", "/home/fin", "/data/reef-game/save.db"},
        {"/", "/home/fin", "/reef-game/save.db"},
        {nullptr, "/home/fin", "/home/fin/.local/share/reef-game/save.db"},
        {"", "/home/fin/", "/home/fin/.local/share/reef-game/save.db"},
        // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
        {"data", "/home/fin", "/home/fin/.local/share/reef-game/save.db"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdgDataHome ? c.xdgDataHome : "(unset)") +
                     " HOME=" + (c.home ? c.home : "(unset)"));
        // Joining leaves exactly one slash: /data and /data/ give the same path, and / gives
        // /reef-game/save.db.
        EXPECT_EQ(DefaultSavePath("reef-game", c.xdgDataHome, c.home), c.expected);
    }
}

TEST(DefaultSavePath, WithoutAnyHomeWarnsAndUsesTheWorkingFolder) {
    LogCapture log;
    EXPECT_EQ(DefaultSavePath("reef-game", nullptr, ""), "reef-game/save.db");
    EXPECT_EQ(log.At(LogLevel::Warning).size(), 1u);
}

TEST(DefaultSavePath, ReadsTheEnvironment) {
    const char* oldXdg = getenv("XDG_DATA_HOME");
    // Copied because the setenv below may invalidate the pointer getenv returned.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(DefaultSavePath("reef-game"), "/tmp/xdg-test/reef-game/save.db");
    if (oldXdg) {
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}
