#pragma once
// Where the desktop game keeps its save: $XDG_DATA_HOME/shark-ocean/save.db, else
// ~/.local/share/shark-ocean/save.db.
#include <string>

std::string DefaultSavePath();
// The same rule from given variable values (null or empty means unset), so it can be tested.
std::string DefaultSavePath(const char* xdgDataHome, const char* home);
