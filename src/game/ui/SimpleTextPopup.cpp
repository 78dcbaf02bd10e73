/*
 * Runs one pooled text from setup to return. SetupPopup places it, converts the colour words,
 * resets text and shadow, and starts a routine that glides to the destination, fades for a tenth
 * of a second and despawns the object. Since instances are reused, setup must overwrite whatever
 * the last fade left behind, and OnSpawned must supply the pool before the routine ends.
 */
#include "game/ui/SimpleTextPopup.h"

#include <algorithm>

#include "engine/core/ObjectPool.h"
#include "engine/routine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMarkup.h"
#include "game/ui/CanvasPoint.h"

namespace {
struct NamedColor {
    const char* name;
    const char* hex;
};
// Names missing from this table pass through unchanged, so hex values can be written directly.
constexpr NamedColor kNamedColors[] = {{"red", "#FF3B30"},   {"yellow", "#FFD60A"}, {"green", "#34C759"},
                                       {"blue", "#0A84FF"},  {"white", "#FFFFFF"},  {"black", "#000000"},
                                       {"orange", "#FF9500"}};
}  // namespace

// Copies the text while counting open colour tags, and closes those still open at each line break
// and at the end. "<color=red>A<color=yellow>B" therefore gets two closing tags after B.
std::string SimpleTextPopup::ToTextMarkup(const std::string& source) {
    std::string out;
    int open = 0;
    auto closeLine = [&] {
        for (; open > 0; open--) out += "</color>";
    };
    for (size_t i = 0; i < source.size();) {
        if (source[i] == '\n') {
            closeLine();
            out += '\n';
            i++;
            continue;
        }
        if (source.compare(i, 8, "</color>") == 0) {
            if (open > 0) open--;
            out += "</color>";
            i += 8;
            continue;
        }
        if (source.compare(i, 7, "<color=") == 0) {
            // A tag with no closing bracket is not treated as markup; its characters are copied as
            // they are.
            const size_t end = source.find('>', i);
            if (end != std::string::npos) {
                std::string value = source.substr(i + 7, end - i - 7);
                for (const NamedColor& c : kNamedColors)
                    if (value == c.name) value = c.hex;
                out += "<color=" + value + ">";
                open++;
                i = end + 1;
                continue;
            }
        }
        out += source[i++];
    }
    closeLine();
    return out;
}

void SimpleTextPopup::Wake() {
    if (!text) text = gameObject->GetComponentInChildren<Text>(true);
    if (text) defColor = text->color;
    // Remembers the shadow's initial alpha, because setup and the fade both overwrite it.
    if (shadow) shadowAlpha = shadow->color.a;
}

void SimpleTextPopup::SetupPopup(glm::vec2 startPoint, glm::vec2 pointToMove, const std::string& t, glm::vec2 scale,
                                 glm::vec4 color, float flyDuration) {
    CanvasPoint::Place(gameObject->GetComponent<RectTransform>(), startPoint);
    // A rise still running from earlier would move this popup too and could despawn it in the
    // middle of the new text.
    StopRoutine(rise);
    pointDestination = pointToMove;
    timeToFlyToPoint = flyDuration;
    if (text) {
        text->text = ToTextMarkup(t);
        text->color = color;
    }
    if (shadow) {
        shadow->text = TextMarkup::Strip(ToTextMarkup(t));
        // The shadow follows the text's opacity: a remembered alpha of 0.5 with a text alpha of
        // 0.8 gives 0.4.
        shadow->color.a = shadowAlpha * color.a;
    }
    transform().SetLocalScale({scale.x, scale.y, 0});
    rise = StartRoutine(RiseRoutine());
}

Routine SimpleTextPopup::RiseRoutine() {
    RectTransform* rect = gameObject->GetComponent<RectTransform>();
    co_await CanvasPoint::Glide(rect, pointDestination, timeToFlyToPoint, time());
    CanvasPoint::Place(rect, pointDestination);
    // The starting colour is read once; scaling the current alpha each frame would compound the
    // fade.
    const glm::vec4 c = text ? text->color : glm::vec4(1, 1, 1, 1);
    float fade = 0;
    while (fade < 0.1f) {
        fade += time().deltaTime;
        // Halfway through, at 0.05 seconds, left is 0.5; the clamp makes the last step land on
        // exactly 0 even after a long frame.
        const float left = 1 - std::clamp(fade / 0.1f, 0.0f, 1.0f);
        if (text) text->color = {c.r, c.g, c.b, c.a * left};
        if (shadow) shadow->color.a = shadowAlpha * c.a * left;
        // No extra frame is waited after the last step, so the invisible popup goes back to the
        // pool at once.
        if (fade < 0.1f) co_await NextFrame();
    }
    if (mainPool) mainPool->Despawn(gameObject);
}
