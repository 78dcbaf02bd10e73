#pragma once
// The pieces of the ocean scene the game moves and tints (BuildOcean makes them).
class GameObject;
class Camera;

struct OceanLook {
    GameObject* camera = nullptr;     // tagged "MainCamera"
    Camera* cameraComponent = nullptr;
    GameObject* waterPlane = nullptr;  // follows the shark on x/z; stays at y = 0
    GameObject* seaFloor = nullptr;    // follows the shark too, far below
    GameObject* farWall = nullptr;     // hangs under the surface far ahead, where the fog closes
};
