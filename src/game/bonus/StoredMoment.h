#pragma once
// Moments of the local clock kept in the save as decimal tick counts (100 ns since 1 January of year 1),
// and the seconds between two of them as the time bonuses count them.
#include <cstdint>
#include <string>

class KeyValueStore;

namespace StoredMoment {
// The moment stored under `key`; `now` when there is none, and `now` with a warning when it does not
// read as a whole number of ticks.
int64_t Read(KeyValueStore& store, const std::string& key, int64_t now);
void Write(KeyValueStore& store, const std::string& key, int64_t ticks);
// Seconds from `then` to `now`; a clock set back reads as no time at all.
double SecondsSince(int64_t then, int64_t now);
}  // namespace StoredMoment
