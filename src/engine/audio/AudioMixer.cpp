/*
 * Keeps a tree of volume groups in decibels and turns it into gains. Exposed parameters give a
 * group's volume a public name, through which SetFloat and snapshots change it. TransitionTo
 * records start and target volumes, and Update must then be called with the elapsed time to move
 * them; one transition runs at a time. Groups are stored by index, and parameters and blends refer
 * to them that way.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

// NaN is handled first because std::clamp would return it unchanged, and it would then spread into
// the gains.
static float ClampDb(float db, const char* what) {
    if (std::isnan(db)) {
        Log::Warning("audio: %s is not a number; using %.0f dB", what, kMinVolumeDb);
        return kMinVolumeDb;
    }
    return std::clamp(db, kMinVolumeDb, kMaxVolumeDb);
}

// The lowest volume is true silence, not a very small gain. Above it, 20 dB is a factor of ten, so
// 0 dB gives 1 and 20 dB gives 10.
float AudioMixer::DbToGain(float db) {
    if (db <= kMinVolumeDb) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

// A name already in use returns the existing group, with its parent and volume unchanged.
int AudioMixer::AddGroup(const std::string& name, const std::string& parentName, float volumeDb) {
    int parent = -1;
    if (!parentName.empty()) {
        // Looked up before the new group is added, so a parent's index is lower than its child's
        // and no loop can form.
        parent = FindGroup(parentName);
        if (parent < 0) Log::Warning("audio: group '%s' has no parent '%s'; made a root", name.c_str(), parentName.c_str());
    }
    if (int existing = FindGroup(name); existing >= 0) return existing;
    groups.push_back(Group{name, parent, ClampDb(volumeDb, name.c_str())});
    return static_cast<int>(groups.size()) - 1;
}

int AudioMixer::FindGroup(const std::string& name) const {
    for (size_t i = 0; i < groups.size(); i++)
        if (groups[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& AudioMixer::GroupName(int group) const {
    // The function returns a reference, so an unknown group needs an empty string that outlives
    // the call.
    static const std::string none;
    return group >= 0 && group < GroupCount() ? groups[static_cast<size_t>(group)].name : none;
}

int AudioMixer::GroupParent(int group) const {
    return group >= 0 && group < GroupCount() ? groups[static_cast<size_t>(group)].parent : -1;
}

float AudioMixer::GroupVolumeDb(int group) const {
    return group >= 0 && group < GroupCount() ? groups[static_cast<size_t>(group)].volumeDb : kMinVolumeDb;
}

// Multiplies the gains up to the root, so one silent ancestor mutes the group. An index outside
// the list, such as -1, gives a gain of 1.
float AudioMixer::EffectiveGain(int group) const {
    float gain = 1.0f;
    // Parents always come before their children, so the walk up ends.
    for (int g = group; g >= 0 && g < GroupCount(); g = groups[static_cast<size_t>(g)].parent)
        gain *= DbToGain(groups[static_cast<size_t>(g)].volumeDb);
    return gain;
}

const AudioMixer::Parameter* AudioMixer::FindParameter(const std::string& name) const {
    for (auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

bool AudioMixer::ExposeParameter(const std::string& parameter, const std::string& groupName) {
    const int group = FindGroup(groupName);
    if (group < 0) {
        Log::Warning("audio: cannot expose '%s': no group '%s'", parameter.c_str(), groupName.c_str());
        return false;
    }
    for (auto& p : parameters)
        if (p.name == parameter) {
            // Exposing a known name again points it at the new group. A running transition keeps
            // the group it started with.
            p.group = group;
            return true;
        }
    parameters.push_back(Parameter{parameter, group});
    return true;
}

bool AudioMixer::SetFloat(const std::string& parameter, float db) {
    const Parameter* p = FindParameter(parameter);
    if (!p) {
        Log::Warning("audio: no exposed parameter '%s'", parameter.c_str());
        return false;
    }
    groups[static_cast<size_t>(p->group)].volumeDb = ClampDb(db, parameter.c_str());
    // A value set by hand wins over a running transition of the same group.
    std::erase_if(transition, [&](const Blend& b) { return b.group == p->group; });
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& db) const {
    const Parameter* p = FindParameter(parameter);
    if (!p) return false;
    db = groups[static_cast<size_t>(p->group)].volumeDb;
    return true;
}

// A known name is overwritten in place, so pointers returned for it earlier stay valid and show
// the new values.
AudioMixerSnapshot* AudioMixer::AddSnapshot(const AudioMixerSnapshot& snapshot) {
    if (AudioMixerSnapshot* existing = FindSnapshot(snapshot.name)) {
        *existing = snapshot;
        return existing;
    }
    snapshots.push_back(std::make_unique<AudioMixerSnapshot>(snapshot));
    return snapshots.back().get();
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(const std::string& name) const {
    for (auto& s : snapshots)
        if (s->name == name) return s.get();
    return nullptr;
}

// Replaces a running transition and starts from the volumes reached so far. Unknown parameters are
// skipped while the rest still blend.
void AudioMixer::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
    transition.clear();
    for (auto& [parameter, db] : snapshot.values) {
        const Parameter* p = FindParameter(parameter);
        if (!p) {
            Log::Warning("audio: snapshot '%s' names no exposed parameter '%s'", snapshot.name.c_str(), parameter.c_str());
            continue;
        }
        transition.push_back(Blend{p->group, groups[static_cast<size_t>(p->group)].volumeDb, ClampDb(db, parameter.c_str())});
    }
    transitionLength = std::isnan(seconds) ? 0.0f : std::max(0.0f, seconds);
    transitionElapsed = 0.0f;
    // Makes a transition of zero seconds take effect at once instead of at the next update.
    Update(0.0f);
}

// Moves linearly in decibels: from 0 to -20 dB over 2 s, the volume after 0.5 s is -5 dB. Zero or
// negative time adds nothing.
void AudioMixer::Update(float realSeconds) {
    if (transition.empty()) return;
    if (realSeconds > 0) transitionElapsed += realSeconds;
    // Decided before the division, so a length of zero is not divided by. The last step then sets
    // the exact target, free of rounding.
    const bool done = transitionElapsed >= transitionLength;
    const float k = done ? 1.0f : transitionElapsed / transitionLength;
    for (auto& b : transition) groups[static_cast<size_t>(b.group)].volumeDb = done ? b.to : b.from + (b.to - b.from) * k;
    if (done) transition.clear();
}
