#pragma once
// Scenery laid ahead of the shark like the food planes: sea-floor landmarks (world planes), banks
// beside the lane (scenery strips) and surface tiles, each in the style of the size level at the
// moment it is laid. The pieces remove themselves once the shark is far enough past them; the world
// recentring moves every spawner and its pieces back together.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "game/core/IncrementalValue.h"
#include "game/world/WorldStyle.h"

class GameAttribute;
class GameObject;
class WaterBottomManager;

// The shared laying rule: when the shark is within one piece length plus the look-ahead of spawnZ,
// one piece is laid there and spawnZ moves on by a length. At most one piece a frame.
class WorldStripSpawner : public Component {
public:
    std::vector<WorldStyle> worlds;
    IncrementalValue pieceLength;          // along z, by size level
    IncrementalValue sharkSizeProperties;  // extra look-ahead by size level
    IncrementalValue behind;               // how far behind the shark a piece may fall
    GameObject* player = nullptr;          // the shark
    GameAttribute* sizeAtt = nullptr;
    float spawnZ = 0;
    std::vector<Handle<GameObject>> spawnedObjects;
    long piecesLaid = 0;

    WorldStripSpawner() { JoinBeats(Beat::Update); }
    void Start() override;
    void Update() override;

    int SizeLevel() const;
    const WorldStyle* GetWorld() const { return StyleForLevel(worlds, SizeLevel()); }
    // The recentring moved the world back by amountZ: the next piece and the laid ones follow.
    virtual void MoveAllPlanesBackByZ(float amountZ);
    // Pieces still in the scene (the list forgets the removed ones as it lays).
    int LiveCount() const;

protected:
    // The template names of a style this spawner lays from.
    virtual const std::vector<std::string>& Templates(const WorldStyle& style) const = 0;
    // Builds the piece for `model` at z; the spawner positions and lists it.
    virtual GameObject* MakePiece(const WorldStyle& style, const std::string& model, float z) = 0;
    virtual const char* What() const = 0;
    float Length() const;
    void LayPiece();

private:
    bool warnedEmpty = false;
    // The scenery draws from its own stream, so the prey a seed lays never depend on the scenery.
    Random picks{0x5CE9E};
};

// Sea-floor landmarks, laid on the floor at the depth of the size level.
class OceanWorldGenerator : public WorldStripSpawner {
public:
    IncrementalValue floorDepth;  // how deep the floor lies by size level, without a keeper
    const WaterBottomManager* floorKeeper = nullptr;  // the sea floor's depth, when the scene has one
    // Called on each plane as it is laid, with its style (the mini-boss fights dress some).
    std::function<void(GameObject* plane, const WorldStyle& style)> dressPlane;

protected:
    const std::vector<std::string>& Templates(const WorldStyle& s) const override { return s.planes; }
    GameObject* MakePiece(const WorldStyle& style, const std::string& model, float z) override;
    const char* What() const override { return "world planes"; }
};

// Banks on both sides of the lane.
class EnvironmentSpawnManager : public WorldStripSpawner {
public:
    IncrementalValue sizeByShark;  // half the lane's width, handed to each strip

protected:
    const std::vector<std::string>& Templates(const WorldStyle& s) const override { return s.scenery; }
    GameObject* MakePiece(const WorldStyle& style, const std::string& model, float z) override;
    const char* What() const override { return "scenery strips"; }
};

// Surface tiles, kept butted together: tile i of the list lies at baseZ + i × the current length,
// and tiles that fell behind leave the list (baseZ moves on by a length for each), so the list
// holds only what is in view however long the game.
class WaterPlaneSpawnManager : public WorldStripSpawner {
public:
    IncrementalValue sizePerShark;  // the tiles' width by size level
    float baseZ = 0;

    void Start() override;
    void Update() override;
    void MoveAllPlanesBackByZ(float amountZ) override;

protected:
    const std::vector<std::string>& Templates(const WorldStyle& s) const override { return s.water; }
    GameObject* MakePiece(const WorldStyle& style, const std::string& model, float z) override;
    const char* What() const override { return "water tiles"; }
};

// A ribbon of three tiles along z: one lies at `pos` from the start, and whenever the shark comes
// within kAhead of the newest, the next is laid stepSize further on; past three tiles the oldest
// goes (one a frame). Not told of the world recentring: when the shark turns up far behind the
// whole ribbon (the world moved back under it), the ribbon moves back to lie on the shark again.
class WorldSpawner : public Component {
public:
    static constexpr float kAhead = 300;
    static constexpr size_t kTiles = 3;
    std::string waterPlane;  // the scenery model of a tile; empty lays bare nodes
    GameObject* player = nullptr;
    glm::vec3 pos{0, 0, 0};
    float stepSize = 200;
    std::vector<Handle<GameObject>> list;  // oldest first
    Handle<GameObject> current, prev;

    WorldSpawner() { JoinBeats(Beat::Update); }
    void Start() override { Lay(); }  // the scene has set pos and the template by then
    void Update() override;

private:
    void Lay();
};

// On every laid piece: removes it once the shark is `additionalSize` past it.
class WorldPieceController : public Component {
public:
    GameObject* player = nullptr;
    GameAttribute* sizeAtt = nullptr;
    IncrementalValue additionalSize;

    WorldPieceController() { JoinBeats(Beat::Update); }
    void Update() override;
};

// On a scenery strip: keeps its banks at ±sizeByShark, so a strip laid early widens as the shark grows.
class EnvironmentPlaneController : public Component {
public:
    GameObject* leftSide = nullptr;
    GameObject* rightSide = nullptr;
    IncrementalValue sizeByShark;
    GameAttribute* sizeAtt = nullptr;

    EnvironmentPlaneController() { JoinBeats(Beat::Update); }
    void Wake() override { PlaceBanks(); }
    void Update() override { PlaceBanks(); }
    void PlaceBanks();
};

// On the ocean volume: travels with the shark on z and eases its x and z scale toward the size level's.
class OceanPlaneController : public Component {
public:
    GameObject* player = nullptr;  // followed on z when set
    IncrementalValue additionalSizePerShark;
    GameAttribute* sizeAtt = nullptr;
    float speed = 40;

    OceanPlaneController() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Update() override;
};
