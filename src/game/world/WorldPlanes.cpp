/*
 * Lays scenery ahead of the shark and keeps it in step with the shark's size level. The strip
 * spawners share one rule: Update tests the distance to spawnZ, LayPiece picks a template and has
 * the subclass build it, and a component on the piece destroys it once passed. Spawners hold
 * handles, so a destroyed piece reads as empty until its entry is dropped. Surface tiles are also
 * re-placed from baseZ every frame, while the ribbon and the ocean volume follow the shark by
 * rules of their own.
 */
#include "game/world/WorldPlanes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/art/Art.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/world/FoodData.h"
#include "game/world/SkyManager.h"

namespace {
constexpr float kShortestPiece = 1.0f;  // a shorter piece would be laid every frame without moving on
constexpr float kTileMeshLength = 60.0f;  // the surface tile models are built this long

// Without an attribute everything is sized as for level 0.
int LevelOf(const GameAttribute* a) { return a ? a->currentLvl : 0; }
}  // namespace

// The result points into `worlds`, so it is good only until that vector changes.
const WorldStyle* StyleForLevel(const std::vector<WorldStyle>& worlds, int level) {
    const int i = ChooseByLevel(worlds, level, [](const WorldStyle& w) { return w.sizeStart; });
    return i < 0 ? nullptr : &worlds[static_cast<size_t>(i)];
}

// ---- the shared laying rule ----

int WorldStripSpawner::SizeLevel() const { return LevelOf(sizeAtt); }

float WorldStripSpawner::Length() const { return std::max(kShortestPiece, pieceLength.GetValue(SizeLevel())); }

void WorldStripSpawner::Start() {
    // An attribute set by the scene wins; the game's own is only the fallback.
    if (!sizeAtt && GameCore::instance) sizeAtt = GameCore::instance->sizeAttribute;
}

void WorldStripSpawner::Update() {
    if (!player) return;
    // With spawnZ 60, length 70 and look-ahead 140, a piece is laid once the shark is past -150. A
    // shark standing at 0 therefore gets pieces at 60, 130 and 200 over three frames, then none
    // until it passes 60.
    if (player->transform.position().z > spawnZ - Length() - sharkSizeProperties.GetValue(SizeLevel())) LayPiece();
}

void WorldStripSpawner::LayPiece() {
    // Going from the back means an erase shifts only entries already looked at.
    for (size_t i = spawnedObjects.size(); i-- > 0;)
        if (!spawnedObjects[i]) spawnedObjects.erase(spawnedObjects.begin() + static_cast<long>(i));
    const WorldStyle* style = GetWorld();
    // The null test must come first, as Templates needs a style. Nothing is laid and spawnZ stays
    // put, so laying is tried again each frame and resumes at the same place once the size level
    // has templates.
    if (!style || Templates(*style).empty()) {
        if (!warnedEmpty) {
            Log::Warning("%s: no templates for size level %d; laying none", What(), SizeLevel());
            warnedEmpty = true;
        }
        return;
    }
    const std::vector<std::string>& templates = Templates(*style);
    const std::string& model = templates[static_cast<size_t>(picks.Range(0, static_cast<int>(templates.size())))];
    GameObject* piece = MakePiece(*style, model, spawnZ);
    auto* life = piece->AddComponent<WorldPieceController>();
    life->player = player;
    life->sizeAtt = sizeAtt;
    life->additionalSize = behind;
    spawnedObjects.push_back(Handle<GameObject>(piece));
    // Moves on only after the piece was built at the old spawnZ, so the next one starts where this
    // one ends.
    spawnZ += Length();
    piecesLaid++;
}

void WorldStripSpawner::MoveAllPlanesBackByZ(float amountZ) {
    // spawnZ and the pieces must move by the same amount, or a gap or overlap would open at the
    // next piece.
    spawnZ -= amountZ;
    for (const Handle<GameObject>& o : spawnedObjects)
        if (GameObject* piece = o.Get()) {
            glm::vec3 p = piece->transform.position();
            p.z -= amountZ;
            piece->transform.SetPosition(p);
        }
}

