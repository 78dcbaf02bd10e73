#include "game/world/PreyLibrary.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Engine.h"
#include "game/art/Art.h"
#include "game/core/Layers.h"
#include "game/shark/FoodObject.h"
#include "game/world/behaviours/FishSwimController.h"
#include "game/world/behaviours/HeliBlade.h"
#include "game/world/behaviours/HumanController.h"
#include "game/world/behaviours/HumanRagdollController.h"
#include "game/world/behaviours/HumanSwimController.h"
#include "game/world/behaviours/IslandTrigger.h"
#include "game/world/behaviours/PartLook.h"
#include "game/world/behaviours/SeagullFly.h"
#include "game/world/behaviours/SeagullFlyLinker.h"
#include "game/ui/effects/AutoDestroy.h"

namespace {
// A person's pose: the nodes a limp body copies, as fractions of the person's size.
struct BonePlace {
    const char* name;
    // Offset from the root, with z running along the body: at sizeR 2 the head lies 1.1 ahead of
    // the root and the legs 1.1 behind.
    glm::vec3 at;
    glm::vec3 size;   // the limp part's box
    uint32_t color;
};
// AddPerson and BuildLimpBody both walk this table in order, so bones and bodyParts match index by
// index. Changing it changes both.
constexpr BonePlace kBones[] = {
    {"Head", {0, 0.05f, 0.55f}, {0.3f, 0.3f, 0.3f}, 0xF2C29B},
    {"Torso", {0, 0, 0.05f}, {0.42f, 0.22f, 0.6f}, 0xE63946},
    {"LegL", {-0.12f, 0, -0.55f}, {0.14f, 0.14f, 0.5f}, 0xF2C29B},
    {"LegR", {0.12f, 0, -0.55f}, {0.14f, 0.14f, 0.5f}, 0xF2C29B},
};

// Feathers (or debris) where a flyer was hit; the effect removes itself.
GameObject* Feathers(Scene& scene, GameObject* parent) {
    GameObject* o = scene.CreateObject("Feathers", parent);
    if (ParticleSystem* puff = Art::MakeEatPuff(o)) puff->Play();
    o->AddComponent<AutoDestroy>()->delay = 1.5f;
    return o;
}
}  // namespace

PreyLibrary::PreyLibrary(Scene& scene) : scene(scene) {
    if (scene.engine) streamSeed = (static_cast<uint64_t>(scene.engine->random.NextU32()) << 32) | scene.engine->random.NextU32();
}

Random PreyLibrary::StreamOf(uint64_t number) const {
    // Mixed before seeding: seeds a fixed step apart would otherwise give overlapping streams.
    uint64_t z = streamSeed + (number + 1) * 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return Random(z ^ (z >> 31));
}

// The pointer leads into the table and is meant for immediate use; Spawn copies the template
// before it builds anything.
const PreyTemplate* PreyLibrary::Find(const std::string& name) const {
    auto it = templates.find(name);
    return it == templates.end() ? nullptr : &it->second;
}

// Sorting makes the order independent of how the table stores its entries.
std::vector<std::string> PreyLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, t] : templates) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

GameObject* PreyLibrary::Spawn(const std::string& name, GameObject* parent, const glm::vec3& localPosition) {
    const PreyTemplate* found = Find(name);
    if (!found) {
        Log::Error("no prey template named '%s'", name.c_str());
        return nullptr;
    }
    const PreyTemplate t = *found;  // a rider spawned below may grow the table
    if (t.behaviour == "seagull" || t.behaviour == "plane") return SpawnFlyer(t, parent, localPosition);
    if (t.behaviour == "island") return SpawnIsland(t, parent, localPosition);
    GameObject* prey = scene.CreateObject(name, parent);
    // Built asleep and woken once its values are set, as a template copy would be.
    prey->SetActive(false);
    prey->tag = "Food";
    prey->SetLayer(Layers::Food);
    prey->transform.SetLocalPosition(localPosition);
    auto* sphere = prey->AddComponent<SphereCollider>();
    sphere->SetTrigger(true);
    sphere->SetRadius(t.sizeR);
    auto* food = prey->AddComponent<FoodObject>();
    food->sizeR = t.sizeR;
    food->rotationRandom = t.rotationRandom;
    if (t.behaviour == "ragdoll") {
        Random random = StreamOf(limpStream != kNoStream ? std::exchange(limpStream, kNoStream) : streamsGiven++);
        BuildLimpBody(prey, t, random);
    }
    else if (dress) dress(prey, t);
    AddBehaviours(prey, t);
    prey->SetActive(true);
    spawned++;
    return prey;
}

