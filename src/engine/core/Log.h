#pragma once
// The engine's log: plain lines at three levels. Lines go to stderr unless a sink is installed
// (tests install one to read what was logged). The phone build starts quiet (warnings and errors
// only); the desktop game decides from its command line through SetVerbose.
#include <functional>
#include <string>

enum class LogLevel { Info, Warning, Error };

namespace Log {
using Sink = std::function<void(LogLevel, const std::string&)>;

void Info(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void Warning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void Error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void Write(LogLevel level, const std::string& line);

// Replaces the sink; an empty sink restores stderr. Returns the previous sink.
Sink SetSink(Sink sink);
// Lines below this level are dropped (the headless runner keeps only warnings by default).
void SetMinimumLevel(LogLevel level);
// Routine information lines on (true) or off; warnings and errors are always written.
void SetVerbose(bool verbose);
bool Verbose();
}  // namespace Log