int WorldStripSpawner::LiveCount() const {
    // Counts live handles rather than the list's size, because destroyed pieces stay listed until
    // the next laying.
    return static_cast<int>(std::count_if(spawnedObjects.begin(), spawnedObjects.end(),
                                          [](const Handle<GameObject>& o) { return bool(o); }));
}

void WorldPieceController::Update() {
    // The margin is read at the current size level, not the one at laying. A piece at 60 with a
    // margin of 60 goes once the shark passes 120; without a player it stays.
    if (player && player->transform.position().z > transform().position().z + additionalSize.GetValue(LevelOf(sizeAtt)))
        scene().Destroy(gameObject);
}

// ---- the three kinds of piece ----

GameObject* OceanWorldGenerator::MakePiece(const WorldStyle& style, const std::string& model, float z) {
    GameObject* plane = scene().CreateObject("WorldPlane");
    const int level = SizeLevel();
    // Depths count downward from the surface at y = 0, so a depth of 30 puts the plane at y = -30.
    plane->transform.SetLocalPosition({0, -(floorKeeper ? floorKeeper->FloorDepth(level) : floorDepth.GetValue(level)), z});
    Art::BuildScenery(scene(), plane, model);
    // Called after the scenery is built, so the callback can work on the finished plane.
    if (dressPlane) dressPlane(plane, style);
    return plane;
}

GameObject* EnvironmentSpawnManager::MakePiece(const WorldStyle&, const std::string& model, float z) {
    GameObject* strip = scene().CreateObject("SceneryStrip");
    strip->transform.SetLocalPosition({0, 0, z});
    auto* banks = strip->AddComponent<EnvironmentPlaneController>();
    banks->sizeByShark = sizeByShark;
    banks->sizeAtt = sizeAtt;
    banks->leftSide = Art::BuildScenery(scene(), strip, model);
    banks->rightSide = Art::BuildScenery(scene(), strip, model);
    banks->rightSide->transform.SetLocalEulerAngles({0, 180, 0});  // the same bank, seen from the lane
    // Places the banks at once instead of leaving both on the centre line until the first update.
    // A Wake that runs before the sides are set finds them null and moves nothing.
    banks->PlaceBanks();
    return strip;
}

void EnvironmentPlaneController::PlaceBanks() {
    const float x = sizeByShark.GetValue(LevelOf(sizeAtt));
    for (auto [side, sign] : {std::pair{leftSide, -1.0f}, std::pair{rightSide, 1.0f}})
        if (side) {
            // Only x is replaced, so a bank keeps any height or z shift it was given.
            glm::vec3 p = side->transform.localPosition();
            side->transform.SetLocalPosition({sign * x, p.y, p.z});
        }
}

void WaterPlaneSpawnManager::Start() {
    WorldStripSpawner::Start();
    // Taken before any tile is laid, so tile 0 lands on the spawnZ the scene chose.
    baseZ = spawnZ;
}

void WaterPlaneSpawnManager::Update() {
    // Tiles left behind go from the front of the list; the first tile still listed keeps its place.
    const float length = Length();
    while (!spawnedObjects.empty() && !spawnedObjects.front()) {
        spawnedObjects.erase(spawnedObjects.begin());
        // The next tile becomes index 0, so the base takes over its place: with base 0 and length
        // 60, dropping the front tile makes the base 60, where the second tile already lies.
        baseZ += length;
    }
    // Worked out afresh because the length changes with the size level: base 60 and two tiles of
    // 60 give 180. It must precede the shared Update, which tests spawnZ and lays there.
    spawnZ = baseZ + length * static_cast<float>(spawnedObjects.size());
    WorldStripSpawner::Update();
    const float width = sizePerShark.GetValue(SizeLevel());
    // Runs after laying, so a new tile is included. When the length grows from 60 to 72, every
    // tile is stretched by 1.2 and moved to match, which leaves no seams.
    for (size_t i = 0; i < spawnedObjects.size(); i++)
        if (GameObject* tile = spawnedObjects[i].Get()) {
            const glm::vec3 p = tile->transform.position();
            tile->transform.SetPosition({p.x, p.y, baseZ + length * static_cast<float>(i)});
            tile->transform.SetLocalScale({width, 1, length / kTileMeshLength});
        }
}

