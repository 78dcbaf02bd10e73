/*
 * Drops lines below a minimum level and hands the rest to an installed sink, or to stderr when
 * there is none. The printf-style calls format first and then go through Write, which checks the
 * level itself because callers can also reach it directly. The sink and the level are statics
 * inside functions, made on first use, so logging during static start-up finds them ready.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>

namespace Log {
namespace {
Sink& CurrentSink() {
    static Sink sink;
    return sink;
}
LogLevel& MinimumLevel() {
#ifdef __EMSCRIPTEN__
    static LogLevel level = LogLevel::Warning;  // a player's console is no place for routine lines
#else
    static LogLevel level = LogLevel::Info;
#endif
    return level;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}
bool Wanted(LogLevel level) { return static_cast<int>(level) >= static_cast<int>(MinimumLevel()); }
void Format(LogLevel level, const char* fmt, va_list args) {
    // A dropped line is not worth formatting: the headless runner drops every info line.
    if (!Wanted(level)) return;
    // vsnprintf cuts a longer message to 1023 characters and a closing zero; Write has no such
    // limit.
    char buffer[1024];
    vsnprintf(buffer, sizeof buffer, fmt, args);
    Write(level, buffer);
}
}  // namespace

void Write(LogLevel level, const std::string& line) {
    if (!Wanted(level)) return;
    // A sink gets the level and the bare line; the "[warning]" style prefix is added for stderr
    // alone.
    if (CurrentSink()) {
        CurrentSink()(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
}

void Info(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    Format(LogLevel::Info, fmt, args);
    va_end(args);
}
void Warning(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    Format(LogLevel::Warning, fmt, args);
    va_end(args);
}
void Error(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    Format(LogLevel::Error, fmt, args);
    va_end(args);
}

Sink SetSink(Sink sink) {
    // A moved-from function may hold anything, so the assignment that follows must come before the
    // next Write.
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }
// Sets the same level as SetMinimumLevel, so whichever was called last wins.
void SetVerbose(bool verbose) { MinimumLevel() = verbose ? LogLevel::Info : LogLevel::Warning; }
bool Verbose() { return MinimumLevel() == LogLevel::Info; }
}  // namespace Log