void PreyLibrary::AddBehaviours(GameObject* prey, const PreyTemplate& t) {
    const std::string& b = t.behaviour;
    // Nothing is left to add for these: a ragdoll got its controller and bodies in BuildLimpBody,
    // and a template with no behaviour just lies in place.
    if (b.empty() || b == "ragdoll") return;
    if (b == "fish") {
        // Kinematic, so the swim controller moves the fish and gravity does not sink it.
        prey->AddComponent<Rigidbody>()->isKinematic = true;
        prey->AddComponent<FishSwimController>()->swimSpeed = t.swimSpeed;
    } else if (b == "swimmer") {
        prey->AddComponent<Rigidbody>()->isKinematic = true;
        AddPerson(prey, t, nullptr);
        prey->AddComponent<HumanSwimController>()->swimSpeed = t.swimSpeed;
    } else if (b == "rider") {
        AddPerson(prey, t, nullptr);
    } else if (b == "boat") {
        if (t.rider.empty()) return;
        // This pointer serves only the check below and is not touched after the nested Spawn,
        // which may change the table. The template t is Spawn's own copy and stays valid.
        const PreyTemplate* crew = Find(t.rider);
        if (!crew || (crew->behaviour != "rider" && crew->behaviour != "swimmer")) {
            // A boat aboard a boat would build itself without end.
            Log::Warning("prey template '%s': rider '%s' is not a person; the boat sails empty", t.name.c_str(),
                         t.rider.c_str());
            return;
        }
        // The rider sits on deck, a child of the boat so it rides along; it wakes with the boat,
        // by then knowing which craft it hears.
        GameObject* rider = Spawn(t.rider, prey, glm::vec3(0, 0.3f, -0.15f) * t.sizeR);
        // AddPerson gave the rider no vehicle, so the link to the boat's FoodObject is made here;
        // a failed spawn leaves nothing to link.
        if (auto* person = rider ? rider->GetComponent<HumanController>() : nullptr)
            person->vehicle = prey->GetComponent<FoodObject>();
    } else {
        Log::Warning("prey template '%s': no behaviour named '%s'; it lies still", t.name.c_str(), b.c_str());
    }
}

void PreyLibrary::AddPerson(GameObject* prey, const PreyTemplate& t, FoodObject* vehicle) {
    GameObject* root = scene.CreateObject("Root", prey);
    auto* person = prey->AddComponent<HumanController>();
    person->root = root;
    person->vehicle = vehicle;
    for (const BonePlace& b : kBones) {
        GameObject* bone = scene.CreateObject(b.name, root);
        bone->transform.SetLocalPosition(b.at * t.sizeR);
        person->bones.push_back(bone);
    }
    if (t.ragdoll.empty()) return;
    const std::string limp = t.ragdoll;
    // The limp body's stream is kept now: when the knock comes changes no other prey's draws.
    person->ragdoll = [this, limp, stream = streamsGiven++](Scene&, GameObject* parent) {
        limpStream = stream;
        GameObject* body = Spawn(limp, parent, {0, 0, 0});
        limpStream = kNoStream;  // used, or the template was no limp body
        if (body) limpBodies++;
        return body;
    };
}

void PreyLibrary::BuildLimpBody(GameObject* prey, const PreyTemplate& t, Random& random) {
    GameObject* root = scene.CreateObject("Root", prey);
    auto* limp = prey->AddComponent<HumanRagdollController>();
    limp->root = root;
    for (const BonePlace& b : kBones) {
        GameObject* part = PartLook::Box(scene, root, b.name, b.size * t.sizeR, b.color);
        part->transform.SetLocalPosition(b.at * t.sizeR);
        auto* body = part->AddComponent<Rigidbody>();
        body->mass = 0.05f;
        body->drag = 1.5f;
        body->angularDrag = 1.5f;
        // A knocked person tumbles loose for a moment before the water stills them.
        body->velocity = random.InsideUnitSphere() * 1.5f;
        body->angularVelocity = random.InsideUnitSphere() * 4.0f;
        limp->bodyParts.push_back(body);
    }
}

