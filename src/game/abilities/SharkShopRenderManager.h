#pragma once
// The shop's turntable: the display models stand apart in a row before the camera, the row glides so
// the chosen one comes to the middle, and that one turns slowly. Models of sharks not owned show as
// black silhouettes.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

class GameObject;
class ShopSnakeID;

class SharkShopRenderManager : public Component {
public:
    GameObject* cameraRender = nullptr;   // the row of models, moved so the shown one is centred
    GameObject* currentObject = nullptr;  // the shown model
    float moveSpeed = 8, rotateSpeed = 40;
    float spacing = 4;                    // between models along the row
    std::vector<GameObject*> sharkList;   // each with a ShopSnakeID
    ShopSnakeID* currentSnakeID = nullptr;

    SharkShopRenderManager() { JoinBeats(Beat::Update); }
    void Update() override;

    void SetObject(int id);
    // Black for a shark not owned, its own colours for one owned.
    void SetSilhouette(bool silhouette);
    int count() const { return static_cast<int>(sharkList.size()); }

private:
    float rowTarget = 0;
};
