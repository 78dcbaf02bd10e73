#include <gtest/gtest.h>

#include <cstring>

#include "UiFixture.h"

// One widget's node and the top-most widget under a point are found along a branch, or walking back
// from the top, instead of collecting the whole canvas: they must agree with the full walk exactly.
namespace {

// Windows, faded and locked groups, a plain object (no rect) between rects, a scaled and turned
// panel, an inactive branch and a nested canvas: everything that changes a node on the way down.
struct Screens : UiFixture {
    GameObject* hidden = nullptr;
    GameObject* outside = nullptr;
    Screens() : UiFixture(720, 1280) {
        Build([this](GameObject* root) {
              GameObject* window = UiBuild::Panel(root, "Window", {0.1f, 0.1f}, {0.9f, 0.9f}, {0, 0, 0, 0.5f})->gameObject;
              auto* faded = window->AddComponent<CanvasGroup>();
              faded->alpha = 0.5f;
              faded->interactable = false;
              UiBuild::MakeButton(window, "Play", "Play", {0.5f, 0.3f}, {0, 0}, {300, 120});
              GameObject* plain = root->scene->CreateObject("Plain", window);  // no rect of its own
              GameObject* turned = UiBuild::Panel(plain, "Turned", {0.2f, 0.5f}, {0.8f, 0.7f}, {1, 0, 0, 1})->gameObject;
              turned->transform.SetLocalScale({0.8f, 1.3f, 1});
              turned->transform.SetLocalEulerAngles({0, 0, 25});
              UiBuild::MakeButton(turned, "Inner", "Inner", {0.5f, 0.5f}, {10, -20}, {200, 90});
              GameObject* layer = UiBuild::Rect(root, "Layer", {0, 0}, {1, 1})->gameObject;
              layer->AddComponent<CanvasGroup>()->blocksRaycasts = false;
              UiBuild::MakeButton(layer, "Through", "Through", {0.5f, 0.8f}, {0, 0}, {400, 160});
              GameObject* sub = UiBuild::Rect(root, "SubCanvas", {0.5f, 0}, {1, 0.5f})->gameObject;
              sub->AddComponent<Canvas>();
              UiBuild::MakeButton(sub, "Corner", "Corner", {0.5f, 0.5f}, {0, 0}, {150, 150});
              hidden = UiBuild::MakeButton(root, "Hidden", "Hidden", {0.5f, 0.5f}, {0, 0}, {500, 500})->gameObject;
              hidden->SetActive(false);
              outside = UiBuild::Rect(root->scene->CreateObject("Elsewhere"), "Outside", {0, 0}, {1, 1})->gameObject;
          });
    }
    void AllUnder(GameObject* o, std::vector<GameObject*>& out) {
        out.push_back(o);
        for (GameObject* c : o->transform.children()) AllUnder(c, out);
    }
};

bool SameBits(const UiNode& a, const UiNode& b) {
    return a.object == b.object && a.rect == b.rect && a.alpha == b.alpha && a.interactable == b.interactable &&
           a.blocksRaycasts == b.blocksRaycasts && std::memcmp(&a.localRect, &b.localRect, sizeof a.localRect) == 0 &&
           std::memcmp(&a.toScreen, &b.toScreen, sizeof a.toScreen) == 0;
}

}  // namespace

TEST(UiCanvasWalk, OneWidgetsNodeIsTheOneTheFullWalkGives) {
    Screens s;
    std::vector<GameObject*> everything;
    s.AllUnder(s.root(), everything);
    everything.push_back(s.outside);
    ASSERT_GT(everything.size(), 15u);
    std::vector<UiNode> all;
    s.canvas->Collect(all);
    for (GameObject* o : everything) {
        const UiNode* expected = nullptr;
        for (const UiNode& n : all)
            if (n.object == o) expected = &n;
        UiNode got;
        const bool found = s.canvas->NodeOf(o, got);
        ASSERT_EQ(found, expected != nullptr) << o->name;
        if (found) {
            EXPECT_TRUE(SameBits(got, *expected)) << o->name;
        }
    }
    UiNode ignored;
    EXPECT_FALSE(s.canvas->NodeOf(nullptr, ignored));
    s.canvas->SetEnabled(false);
    EXPECT_FALSE(s.canvas->NodeOf(s.root()->FindChild("Play"), ignored)) << "a canvas switched off shows nothing";
}

TEST(UiCanvasWalk, TheTopMostTakenNodeIsTheLastOneInDrawOrder) {
    Screens s;
    std::vector<UiNode> all;
    s.canvas->Collect(all);
    // Every widget whose window-space box holds the point is taken: many overlap, so order matters.
    for (float x = 5; x < 720; x += 37)
        for (float y = 5; y < 1280; y += 53) {
            const glm::vec2 p{x, y};
            const auto holds = [p](const UiNode& n) {
                const glm::vec3 local = glm::inverse(n.toScreen) * glm::vec3(p, 1);
                return n.localRect.Contains({local.x, local.y});
            };
            const UiNode* expected = nullptr;
            for (const UiNode& n : all)
                if (holds(n)) expected = &n;
            UiNode got;
            const bool found = s.canvas->TopMost(holds, got);
            ASSERT_EQ(found, expected != nullptr) << x << "," << y;
            if (found) {
                EXPECT_TRUE(SameBits(got, *expected)) << x << "," << y << " " << got.object->name;
            }
        }
}
