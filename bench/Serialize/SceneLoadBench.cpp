// Loading a level into the scene, as the player does: a level file of N game objects, each with a
// Transform (in groups of ten, one parent and nine children), is read whole through the persistent
// manager and made the current level (its objects awoken, the level's scene objects taken out of the
// file, unused assets collected). "BM_LoadLevel/N" is that load for N = 12,500, 25,000, 50,000 and
// 100,000 game objects; items are game objects, so their ns/item should stay flat as N grows (after
// the table, each size's cost per game object is printed next to the smallest level's).
// "BM_PlainScene/N" is the reference doing the same work plainly for the same N: from the same bytes
// in memory it makes each game object and its Transform as two heap blocks of the engine objects'
// sizes, fills their fields from the bytes, enters both in an ID table, links each child to its
// parent, then takes both out of the ID table again (as the level's objects leave their file).
// The scene is cleared between repetitions outside the timed part. The goal for the 100,000-object
// level is 0.3 s or less (twice the rate of 100,000 objects in 0.6 s).
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Serialize/PersistentManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
const int kSizes[] = {12500, 25000, 50000, 100000};
const int kGroup = 10; // one parent and nine children

std::string LevelName(int count) { return "level-" + std::to_string(count); }

PersistentManager& Manager()
{
    static std::unique_ptr<PathNamePersistentManager> manager = [] {
        InitializeEngineNoGraphics();
        return std::make_unique<PathNamePersistentManager>(0, 2);
    }();
    return *manager;
}

// The stored level of `count` game objects, made once per size and handed to the manager as a
// stream of that name; its bytes are kept for the reference.
const std::vector<UInt8>& LevelBytes(int count)
{
    static std::map<int, std::vector<UInt8>> made;
    auto found = made.find(count);
    if (found != made.end())
        return found->second;
    PersistentManager& manager = Manager();
    const std::string name = LevelName(count);
    std::vector<Talmar::GameObject*> objects;
    Transform* parent = nullptr;
    SInt32 pathID = 1;
    for (int i = 0; i < count; i++)
    {
        Talmar::GameObject& go = CreateGameObject("Prop " + std::to_string(i), "Transform", nullptr);
        Transform* transform = go.QueryComponent<Transform>();
        transform->SetLocalPosition(Vector3f((float)(i % 100), 0.0F, (float)(i / 100)));
        if (i % kGroup == 0)
            parent = transform;
        else
            transform->SetParent(parent);
        objects.push_back(&go);
    }
    for (Talmar::GameObject* go : objects)
    {
        manager.MakeObjectPersistent(go->GetInstanceID(), name, pathID++);
        manager.MakeObjectPersistent(go->QueryComponent<Transform>()->GetInstanceID(), name, pathID++);
    }
    std::vector<UInt8> bytes;
    if (!manager.WriteFileToMemory(name, bytes))
    {
        std::fprintf(stderr, "The level of %d game objects could not be written\n", count);
        std::exit(1);
    }
    for (Talmar::GameObject* go : objects)
        for (Object* object : {static_cast<Object*>(go), static_cast<Object*>(go->QueryComponent<Transform>())})
        {
            manager.MakeObjectUnpersistent(object->GetInstanceID());
            object->SetPersistent(false);
        }
    DestroyAllNonPersistentGameObjects();
    if (!manager.LoadExternalStream(name, std::vector<UInt8>(bytes)))
    {
        std::fprintf(stderr, "The level of %d game objects could not be opened\n", count);
        std::exit(1);
    }
    return made.emplace(count, std::move(bytes)).first->second;
}

void BM_LoadLevel(benchmark::State& state)
{
    const int count = (int)state.range(0);
    LevelBytes(count);
    PersistentManager& manager = Manager();
    const std::string name = LevelName(count);
    for (auto _ : state)
    {
        std::vector<SInt32> ids;
        if (!manager.LoadFileCompletely(name, &ids) || ids.size() != (size_t)count * 2)
        {
            state.SkipWithError("the level's objects were not all read");
            break;
        }
        LoadLevelFromFile(name, ids);
        state.PauseTiming();
        SerializedObjectIdentifier where;
        const bool left = !manager.InstanceIDToSerializedObjectIdentifier(ids.back(), where);
        std::vector<Object*> scene;
        Object::FindObjectsOfType(CLASS_GameObject, &scene);
        DestroyAllNonPersistentGameObjects();
        state.ResumeTiming();
        if (!left || scene.size() != (size_t)count)
        {
            state.SkipWithError("the level's objects did not become scene objects");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Plain stand-ins of the two objects of a level entry, of their engine sizes.
struct PlainGameObject
{
    std::string name;
    int instanceID = 0;
    void* transform = nullptr;
    char rest[sizeof(Talmar::GameObject) > 48 ? sizeof(Talmar::GameObject) - 48 : 1];
};
struct PlainTransform
{
    float pose[10] = {};
    PlainTransform* father = nullptr;
    std::vector<PlainTransform*> children;
    int instanceID = 0;
    char rest[sizeof(Transform) > 96 ? sizeof(Transform) - 96 : 1];
};

void BM_PlainScene(benchmark::State& state)
{
    const int count = (int)state.range(0);
    const std::vector<UInt8>& bytes = LevelBytes(count);
    // Each entry's fields are taken from its share of the file's bytes.
    const size_t share = bytes.size() / (size_t)count;
    std::vector<PlainGameObject*> objects((size_t)count);
    std::vector<PlainTransform*> transforms((size_t)count);
    for (auto _ : state)
    {
        std::unordered_map<int, void*> ids;
        int nextID = 1;
        for (int i = 0; i < count; i++)
        {
            const UInt8* entry = bytes.data() + (size_t)i * share;
            PlainGameObject* go = new PlainGameObject;
            PlainTransform* transform = new PlainTransform;
            go->name.assign((const char*)entry, std::min<size_t>(share, 12));
            std::memcpy(transform->pose, entry, std::min(share, sizeof(transform->pose)));
            go->instanceID = nextID++;
            transform->instanceID = nextID++;
            go->transform = transform;
            ids.emplace(go->instanceID, go);
            ids.emplace(transform->instanceID, transform);
            if (i % kGroup != 0)
            {
                transform->father = transforms[(size_t)(i - i % kGroup)];
                transform->father->children.push_back(transform);
            }
            objects[(size_t)i] = go;
            transforms[(size_t)i] = transform;
        }
        for (int i = 0; i < count; i++)
        {
            ids.erase(objects[(size_t)i]->instanceID);
            ids.erase(transforms[(size_t)i]->instanceID);
        }
        benchmark::DoNotOptimize(ids.size());
        state.PauseTiming();
        for (int i = 0; i < count; i++)
        {
            delete objects[(size_t)i];
            delete transforms[(size_t)i];
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_LoadLevel)->Arg(12500)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainScene)->Arg(12500)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    for (int count : kSizes)
        LevelBytes(count);
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        for (int count : kSizes)
        {
            const std::string n = std::to_string(count);
            reporter.Compare("load a level of " + n + " game objects", "BM_LoadLevel/" + n, "BM_PlainScene/" + n,
                             ReferenceReporter::kPerItem, "object");
        }
        for (int count : kSizes)
        {
            if (count == kSizes[0])
                continue;
            const std::string n = std::to_string(count);
            reporter.Compare("per object: " + n + " against 12500", "BM_LoadLevel/" + n, "BM_LoadLevel/12500",
                             ReferenceReporter::kPerItem, "object");
        }
    });
}