GameObject* PreyLibrary::SpawnFlyer(const PreyTemplate& t, GameObject* parent, const glm::vec3& localPosition) {
    GameObject* root = scene.CreateObject(t.name, parent);
    root->SetActive(false);
    root->transform.SetLocalPosition(localPosition);
    auto* linker = root->AddComponent<SeagullFlyLinker>();
    // Eaten by the mouth's flyer rule: "Food" with a trigger, but no FoodObject.
    GameObject* flyer = scene.CreateObject("Flyer", root);
    flyer->tag = "Food";
    flyer->SetLayer(Layers::Food);
    auto* sphere = flyer->AddComponent<SphereCollider>();
    sphere->SetTrigger(true);
    sphere->SetRadius(t.sizeR);
    flyer->AddComponent<Rigidbody>()->isKinematic = true;
    auto* fly = flyer->AddComponent<SeagullFly>();
    fly->target = flyer;
    fly->pathRoot = root;
    fly->speed = t.lapSeconds > 0 ? t.lapSeconds : 6.0f;
    if (!(t.lapSeconds > 0)) Log::Warning("prey template '%s': lapSeconds must be above 0; using 6", t.name.c_str());
    fly->bClosePath = true;
    fly->flyType = t.behaviour == "plane" ? FlyElementType::Plane : FlyElementType::Seagull;
    fly->featherFX = Feathers;
    linker->seagullFly = fly;
    // A rounded loop over the spawn point, dipping low on one side so a jump can reach it.
    const int count = 6;
    const float radius = 4.0f + t.sizeR * 2.0f;
    for (int i = 0; i < count; i++) {
        const float a = 6.2831853f * float(i) / float(count);
        GameObject* p = scene.CreateObject("Waypoint" + std::to_string(i), root);
        p->transform.SetLocalPosition({std::cos(a) * radius, t.flyHeight + 0.8f * std::sin(a), std::sin(a) * radius * 0.6f});
        fly->points.push_back(p);
    }
    flyer->transform.SetLocalPosition(fly->points.front()->transform.localPosition());
    if (dress) dress(flyer, t);
    if (fly->flyType == FlyElementType::Plane) {
        GameObject* blade = PartLook::Box(scene, flyer, "Propeller", {0.9f, 0.08f, 0.03f}, 0x333333);
        blade->transform.SetLocalPosition({0, 0, 0.95f * t.sizeR});
        blade->transform.SetLocalScale(glm::vec3(t.sizeR));
        auto* spin = blade->AddComponent<HeliBlade>();
        spin->rotateSpeed = 3;
        spin->rotateVector = {0, 0, 360};
    }
    root->SetActive(true);
    spawned++;
    return root;
}

GameObject* PreyLibrary::SpawnIsland(const PreyTemplate& t, GameObject* parent, const glm::vec3& localPosition) {
    GameObject* island = scene.CreateObject(t.name, parent);
    island->SetActive(false);
    island->transform.SetLocalPosition(localPosition);
    // A flat volume over the land: it reaches prey laid on it but not the birds above.
    auto* box = island->AddComponent<BoxCollider>();
    box->SetTrigger(true);
    box->SetSize({t.sizeR * 1.8f, 3.0f, t.sizeR * 1.8f});
    // The box spans from 2 below to 1 above the island's origin. Its half side of 0.9 sizeR equals
    // the trigger radius set below, so at sizeR 10 both reach 9 along x and z.
    box->SetCenter({0, -0.5f, 0});
    island->AddComponent<Rigidbody>()->isKinematic = true;  // so it hears prey that have no body of their own
    // NavigationArea pushes points out to this same radius for the islands registered with it, so
    // changing it also moves the shore there.
    island->AddComponent<IslandTrigger>()->radius = t.sizeR * 0.9f;
    if (dress) dress(island, t);
    island->SetActive(true);
    spawned++;
    return island;
}
