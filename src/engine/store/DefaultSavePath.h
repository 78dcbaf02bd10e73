#pragma once
// Where a desktop game keeps its save: $XDG_DATA_HOME/<gameFolder>/save.db, else
// ~/.local/share/<gameFolder>/save.db. The app names the folder.
#include <string>

std::string DefaultSavePath(const std::string& gameFolder);
// The same rule from given variable values (null or empty means unset), so it can be tested.
std::string DefaultSavePath(const std::string& gameFolder, const char* xdgDataHome, const char* home);
