/*
 * Shows one display model at a time, gliding the row towards it and turning it a little each
 * frame.
 */
#include "game/abilities/SharkShopRenderManager.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/routine/Time.h"
#include "engine/scene/GameObject.h"
#include "game/abilities/ShopSnakeID.h"

void SharkShopRenderManager::Update() {
    const float dt = time().deltaTime;
    if (cameraRender) {
        glm::vec3 p = cameraRender->transform.localPosition();
        // The clamp stops a long frame from overshooting: at moveSpeed 8, 0.2 seconds gives 1.6,
        // cut to 1, which lands on the target.
        p.x += (rowTarget - p.x) * std::clamp(moveSpeed * dt, 0.0f, 1.0f);
        cameraRender->transform.SetLocalPosition(p);
    }
    if (currentObject) {
        glm::vec3 e = currentObject->transform.localEulerAngles();
        e.y += rotateSpeed * dt;
        currentObject->transform.SetLocalEulerAngles(e);
    }
}

void SharkShopRenderManager::SetObject(int id) {
    // A bad index leaves the shown model as it is.
    if (id < 0 || id >= count() || !sharkList[id]) return;
    if (currentObject && currentObject != sharkList[id]) currentObject->SetActive(false);
    currentObject = sharkList[id];
    currentObject->SetActive(true);
    currentSnakeID = currentObject->GetComponent<ShopSnakeID>();
    // A model at x 8 is centred when the row stands at -8.
    rowTarget = -currentObject->transform.localPosition().x;
}

void SharkShopRenderManager::SetSilhouette(bool silhouette) {
    if (!currentObject) return;
    std::vector<MeshRenderer*> renderers;
    currentObject->GetComponentsInChildren(renderers, true);
    for (MeshRenderer* r : renderers) r->color = silhouette ? glm::vec4(0, 0, 0, 1) : glm::vec4(1, 1, 1, 1);
}
