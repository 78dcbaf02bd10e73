#pragma once
// The looks of space, made by code: the prey above the sea (satellites, asteroids, space junk, capsules
// and stations, facing +z like every prey model) and the backdrop of stars and planets round the camera.
#include "engine/render/Mesh.h"

namespace SpaceMeshes {

Mesh Satellite(int scheme);     // a box body with two solar wings and a dish
Mesh Asteroid(int scheme);      // a lumpy rock
Mesh SpaceJunk(int scheme);     // a spent rocket stage with loose panels
Mesh SpaceCapsule(int scheme);  // a cone capsule with its heat shield
Mesh SpaceStation(int scheme);  // a ring round a hub with solar wings

// Stars on a shell of radius `kSkyRadius` round the origin and two planets, for an unlit material.
constexpr float kSkyRadius = 600.0f;
Mesh StarField();

}  // namespace SpaceMeshes
