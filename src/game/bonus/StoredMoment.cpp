/*
 * Reads and writes clock moments as decimal text, falling back to the caller's present time so
 * that unreadable text counts as no time passed.
 */
#include "game/bonus/StoredMoment.h"

#include <cerrno>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/store/KeyValueStore.h"

namespace StoredMoment {

int64_t Read(KeyValueStore& store, const std::string& key, int64_t now) {
    if (!store.HasKey(key)) return now;
    const std::string text = store.GetString(key);
    // strtoll sets errno on overflow but does not clear it on success, so it must be zero
    // beforehand; text such as 12x is caught by the end pointer stopping at the x.
    errno = 0;
    char* end = nullptr;
    const long long ticks = text.empty() ? 0 : std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || errno != 0 || !end || *end != '\0' || ticks < 0) {
        Log::Warning("time: the stored moment \"%s\" under %s is not a tick count; reading it as now", text.c_str(),
                     key.c_str());
        return now;
    }
    return static_cast<int64_t>(ticks);
}

void Write(KeyValueStore& store, const std::string& key, int64_t ticks) { store.SetString(key, std::to_string(ticks)); }

double SecondsSince(int64_t then, int64_t now) {
    if (now <= then) return 0;
    return static_cast<double>(now - then) / static_cast<double>(kTicksPerSecond);
}

}  // namespace StoredMoment
