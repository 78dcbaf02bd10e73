#pragma once

#include <string>

// Reads a whole file into `out` (bytes as they are). False when it cannot be opened or read; the
// caller says what it does instead. Plain stdio: the phone page carries no stream library.
bool ReadFile(const std::string& path, std::string& out);
