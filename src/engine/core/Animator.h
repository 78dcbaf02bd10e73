#pragma once
// Named animation values (floats, flags and one-shot triggers) that game code sets and a model's
// animation components read.
#include <string>
#include <unordered_map>

#include "engine/scene/Component.h"

class Animator : public Component {
public:
    void SetFloat(const std::string& name, float value) { floats[name] = value; }
    float GetFloat(const std::string& name, float fallback = 0) const {
        auto it = floats.find(name);
        return it == floats.end() ? fallback : it->second;
    }
    void SetBool(const std::string& name, bool value) { bools[name] = value; }
    bool GetBool(const std::string& name) const {
        auto it = bools.find(name);
        return it != bools.end() && it->second;
    }
    void SetTrigger(const std::string& name) { triggers[name] = true; }
    // True once per SetTrigger: the reader consumes it.
    bool ConsumeTrigger(const std::string& name) {
        auto it = triggers.find(name);
        if (it == triggers.end() || !it->second) return false;
        it->second = false;
        return true;
    }

private:
    std::unordered_map<std::string, float> floats;
    std::unordered_map<std::string, bool> bools;
    std::unordered_map<std::string, bool> triggers;
};
