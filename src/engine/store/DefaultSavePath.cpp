/*
 * Builds the save file's path from the first usable of two environment variables, with the working
 * folder as the last resort; it only puts text together and creates no folder.
 */
#include "engine/store/DefaultSavePath.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace {
const char* const kSaveFile = "save.db";

bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

// Trailing slashes of folder collapse to one: "/data//" and "game" give "/data/game". The root "/"
// stays as it is, and an empty folder gives a relative path.
std::string Join(std::string folder, const std::string& name) {
    if (folder.empty()) return name;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder != "/") folder += '/';
    return folder + name;
}
}  // namespace

std::string DefaultSavePath(const std::string& gameFolder, const char* xdgDataHome, const char* home) {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (IsSet(xdgDataHome) && xdgDataHome[0] == '/') return Join(Join(xdgDataHome, gameFolder), kSaveFile);
    if (IsSet(home)) return Join(Join(Join(home, ".local/share"), gameFolder), kSaveFile);
    Log::Warning("neither XDG_DATA_HOME nor HOME is set; saving to %s/%s in the working folder", gameFolder.c_str(),
                 kSaveFile);
    return Join(gameFolder, kSaveFile);
}

std::string DefaultSavePath(const std::string& gameFolder) {
    return DefaultSavePath(gameFolder, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}
