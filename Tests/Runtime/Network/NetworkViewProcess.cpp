// A program of two roles for the tests of network views in two processes over real ENet. Both
// hold the same prefab (a game object whose view sends its transform unreliably) under one GUID.
// "client <host> <port>" connects, instantiates the prefab, moves the copy along a path and then
// holds it at the end point; later it destroys its player objects. "server <port>" waits for the
// client's copy, reports when it matches the end point within the transform's tolerance, and
// when the client's destroy has removed it. Each prints "<role>: ok" or "<role>: FAIL <why>".
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "Tests/Support/AssetFileObjects.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
typedef std::chrono::steady_clock Clock;
const Vector3f kEnd(5.0F, 0.5F, -3.0F);
const float kTolerance = 0.01F;

int Fail(const char* role, const std::string& why)
{
    std::printf("%s: FAIL %s\n", role, why.c_str());
    std::fflush(stdout);
    return 1;
}

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The prefab: a game object with a transform and a view observing it, made an object of an asset
// file and awoken as loaded, listed under GUID (1, 2, 3, 4).
Talmar::GameObject& MakePrefab(NetworkManager& manager)
{
    Talmar::GameObject& go = CreateGameObject("Mover", "Transform", "NetworkView", nullptr);
    NetworkView* view = go.QueryComponent<NetworkView>();
    view->SetStateSynchronization(NetworkView::kUnreliable);
    view->SetObserved(go.GetTransformPtr());
    std::vector<Object*> objects{&go};
    for (int i = 0; i < go.GetComponentCount(); ++i)
        objects.push_back(go.GetComponentPtrAtIndex(i));
    MakeObjectsOfAssetFile(objects, "prefabs.assets");
    NetworkManager::AssetToPrefab prefabs;
    prefabs[GUID(1, 2, 3, 4)] = &go;
    manager.SetAssetToPrefab(prefabs);
    manager.AwakeAfterLoad(kDefaultAwakeFromLoad);
    return go;
}

// The copies made by instantiation, by instance ID.
std::vector<int> Clones()
{
    std::vector<Talmar::GameObject*> all;
    Object::FindObjectsOfType(&all);
    std::vector<int> clones;
    for (Talmar::GameObject* go : all)
        if (std::string(go->GetName()) == "Mover(Clone)")
            clones.push_back(go->GetInstanceID());
    return clones;
}

// One frame: the network, then the delayed calls (where destroyed objects go).
void Frame(NetworkManager& manager)
{
    manager.NetworkUpdate();
    GetDelayedCallManager().Update(DelayedCallManager::kRunDynamicFrameRate);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

int RunServer(NetworkManager& manager, int port)
{
    if (manager.InitializeServer(4, port, false) != 0)
        return Fail("server", "could not start");
    const Clock::time_point start = Clock::now();
    bool matched = false;
    int clone = 0;
    size_t connections = 0;
    while (Seconds(start) < 40)
    {
        Frame(manager);
        // Every change in the count of connected players, so that a failure shows a client that
        // dropped out (its messages then never arrive) apart from one still connected.
        std::vector<int> players;
        manager.GetConnections(players);
        if (players.size() != connections)
        {
            connections = players.size();
            std::printf("server: %zu client(s) connected (%.1f s)\n", connections, Seconds(start));
        }
        const std::vector<int> clones = Clones();
        if (clone == 0 && !clones.empty())
        {
            clone = clones.front();
            std::printf("server: the client's copy arrived (%.1f s)\n", Seconds(start));
        }
        if (clone != 0 && !matched)
        {
            auto* go = dynamic_pptr_cast<Talmar::GameObject>(Object::IDToPointer(clone));
            if (go != nullptr && Magnitude(go->GetTransformPtr()->GetPosition() - kEnd) < kTolerance)
            {
                matched = true;
                std::printf("server: the copy matches the end point (%.1f s)\n", Seconds(start));
            }
        }
        if (clone != 0 && Clones().empty())
        {
            std::printf("server: the copy was destroyed (%.1f s)\n", Seconds(start));
            if (!matched)
                return Fail("server", "the copy never matched the end point");
            // Let the last acknowledgements out.
            for (int i = 0; i < 50; ++i)
                Frame(manager);
            std::printf("server: ok\n");
            return 0;
        }
    }
    return Fail("server", clone == 0 ? "no copy arrived" : "the copy was not destroyed");
}

int RunClient(NetworkManager& manager, const char* host, int port)
{
    if (manager.ConnectToSingleIP(host, port, 0) != 0)
        return Fail("client", "could not start connecting");
    const Clock::time_point start = Clock::now();
    while (!manager.IsClient() && Seconds(start) < 20)
        Frame(manager);
    if (!manager.IsClient())
        return Fail("client", "not connected");
    std::printf("client: connected as player %d (%.1f s)\n", manager.GetPlayerID(), Seconds(start));
    Talmar::GameObject* prefab = nullptr;
    for (const auto& entry : manager.GetAssetToPrefab())
        prefab = entry.second;
    Object* made = manager.Instantiate(*prefab, Vector3f(0, 0.5F, 0), Quaternionf::identity(), 0);
    auto* go = dynamic_pptr_cast<Talmar::GameObject>(made);
    if (go == nullptr)
        return Fail("client", "instantiate failed");
    const int id = go->GetInstanceID();
    const Clock::time_point moving = Clock::now();
    // Move for two seconds, then hold at the end point while the relay's loss stops.
    while (Seconds(moving) < 12)
    {
        const float t = static_cast<float>(std::min(Seconds(moving) / 2.0, 1.0));
        if (auto* copy = dynamic_pptr_cast<Talmar::GameObject>(Object::IDToPointer(id)))
            copy->GetTransformPtr()->SetPosition(Vector3f(kEnd.x * t, 0.5F + std::sin(t * 3.0F) * (1 - t), kEnd.z * t));
        Frame(manager);
    }
    manager.DestroyPlayerObjects(manager.GetPlayerID());
    Frame(manager);
    if (!Clones().empty())
        return Fail("client", "the own copy is still there");
    std::printf("client: destroyed its player objects (%.1f s)\n", Seconds(start));
    for (int i = 0; i < 200; ++i)
        Frame(manager);
    std::printf("client: ok (%.1f s)\n", Seconds(start));
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    InitializeEngineNoGraphics();
    SetIsWorldPlaying(true);
    if (GetDelayedCallManagerPtr() == nullptr)
        SetManagerInContext(ManagerContext::kDelayedCallManager, NewObject<DelayedCallManager>());
    NetworkManager* manager = NewObject<NetworkManager>();
    SetManagerInContext(ManagerContext::kNetworkManager, manager);
    MakePrefab(*manager);
    const std::string role = argv[1];
    int result = 2;
    if (role == "server")
        result = RunServer(*manager, std::atoi(argv[2]));
    else if (role == "client" && argc >= 4)
        result = RunClient(*manager, argv[2], std::atoi(argv[3]));
    std::fflush(stdout);
    manager->Disconnect(100);
    DestroyObject(manager);
    return result;
}
