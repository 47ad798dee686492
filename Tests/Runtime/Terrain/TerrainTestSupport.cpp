// Engine start-up and the test classes of the terrain tests.
#include "Tests/Runtime/Terrain/TerrainTestSupport.h"

#include "Platform/Physics/NxPhysicsSDK.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Terrain/TerrainData.h"

// Sets up physics and a manager for each test, and tears them down afterwards. Objects built by
// the helpers go into a shared list of instance IDs, which teardown destroys before the manager
// and physics go. A recorder component appends the integer of each terrain change message it
// receives.
IMPLEMENT_CLASS(TerrainChangeRecorder)

namespace
{
void OnTerrainChanged(void* receiver, int, MessageData& data)
{
    // The void pointer is read as an Object first, then downcast, so the compiler can apply any
    // base-class offset.
    static_cast<TerrainChangeRecorder*>(static_cast<Object*>(receiver))->flags.push_back(data.GetInt());
}
} // namespace

void TerrainTest::SetUp()
{
    // A static initializer runs once per process, so later tests skip engine start-up and
    // registration.
    static const bool engine = [] {
        InitializeEngineNoGraphics();
        TerrainChangeRecorder::RegisterClass();
        RegisterMessageHandler(CLASS_TerrainChangeRecorder, kTerrainChanged, &OnTerrainChanged, ClassID_int);
        return true;
    }();
    (void)engine;
    CleanupPhysics();
    SetPhysicsSDKFactory(nullptr);
    m_Log = std::make_unique<LogCapture>();
    InitializePhysics();
    m_Manager = std::make_unique<ScopedManager<PhysicsManager>>(ManagerContext::kPhysicsManager);
    SetIsWorldPlaying(true);
}

void TerrainTest::TearDown()
{
    // IDs rather than pointers are kept because a test may already have destroyed an object; a
    // null lookup is skipped.
    for (int id : m_Objects)
        if (Object* object = Object::IDToPointer(id))
            DestroyObjectImmediate(object);
    m_Objects.clear();
    m_Manager.reset();
    CleanupPhysics();
    m_Log.reset();
}

Talmar::GameObject& TerrainTest::MakeObject(const char* name, const Vector3f& p)
{
    Talmar::GameObject& go = CreateGameObject(name, "Transform", nullptr);
    go.GetTransformPtr()->SetLocalPosition(p);
    m_Objects.push_back(go.GetInstanceID());
    return go;
}

TerrainData& TerrainTest::MakeTerrainData(int resolution, const Vector3f& size)
{
    TerrainData* data = TerrainData::CreateForScript();
    data->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    data->GetHeightmap().SetResolution(resolution);
    data->GetHeightmap().SetSize(size);
    m_Objects.push_back(data->GetInstanceID());
    return *data;
}
