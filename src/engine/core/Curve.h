#pragma once
// A keyframed curve evaluated at a float: Hermite segments between keys with in and out tangents,
// held flat before the first key and after the last.
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class Curve {
public:
    std::vector<Keyframe> keys;  // kept sorted by time

    Curve() = default;
    explicit Curve(std::vector<Keyframe> k);
    // A straight line through two points (tangents set to its slope).
    static Curve Linear(float t0, float v0, float t1, float v1);

    float Evaluate(float t) const;
    void AddKey(Keyframe k);
    bool empty() const { return keys.empty(); }
};

// Reads a curve from designer JSON: an array of [time, value] or [time, value, inTangent, outTangent]
// or objects {"time","value","in","out"}. Returns false and leaves `out` empty on malformed input.
bool CurveFromJson(const nlohmann::json& j, Curve& out, std::string* error = nullptr);
