/*
 * Reads a file into a string in pieces of up to 4096 bytes.
 */
#include "engine/core/ReadFile.h"

#include <cstdio>

bool ReadFile(const std::string& path, std::string& out) {
    out.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char chunk[4096];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.append(chunk, n);
    // fread gives 0 both at the end and on an error; ferror tells them apart.
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}
