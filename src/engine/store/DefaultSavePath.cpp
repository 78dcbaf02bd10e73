/*
 * Builds the save's path from two variable values alone, creating no folder and touching no file.
 * The overload without arguments only feeds it the process environment.
 */
#include "engine/store/DefaultSavePath.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace {
const char* const kGameFolder = "shark-ocean";
const char* const kSaveFile = "save.db";

bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

std::string Join(std::string folder, const std::string& name) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder != "/") folder += '/';
    return folder + name;
}
}  // namespace

std::string DefaultSavePath(const char* xdgDataHome, const char* home) {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (IsSet(xdgDataHome) && xdgDataHome[0] == '/')
        return Join(Join(xdgDataHome, kGameFolder), kSaveFile);
    if (IsSet(home)) return Join(Join(Join(home, ".local/share"), kGameFolder), kSaveFile);
    Log::Warning("neither XDG_DATA_HOME nor HOME is set; saving to %s/%s in the working folder",
                 kGameFolder, kSaveFile);
    return Join(kGameFolder, kSaveFile);
}

std::string DefaultSavePath() { return DefaultSavePath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }
