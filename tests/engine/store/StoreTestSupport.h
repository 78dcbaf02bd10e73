/*
 * Ties a temporary directory and the redirected log sink to the lifetime of an object, so a test
 * that stops early still gives both back. Files can also be read and overwritten as raw bytes,
 * without going through a store.
 */
#pragma once
// Helpers for the store tests: a temp folder removed afterwards, a log capture, file bytes.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "shark-store-XXXXXX").string();
        // mkdtemp replaces the X's in the string it is given, hence the mutable buffer. On failure
        // path stays empty, which callers can test.
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return path + "/" + name; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path)) names.push_back(entry.path().filename());
        // Directory iteration has no defined order.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string path;
};

class LogCapture {
public:
    LogCapture() {
        // The sink holds this, so the capture must not be copied or moved while installed.
        previous = Log::SetSink([this](LogLevel level, const std::string& line) { lines.push_back({level, line}); });
    }
    ~LogCapture() { Log::SetSink(previous); }
    std::vector<std::string> At(LogLevel level) const {
        std::vector<std::string> found;
        for (const auto& line : lines)
            if (line.first == level) found.push_back(line.second);
        return found;
    }

    std::vector<std::pair<LogLevel, std::string>> lines;

private:
    Log::Sink previous;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
