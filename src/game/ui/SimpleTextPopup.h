#pragma once
// A pooled line of text (damage numbers, upgrade texts, warnings) that rises, fades and goes back to its pool.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

class ObjectPool;
class Text;

class SimpleTextPopup : public Component {
public:
    glm::vec4 defColor{1, 1, 1, 1};
    ObjectPool* mainPool = nullptr;
    glm::vec2 pointDestination{0, 0};  // in its parent's popup coordinates (CanvasPoint.h)
    Text* text = nullptr;
    Text* shadow = nullptr;  // a dark copy under the text (colour words left out), faded with it
    float timeToFlyToPoint = 0.3f;

    void Wake() override;

    void OnSpawned(ObjectPool* pool) { mainPool = pool; }
    void SetupPopup(glm::vec2 startPoint, glm::vec2 pointToMove, const std::string& t, glm::vec2 scale,
                    glm::vec4 color, float flyDuration);

    // The game's colour words ("<color=red>", open to the end of the line) in the text element's markup.
    static std::string ToTextMarkup(const std::string& source);

private:
    Routine RiseRoutine();
    RoutineId rise = 0;
    float shadowAlpha = 0.5f;
};
