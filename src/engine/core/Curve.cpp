/*
 * Builds time-sorted keyframe curves, from code or from JSON, and evaluates them as cubic Hermite
 * segments. The constructor sorts its keys and AddKey inserts in place, because Evaluate finds its
 * segment by binary search and relies on that order. CurveFromJson checks each key before handing
 * the whole list to the constructor, so JSON keys may come in any order.
 */
#include "engine/core/Curve.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

Curve::Curve(std::vector<Keyframe> k) : keys(std::move(k)) {
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// Equal times give slope 0 instead of a division by zero.
Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

// A key whose time is already present goes after the existing ones, matching the stable sort in
// the constructor.
void Curve::AddKey(Keyframe k) {
    auto it = std::upper_bound(keys.begin(), keys.end(), k.time, [](float t, const Keyframe& key) { return t < key.time; });
    keys.insert(it, k);
}

float Curve::Evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The two early returns leave t strictly between the first and last times, so `it` is neither
    // begin() nor end() and `it - 1` is valid.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& key) { return x < key.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time, hence the factor dt. For Linear(0, 0, 2, 4) at t =
    // 0.5, s is 0.25 and the terms are 0 + 0.5625 + 0.625 - 0.1875 = 1.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

bool CurveFromJson(const nlohmann::json& j, Curve& out, std::string* error) {
    out = Curve();
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        out = Curve();
        return false;
    };
    if (!j.is_array() || j.empty()) return fail("a curve must be a non-empty array of keys");
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < j.size(); i++) {
        const auto& k = j[i];
        Keyframe key;
        if (k.is_array()) {
            if (k.size() != 2 && k.size() != 4) return fail("key " + std::to_string(i) + " needs 2 or 4 numbers");
            for (const auto& n : k)
                if (!n.is_number()) return fail("key " + std::to_string(i) + " holds a non-number");
            key.time = k[0].get<float>();
            key.value = k[1].get<float>();
            if (k.size() == 4) {
                key.inTangent = k[2].get<float>();
                key.outTangent = k[3].get<float>();
            }
        } else if (k.is_object()) {
            if (!k.contains("time") || !k.contains("value") || !k["time"].is_number() || !k["value"].is_number())
                return fail("key " + std::to_string(i) + " needs numeric time and value");
            key.time = k["time"].get<float>();
            key.value = k["value"].get<float>();
            // Tangents are optional here: a missing or non-numeric one stays 0 and is no error.
            if (k.contains("in") && k["in"].is_number()) key.inTangent = k["in"].get<float>();
            if (k.contains("out") && k["out"].is_number()) key.outTangent = k["out"].get<float>();
        } else {
            return fail("key " + std::to_string(i) + " is neither an array nor an object");
        }
        keys.push_back(key);
    }
    out = Curve(std::move(keys));
    return true;
}