void WaterPlaneSpawnManager::MoveAllPlanesBackByZ(float amountZ) {
    WorldStripSpawner::MoveAllPlanesBackByZ(amountZ);
    // Without this the next Update would put the tiles and spawnZ back where they were before the
    // move.
    baseZ -= amountZ;
}

GameObject* WaterPlaneSpawnManager::MakePiece(const WorldStyle&, const std::string& model, float z) {
    GameObject* tile = scene().CreateObject("WaterTile");
    tile->transform.SetLocalPosition({0, 0, z});
    tile->transform.SetLocalScale({sizePerShark.GetValue(SizeLevel()), 1, Length() / kTileMeshLength});
    Art::BuildScenery(scene(), tile, model);
    return tile;
}

// ---- the three-tile ribbon ----

void WorldSpawner::Lay() {
    GameObject* tile = scene().CreateObject("RibbonTile");
    tile->transform.SetLocalPosition(pos);
    // A bare node still counts as a tile, so the ribbon advances the same way without a model.
    if (!waterPlane.empty()) Art::BuildScenery(scene(), tile, waterPlane);
    current = Handle<GameObject>(tile);
    list.push_back(current);
}

void WorldSpawner::Update() {
    if (!current) Lay();  // the newest was taken from outside: start again where the ribbon stands
    if (player) {
        const float behind = current->transform.position().z - player->transform.position().z;
        // `behind` is how far the newest tile lies ahead of the shark. Laying leaves it under
        // kAhead + stepSize, 500 by default, so a gap above 900 means the world was moved. The
        // stepSize test also guards the division below.
        if (stepSize > 0 && behind > kAhead + stepSize * static_cast<float>(kTiles)) {
            // Whole steps, so the ribbon's pattern still meets itself tile to tile.
            const float back = std::floor((behind - kAhead) / stepSize) * stepSize;
            // A gap of 1150 gives four whole steps of 200, so everything moves back 800 and the
            // newest tile ends up 350 ahead. pos moves too, since the next tile is laid from it.
            pos.z -= back;
            for (const Handle<GameObject>& h : list)
                if (GameObject* tile = h.Get()) {
                    glm::vec3 p = tile->transform.position();
                    p.z -= back;
                    tile->transform.SetPosition(p);
                }
        }
    }
    if (player && player->transform.position().z > current->transform.position().z - kAhead) {
        prev = current;
        pos.z += stepSize;
        Lay();
    }
    if (list.size() > kTiles) {
        // A tile already removed from outside leaves an empty handle, which is simply dropped.
        if (GameObject* oldest = list.front().Get()) scene().Destroy(oldest);
        list.erase(list.begin());
    }
}

// ---- the ocean volume ----

void OceanPlaneController::Wake() {
    const float s = additionalSizePerShark.GetValue(LevelOf(sizeAtt));
    // Takes the full size at once, so the volume does not ease in from the scale it was made with.
    transform().SetLocalScale({s, transform().localScale().y, s});
}

void OceanPlaneController::Update() {
    if (player) {
        const glm::vec3 p = transform().position();
        transform().SetPosition({p.x, p.y, player->transform.position().z});
    }
    const float target = additionalSizePerShark.GetValue(LevelOf(sizeAtt));
    // Capped at 1 so a long frame lands on the target instead of overshooting: at speed 40, a
    // 0.016 s frame covers 0.64 of the gap, while 0.03 s would give 1.2.
    const float k = std::clamp(speed * static_cast<float>(engine().time.deltaTime), 0.0f, 1.0f);
    const glm::vec3 s = transform().localScale();
    transform().SetLocalScale({s.x + (target - s.x) * k, s.y, s.z + (target - s.z) * k});
}
