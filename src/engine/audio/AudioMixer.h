#pragma once
// Mixer groups in a tree, each with a volume in decibels (-80 dB is silence), parameters exposed
// by name on group volumes, and snapshots that blend parameters linearly in dB over a set time.
#include <memory>
#include <string>
#include <utility>
#include <vector>

constexpr float kMinVolumeDb = -80.0f;
constexpr float kMaxVolumeDb = 20.0f;

// A saved mixer state: the value each listed exposed parameter takes.
struct AudioMixerSnapshot {
    std::string name;
    std::vector<std::pair<std::string, float>> values;  // parameter name, dB
};

class AudioMixer {
public:
    // Adds a group under `parentName` (empty: a root) and returns its index; an existing name is reused.
    int AddGroup(const std::string& name, const std::string& parentName = "", float volumeDb = 0.0f);
    int FindGroup(const std::string& name) const;  // -1 when missing
    int GroupCount() const { return static_cast<int>(groups.size()); }
    const std::string& GroupName(int group) const;
    int GroupParent(int group) const;  // -1 for a root
    float GroupVolumeDb(int group) const;
    // The linear gain of the group times that of every group above it.
    float EffectiveGain(int group) const;

    // Maps `parameter` to the volume of `groupName`; false (and a warning) when the group is missing.
    bool ExposeParameter(const std::string& parameter, const std::string& groupName);
    bool SetFloat(const std::string& parameter, float db);
    bool GetFloat(const std::string& parameter, float& db) const;

    // Adds or replaces a snapshot; the pointer stays valid for the mixer's life.
    AudioMixerSnapshot* AddSnapshot(const AudioMixerSnapshot& snapshot);
    AudioMixerSnapshot* FindSnapshot(const std::string& name) const;
    // Blends from the current values to the snapshot's, reaching them exactly after `seconds`.
    void TransitionTo(const AudioMixerSnapshot& snapshot, float seconds);
    // Advances the running transition by real time.
    void Update(float realSeconds);
    bool inTransition() const { return !transition.empty(); }

    static float DbToGain(float db);

private:
    struct Group {
        std::string name;
        int parent = -1;
        float volumeDb = 0.0f;
    };
    struct Parameter {
        std::string name;
        int group = -1;
    };
    struct Blend {
        int group;
        float from;
        float to;
    };
    const Parameter* FindParameter(const std::string& name) const;

    std::vector<Group> groups;
    std::vector<Parameter> parameters;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots;
    std::vector<Blend> transition;
    float transitionLength = 0.0f;
    float transitionElapsed = 0.0f;
};
