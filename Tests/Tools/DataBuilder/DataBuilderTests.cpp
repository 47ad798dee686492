// The data builder with the engine: the sample data loads with the engine's reader, the command
// line fails cleanly on bad descriptions, references cross files, and dump -> build -> dump holds.
#include "Tools/DataBuilder/Builder.h"
#include "Tools/DataBuilder/BuilderEngine.h"
#include "Tools/DataBuilder/Dumper.h"
#include "Tools/DataBuilder/MeshImporter.h"

#include "PlatformDependent/CommonWebPlugin/StreamedBundleFormat.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Filters/Particles/ParticleRenderer.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/TextAsset.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/File.h"
#include "Tests/Support/ImageFileWriters.h"
#include "Tests/Support/Sanitized.h"
#include "Tests/Tools/DataBuilder/BuilderTestFiles.h"
#include "Tests/Support/ProgramRun.h"
#include "Tests/Support/SoundFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

using namespace DataBuilder;
namespace fs = std::filesystem;

using BuilderTestFiles::Env;
using BuilderTestFiles::ReadText;
using BuilderTestFiles::WriteText;

namespace
{
// The environment variable wins over the path compiled into the test, so the same binary can run
// against a source tree that has moved. Env treats an empty variable like an unset one, and then
// the compiled path is used.
fs::path SourceDir() { return Env("TALMAR_SOURCE_DIR", TALMAR_TEST_SOURCE_DIR); }
// What the SampleBundle target wrote, not the descriptions it was built from; those lie in
// SampleData under SourceDir(). Tests that read this folder need the target built beforehand, and
// one that compares against it sees whatever the last build left here.
fs::path SampleDataDir() { return fs::path(Env("TALMAR_BINARY_DIR", TALMAR_TEST_BINARY_DIR)) / "SampleBundle" / "Data"; }

// A fresh folder per test under the build folder.
fs::path ScratchDir(const std::string& name)
{
    // The folder is emptied on every call, so a second call with the same name throws away what
    // the first one wrote. The loops over bad cases rely on this: they ask for the folder again
    // per case, and an output found afterwards can only come from that case. Tests must use
    // different names, or one would empty the folder of another running beside it.
    return BuilderTestFiles::FreshScratchDir("DataBuilder", name);
}

// The instance ID of a reference, as the object's own fields hold it in memory.
class InstanceIDReferences : public ReferenceCodec
{
public:
    // FieldsOf writes a live object without translating its references for a file, so the first
    // number holds the instance ID and the second carries nothing of use. Returned as a plain
    // number, a reference can be compared directly with another object's GetInstanceID().
    Json DecodeReference(int32_t fileID, int32_t) override { return fileID; }
    // This codec serves decoding alone. Encoding reports failure, so using it to build an object
    // would end in an error rather than in a wrong reference.
    bool EncodeReference(const Json&, int32_t&, int32_t&, std::string&) override { return false; }
};

// An object's serialized fields, read generically through its type tree.
Json FieldsOf(Object& object)
{
    // The object's own type tree and its own written bytes are put side by side: the tree says how
    // to read, the bytes are what the transfer wrote. A class whose tree and transfer disagree
    // therefore tends to show up here as a failed decode or as wrong values, without this helper
    // knowing the class.
    TypeTree tree;
    BuildTypeTreeOf(object, tree);
    std::vector<UInt8> bytes;
    BinaryWriteTransfer writer(bytes);
    object.VirtualRedirectTransfer(writer);
    // The bytes are read right below, so the writer has to hand over what it still holds first;
    // otherwise the decode could meet a buffer that ends too early.
    writer.Flush();
    InstanceIDReferences refs;
    Json fields;
    CodecError error;
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and so
    // cannot stand in a function that returns one. After a failed decode the caller still gets the
    // JSON as far as it was filled, and its own comparisons fail as well.
    EXPECT_TRUE(DecodeObject(FieldTypeFromTypeTree(tree), bytes, refs, fields, error)) << error.message;
    return fields;
}

// Loads files through a persistent manager of its own and destroys what it loaded afterwards.
class EngineLoad
{
public:
    // Every loader asks for the engine itself, so a test can create one without preparation.
    // Several loaders are made in one process, one after another, so the initialisation has to
    // accept being called again.
    explicit EngineLoad(const fs::path& folder) : m_Folder(folder) { InitializeBuilderEngine(); }
    ~EngineLoad()
    {
        // The search covers the whole process, not just this loader's manager: any persistent
        // object alive at this point is destroyed. Two loaders must therefore not overlap, or the
        // first to go would take the other's objects. Tests that build or dump after loading put
        // the loader in a block of its own so that its objects are gone by then.
        std::vector<Object*> all;
        Object::FindObjectsOfType(CLASS_Object, &all);
        std::vector<int> ids;
        for (Object* o : all)
            if (o->IsPersistent())
                ids.push_back(o->GetInstanceID());
        // IDs are collected first and looked up again one at a time. If destroying one object
        // takes others with it, as a game object may take its components, a pointer kept from the
        // first loop would dangle, while an ID is resolved afresh at its turn.
        for (int id : ids)
            DestroyObject(Object::IDToPointer(id));
    }
    std::vector<Object*> Load(const std::string& pathName)
    {
        // The manager knows files by their bare name, which is also how references in other files
        // name them. The remap ties that name to the real path in the folder under test and has to
        // be set before the load.
        m_Manager.SetPathRemap(pathName, (m_Folder / pathName).string());
        std::vector<SInt32> ids;
        // The IDs come back in the order the manager reports them, and the returned pointers keep
        // that order. Tests use it to address objects by position, as with the first and second
        // script of the C# importer test. A failed load is recorded here and the function goes on
        // with the IDs it has.
        EXPECT_TRUE(m_Manager.LoadFileCompletely(pathName, &ids)) << pathName;
        std::vector<Object*> objects;
        // An ID that resolves to no object leaves a null in the result instead of shortening it.
        // OfClass skips such entries; the sample test checks for them explicitly.
        for (SInt32 id : ids)
            objects.push_back(Object::IDToPointer(id));
        return objects;
    }
    // Makes a file reachable by name without loading it, so that references into it can be
    // followed on demand. The cross-file test loads level1 this way and gets the parent transform
    // out of mainData just by asking for it.
    void Remap(const std::string& pathName) { m_Manager.SetPathRemap(pathName, (m_Folder / pathName).string()); }
    PersistentManager& Manager() { return m_Manager; }

private:
    fs::path m_Folder;
    PathNamePersistentManager m_Manager{0, 2};
};

// Keeps the objects whose class ID is exactly that of T, in their given order, and skips nulls.
// The exact match is what makes the static_cast correct. Objects of a class derived from T are
// left out, so asking for a base class does not gather its subclasses.
template <class T> std::vector<T*> OfClass(const std::vector<Object*>& objects)
{
    std::vector<T*> out;
    for (Object* o : objects)
        if (o != nullptr && o->GetClassID() == T::GetClassIDStatic())
            out.push_back(static_cast<T*>(o));
    return out;
}

// Compares by text and returns the first match in file order, or null when there is none. If two
// objects share a name, the later one cannot be reached through this helper.
Talmar::GameObject* FindGameObject(const std::vector<Object*>& objects, const std::string& name)
{
    for (Talmar::GameObject* go : OfClass<Talmar::GameObject>(objects))
        if (name == go->GetName())
            return go;
    return nullptr;
}

// Relies on the transform being the first component, as the descriptions here list it first in
// m_Component. Null or an object without components gives null, so a lookup by name can be passed
// in directly and checked once at the end.
Transform* TransformOf(Talmar::GameObject* go)
{
    if (go == nullptr || go->GetComponentCount() == 0)
        return nullptr;
    return dynamic_pptr_cast<Transform>(go->GetComponentPtrAtIndex(0));
}

// The outcome of one run of the tool: the exit status, or -1 when the shell did not end normally,
// and the text of the standard error stream of that run.
struct RunResult
{
    int status;
    std::string errors;
};

// Runs the tool through the shell; `prefix` is shell text run first (a resource limit).
RunResult RunTool(const std::string& arguments, const fs::path& scratch, const std::string& prefix = std::string())
{
    // The shell truncates this file at each run, so the errors read back belong to the latest run
    // even when several runs share one scratch folder. The folder has to exist already, since the
    // shell does not create it.
    fs::path errors = scratch / "stderr.txt";
    std::string command =
        prefix + "\"" + TALMAR_DATABUILDER_TOOL + "\" " + arguments + " 2> \"" + errors.string() + "\"";
    // Only standard error is captured. A test that needs the tool's standard output puts a
    // redirection into the arguments, which works because they are pasted into the shell command
    // unquoted; for the same reason paths with spaces need their own quotes in the arguments.
    int raw = std::system(command.c_str());
    // std::system gives a wait status, not the exit code: on Linux an exit with 1 arrives as 256
    // and WEXITSTATUS turns it back into 1. A tool killed by a signal shows up as 128 plus the
    // signal number from the shell, or as -1 if the shell itself was replaced by the tool. Neither
    // equals the 1 that the failure tests expect, so a crash does not pass for a reported error.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadText(errors)};
}

// Every description of the sample, as the sample's build takes them (all *.json of SampleData).
std::vector<std::string> SampleDescriptions()
{
    std::vector<std::string> out;
    // Looks at the top level of the folder and not into its subfolders, where import sources such
    // as Text/credits.txt lie.
    for (const fs::directory_entry& entry : fs::directory_iterator(SourceDir() / "SampleData"))
        if (entry.path().extension() == ".json")
            out.push_back(entry.path().string());
    // A directory iterator gives entries in no fixed order. Sorting makes the order of the
    // descriptions, and with it the build's input, the same on every machine.
    std::sort(out.begin(), out.end());
    return out;
}
} // namespace

// Reads the built sample the way the player would and then goes through it one class at a time.
// Where later lines dereference a result or index into it, the check before them is an ASSERT, so
// a wrong count ends the test instead of crashing it.
TEST(DataBuilderSample, LoadsWithTheEngineReader)
{
    ASSERT_TRUE(fs::exists(SampleDataDir() / "mainData")) << "build the SampleBundle target first";
    // mainData's script manager loads the sample's assemblies (from Managed/ beside the data) when
    // it wakes, which needs the scripting runtime. It is read first, as the player reads the
    // managers before the scene, so that the behaviours bind their scripts and read their fields.
    ASSERT_TRUE(StartBuilderScriptingRuntime({(SampleDataDir() / "Managed" / "TalmarEngine.dll").string()}));
    // Set before the script manager is loaded below, because the assemblies it looks for lie under
    // Managed/ of this folder.
    SetApplicationBaseFolder(SampleDataDir().string());
    EngineLoad load(SampleDataDir());
    // Both names are mapped before the first object is loaded. mainData refers to objects of the
    // shared assets, such as scripts and materials, and loading the script manager alone may
    // already follow such references.
    load.Remap("sharedassets0.assets");
    load.Remap("mainData");
    std::vector<std::pair<SInt32, int>> stored;
    // The stored list pairs an instance ID with a class ID, which is enough to pick out the script
    // manager and load it alone, ahead of the behaviours that depend on it.
    ASSERT_TRUE(load.Manager().GetObjectsOfFile("mainData", stored));
    for (const auto& [instanceID, classID] : stored)
    {
        if (classID == CLASS_MonoManager)
        {
            ASSERT_NE(LoadObjectByInstanceID(instanceID), nullptr);
        }
    }
    // The script manager is in memory already, but the full load still reports it with the rest;
    // the check for exactly one MonoManager further down counts on that.
    std::vector<Object*> objects = load.Load("mainData");
    ASSERT_FALSE(objects.empty());
    for (Object* o : objects)
        ASSERT_NE(o, nullptr);

    // Settings managers: described fields, and the Reset defaults of the fields not described.
    std::vector<Object*> settings;
    // Found by class name and read through its type tree, so this check needs nothing of the class
    // beyond its stored fields.
    for (Object* o : objects)
        if (o->GetClassName() == "PlayerSettings")
            settings.push_back(o);
    ASSERT_EQ(settings.size(), 1u);
    Json player = FieldsOf(*settings[0]);
    EXPECT_EQ(player["productName"], "Talmar Sample");
    EXPECT_EQ(player["defaultScreenOrientation"], 3);
    EXPECT_EQ(player["allowedAutorotateToPortrait"], false);
    EXPECT_EQ(player["defaultScreenWidth"], 1024); // not described: Reset's value

    std::vector<InputManager*> input = OfClass<InputManager>(objects);
    ASSERT_EQ(input.size(), 1u);
    // A lower bound, so the sample may gain axes at the end without breaking the test. The
    // positions of the first seven are fixed, though, as entries 0 and 6 are checked by name.
    ASSERT_GE(input[0]->GetAxes().size(), 9u);
    EXPECT_EQ(input[0]->GetAxes()[0].GetName(), "Horizontal");
    EXPECT_EQ(input[0]->GetAxes()[6].GetName(), "Mouse X");

    std::vector<TagManager*> tags = OfClass<TagManager>(objects);
    ASSERT_EQ(tags.size(), 1u);
    Json tagFields = FieldsOf(*tags[0]);
    EXPECT_EQ(tagFields["tags"], Json::array({"Pickup"}));
    EXPECT_EQ(tagFields["layers"][0], "Default"); // Reset's layer names kept

    // Every global manager sits where the player looks for it: path ID = context slot + 1.
    std::vector<std::string> managersFound;
    // Worked through for the time manager: it is slot 7, so it is looked up at path ID 8. The
    // builder's error cases below state the same rule from the other side, and with it that path
    // IDs 1 to 17 of mainData are set aside for managers.
    for (int index = 0; index < ManagerContext::kGlobalManagerCount; ++index)
    {
        Object* manager = Object::IDToPointer(load.Manager().LocalIdentifierToInstanceID("mainData", index + 1));
        // An empty slot is no error in this loop, since the sample need not store a manager for
        // each one. The list of names after the loop says which ones have to be there; without it,
        // the loop would also pass if no manager were found at all.
        if (manager == nullptr)
            continue;
        EXPECT_EQ(manager->GetClassID(), ManagerContext::GetManagerClassID(index)) << "slot " << index;
        managersFound.push_back(manager->GetClassName());
    }
    for (const char* name : {"PlayerSettings", "InputManager", "TagManager", "TimeManager", "BuildSettings",
                             "QualitySettings", "AudioManager", "NetworkManager"})
        EXPECT_NE(std::find(managersFound.begin(), managersFound.end(), name), managersFound.end()) << name;

    // Physics: the manager's described settings, the rest from Reset, through its type tree.
    std::vector<PhysicsManager*> physics = OfClass<PhysicsManager>(objects);
    ASSERT_EQ(physics.size(), 1u);
    Json physicsFields = FieldsOf(*physics[0]);
    EXPECT_EQ(physicsFields["m_SolverIterationCount"], 8);
    // The value is stored as a float, and -9.81 has no exact binary form. Taking it back as a
    // float and comparing with a float tolerance keeps the check from depending on how the number
    // was widened for the JSON.
    EXPECT_FLOAT_EQ(physicsFields["m_Gravity"]["y"].get<float>(), -9.81F);
    EXPECT_EQ(physicsFields["m_RaycastsHitTriggers"], true);
    // Thirty-two masks of thirty-two set bits. Comparing the whole array checks its length as well
    // as its values.
    EXPECT_EQ(physicsFields["m_LayerCollisionMatrix"], Json(std::vector<UInt32>(32, 0xFFFFFFFFu)));
    // Networking: two prefabs by asset GUID, ordered word by word as unsigned numbers.
    std::vector<NetworkManager*> network = OfClass<NetworkManager>(objects);
    ASSERT_EQ(network.size(), 1u);
    // A sorted map, so begin and rbegin show the order of the keys. The first words are 16 and
    // 2882400000; read as a signed 32-bit number the second would be -1412567296 and sort first,
    // so these two keys tell the signed and the unsigned order apart.
    const NetworkManager::AssetToPrefab& prefabs = network[0]->GetAssetToPrefab();
    ASSERT_EQ(prefabs.size(), 2u);
    EXPECT_EQ(prefabs.begin()->first, GUID(16, 4294967295u, 0, 7));
    EXPECT_EQ(prefabs.rbegin()->first, GUID(2882400000u, 1, 2, 3));
    // The coin belongs to mainData, which is fully loaded, so looking up its ID without loading is
    // enough. The drone below is fetched through its reference instead, because its file has not
    // been loaded as a whole yet.
    Object* prefabCoin = Object::IDToPointer(prefabs.begin()->second.GetInstanceID());
    ASSERT_NE(prefabCoin, nullptr);
    EXPECT_STREQ(prefabCoin->GetName(), "Coin B");
    // The drone is a prefab of the shared assets with two views, whose IDs read unassigned; the
    // player's scene view keeps scene ID 1 and observes the player's transform.
    Talmar::GameObject* drone = prefabs.rbegin()->second; // loaded from the shared assets on demand
    ASSERT_NE(drone, nullptr);
    EXPECT_STREQ(drone->GetName(), "Drone");
    EXPECT_TRUE(drone->IsPrefab());
    std::vector<NetworkView*> droneViews;
    // Gathers the views of the drone into a list. Their positions matter below: the second is the
    // one described as unreliable.
    NetworkManager::CollectViews(*drone, droneViews);
    ASSERT_EQ(droneViews.size(), 2u);
    EXPECT_TRUE(droneViews[0]->GetViewID().IsUnassigned());
    EXPECT_EQ(droneViews[1]->GetStateSynchronization(), NetworkView::kUnreliable);
    EXPECT_FALSE(droneViews[0]->IsAddedToManager());
    std::vector<NetworkView*> sceneViews = OfClass<NetworkView>(objects);
    ASSERT_EQ(sceneViews.size(), 1u);
    EXPECT_EQ(sceneViews[0]->GetViewID(), NetworkViewID::SceneID(1));
    EXPECT_FALSE(sceneViews[0]->IsPrefab());
    // A prefab's components stay out of the world (no physics, drawing or scripts) though its flag
    // reads active, so that its copies start active; the scene's own take part.
    EXPECT_TRUE(drone->IsActive());
    EXPECT_FALSE(droneViews[0]->IsActive());
    EXPECT_FALSE(drone->QueryComponent<Transform>()->IsActive());
    EXPECT_TRUE(sceneViews[0]->IsActive());
    // The reference read from the file and the transform found through the game object must be the
    // same pointer; an equal-looking copy would not do.
    EXPECT_EQ(sceneViews[0]->GetObserved(), sceneViews[0]->GetTransformPtr());
    // Scene ID 1 is stored as two numbers, the ID itself and a type of 1. Reading the raw fields
    // shows the stored form, where the check with SceneID(1) above shows the engine's view of it.
    EXPECT_EQ(FieldsOf(*sceneViews[0])["m_ViewID"], Json::parse(R"({"m_ID": 1, "m_Type": 1})"));
    EXPECT_EQ(FieldsOf(*network[0])["m_Sendrate"], 15.0);
    // The ground's box collider, through its type tree: the base's fields, then the box's (the two
    // crates carry the others).
    std::vector<BoxCollider*> boxes = OfClass<BoxCollider>(objects);
    ASSERT_EQ(boxes.size(), 3u);
    // The position is that of the file, which OfClass keeps, so index 0 stands for the ground as
    // long as the sample lists it before the crates.
    EXPECT_STREQ(boxes[0]->GetName(), "Ground");
    EXPECT_TRUE(boxes[0]->IsActive());
    Json boxFields = FieldsOf(*boxes[0]);
    EXPECT_EQ(boxFields["m_Enabled"], true);
    EXPECT_EQ(boxFields["m_IsTrigger"], false);
    EXPECT_FLOAT_EQ(boxFields["m_Size"]["x"].get<float>(), 1.0F);
    EXPECT_FLOAT_EQ(boxFields["m_Center"]["y"].get<float>(), 0.0F);

    // Audio: the described settings, the rest from the constructor (the manager has no Reset).
    std::vector<AudioManager*> audio = OfClass<AudioManager>(objects);
    ASSERT_EQ(audio.size(), 1u);
    Json audioFields = FieldsOf(*audio[0]);
    EXPECT_EQ(audioFields["Default Speaker Mode"], 2);
    EXPECT_FLOAT_EQ(audioFields["m_SpeedOfSound"].get<float>(), 347.0F);
    EXPECT_EQ(audioFields["m_DSPBufferSize"], 0);

    // The first scene's hierarchy: world -> ground, player -> eye, pickups -> two coins.
    Transform* world = TransformOf(FindGameObject(objects, "World"));
    // The trailing underscore is needed because `player` already names the JSON of the player
    // settings in this scope.
    Transform* player_ = TransformOf(FindGameObject(objects, "Player"));
    Transform* eye = TransformOf(FindGameObject(objects, "Eye"));
    Transform* coin = TransformOf(FindGameObject(objects, "Coin A"));
    ASSERT_TRUE(world && player_ && eye && coin);
    // World is the root of the scene, so a null parent is the expected result here and not a
    // failed lookup; the assertion above has already shown that the transform itself exists.
    EXPECT_EQ(world->GetParent(), nullptr);
    EXPECT_EQ(world->GetChildrenCount(), 3);
    // Parent and children are stored as separate fields on the two transforms, so a file can have
    // one right and the other wrong. Checking upwards from the eye and downwards from the player
    // covers both.
    EXPECT_EQ(eye->GetParent(), player_);
    EXPECT_EQ(player_->GetParent(), world);
    EXPECT_EQ(&player_->GetChild(0), eye);
    Vector3f coinPosition = coin->GetPosition();
    EXPECT_FLOAT_EQ(coinPosition.x, -2.0f);
    EXPECT_FLOAT_EQ(coinPosition.y, 0.5f);
    EXPECT_FLOAT_EQ(coinPosition.z, 3.0f);
    EXPECT_EQ(FindGameObject(objects, "Coin A")->GetTag(), 20000u);
    EXPECT_EQ(&coin->GetGameObject(), FindGameObject(objects, "Coin A"));
    // The sparkles over coin B: an ellipsoid emitter, its animator and renderer, read through their
    // type trees; the renderer draws with the shared assets' additive particle material.
    Talmar::GameObject* sparkles = FindGameObject(objects, "Sparkles");
    ASSERT_TRUE(sparkles != nullptr);
    // The transform, the emitter, the animator and the renderer. The counts of exactly one per
    // particle class, together with the owner check on the emitter, then tie these objects to
    // Sparkles.
    ASSERT_EQ(sparkles->GetComponentCount(), 4);
    std::vector<EllipsoidParticleEmitter*> emitters = OfClass<EllipsoidParticleEmitter>(objects);
    std::vector<ParticleAnimator*> animators = OfClass<ParticleAnimator>(objects);
    std::vector<ParticleRenderer*> particleRenderers = OfClass<ParticleRenderer>(objects);
    ASSERT_EQ(emitters.size(), 1u);
    ASSERT_EQ(animators.size(), 1u);
    ASSERT_EQ(particleRenderers.size(), 1u);
    EXPECT_EQ(emitters[0]->GetGameObjectPtr(), sparkles);
    EXPECT_FLOAT_EQ(emitters[0]->maxEmission, 30.0F);
    EXPECT_FLOAT_EQ(emitters[0]->m_Ellipsoid.x, 0.35F);
    EXPECT_TRUE(emitters[0]->m_UseWorldSpace);
    EXPECT_EQ(animators[0]->m_ColorAnimation[2], ColorRGBA32(255, 215, 110, 255));
    EXPECT_FLOAT_EQ(animators[0]->m_SizeGrow, -0.6F);
    ASSERT_EQ(particleRenderers[0]->GetMaterialCount(), 1);
    // The renderer is in mainData and the material in the shared assets, so a non-null result
    // shows that the reference crossed files. The chain goes one step further to the shader the
    // material names.
    Talmar::Material* sparkle = particleRenderers[0]->GetMaterial(0);
    ASSERT_TRUE(sparkle != nullptr);
    EXPECT_STREQ(sparkle->GetName(), "Sparkle");
    ASSERT_TRUE(sparkle->GetShader() != nullptr);
    EXPECT_EQ(sparkle->GetShader()->GetScriptClassName(), "Sample/Sparkle");

    // The script manager lists the engine assembly, the never-loaded first-pass slot and the
    // sample's scripts, and the four script assets of the shared file.
    std::vector<MonoManager*> monoManagers = OfClass<MonoManager>(objects);
    ASSERT_EQ(monoManagers.size(), 1u);
    EXPECT_EQ(monoManagers[0]->GetAssemblyNames(),
              (std::vector<std::string>{"TalmarEngine.dll", "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll"}));
    EXPECT_EQ(monoManagers[0]->GetScripts().size(), 4u);
    // The player carries the lifecycle logger, coin A the mover and coin B the spawner, each naming
    // its script.
    struct Expected
    {
        const char* gameObject;
        const char* script;
    } behaviours[] = {{"Player", "Greeter"}, {"Coin A", "CoinMover"}, {"Coin B", "Spawner"}};
    for (const Expected& e : behaviours)
    {
        SCOPED_TRACE(e.gameObject);
        Talmar::GameObject* go = FindGameObject(objects, e.gameObject);
        ASSERT_TRUE(go != nullptr);
        // A std::string, so that the comparisons below compare text. The field itself is a char
        // pointer, and comparing it with a literal would compare addresses.
        const std::string name = e.gameObject;
        ASSERT_EQ(go->GetComponentCount(), name == "Player" ? 3 : name == "Coin A" ? 5 : 4)
            << "coin A has its pickup sound, the player its network view, the coins a mesh filter and renderer";
        // The behaviour is the second component, after the transform, on each of the three
        // objects. A description that put another component there would fail at the assertion that
        // follows.
        MonoBehaviour* behaviour = dynamic_pptr_cast<MonoBehaviour>(go->GetComponentPtrAtIndex(1));
        ASSERT_TRUE(behaviour != nullptr);
        EXPECT_EQ(&behaviour->GetGameObject(), go);
        EXPECT_EQ(behaviour->GetScriptClassName(), e.script);
        // The instance exists only when the script's class was found in a loaded assembly. This is
        // the check that depends on the script manager having been loaded first.
        ASSERT_NE(behaviour->GetInstance(), nullptr);
    }
    // The script fields the description sets, read into the script instances (references as the
    // instance IDs the behaviours hold).
    MonoBehaviour* mover = dynamic_pptr_cast<MonoBehaviour>(FindGameObject(objects, "Coin A")->GetComponentPtrAtIndex(1));
    // A behaviour's fields include those of its script instance, so the same helper that reads
    // engine classes reads the values the description gave to the script.
    Json moverFields = FieldsOf(*mover);
    EXPECT_EQ(moverFields["step"], 0.5);
    EXPECT_EQ(moverFields["turnDegrees"], 18.0);
    // newParent is a reference, which InstanceIDReferences turns into a bare instance ID.
    // Comparing it with the transform's own ID shows that it points at the player and not just at
    // something.
    EXPECT_EQ(moverFields["newParent"], TransformOf(FindGameObject(objects, "Player"))->GetInstanceID());
    Json spawnerFields =
        FieldsOf(*dynamic_pptr_cast<MonoBehaviour>(FindGameObject(objects, "Coin B")->GetComponentPtrAtIndex(1)));
    EXPECT_EQ(spawnerFields["copyOffset"], Json::parse(R"({"x": 0.0, "y": 1.0, "z": 0.0})"));
    EXPECT_EQ(FieldsOf(*dynamic_pptr_cast<MonoBehaviour>(FindGameObject(objects, "Player")->GetComponentPtrAtIndex(1)))
                  ["greeting"],
              "Greeter");

    // The imported text asset of the shared assets file holds the source file's bytes.
    std::vector<Object*> shared = load.Load("sharedassets0.assets");
    std::vector<TextAsset*> texts = OfClass<TextAsset>(shared);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_STREQ(texts[0]->GetName(), "credits");
    // ReadText opens the file in binary mode, so the comparison is byte for byte and line endings
    // count.
    EXPECT_EQ(texts[0]->GetScript(), ReadText(SourceDir() / "SampleData" / "Text" / "credits.txt"));
    std::vector<PhysicMaterial*> materials = OfClass<PhysicMaterial>(shared);
    ASSERT_EQ(materials.size(), 1u);
    EXPECT_STREQ(materials[0]->GetName(), "Turf");
    EXPECT_FLOAT_EQ(materials[0]->GetDynamicFriction(), 0.5F);
    EXPECT_FLOAT_EQ(materials[0]->GetStaticFriction(), 0.6F);
    EXPECT_FLOAT_EQ(materials[0]->GetBounciness(), 0.1F);
    // physicsFields was read before the shared file was loaded as a whole. That the ID in it still
    // names the material shows that an object keeps its instance ID between being referred to and
    // being loaded.
    EXPECT_EQ(physicsFields["m_DefaultMaterial"], materials[0]->GetInstanceID());
    // The render texture: its description, awoken as the engine loads it (100 is no power of two, so
    // the stored repeat becomes clamp), with its texture IDs from the builder's device and no surfaces.
    std::vector<RenderTexture*> targets = OfClass<RenderTexture>(shared);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_STREQ(targets[0]->GetName(), "MirrorTarget");
    EXPECT_EQ(targets[0]->GetWidth(), 100);
    EXPECT_EQ(targets[0]->GetHeight(), 100);
    EXPECT_EQ(targets[0]->GetDepthFormat(), kDepthFormat16);
    EXPECT_EQ(targets[0]->GetColorFormat(), kRTFormatRGB565);
    EXPECT_EQ(targets[0]->GetSettings().m_WrapMode, kTexWrapClamp);
    EXPECT_NE(targets[0]->GetTextureID(), 0);
    EXPECT_NE(targets[0]->GetDepthTextureID(), targets[0]->GetTextureID());
    EXPECT_FALSE(targets[0]->IsCreated());
    std::vector<MonoScript*> scripts = OfClass<MonoScript>(shared);
    ASSERT_EQ(scripts.size(), 8u);
    // The scripts come in file order, so these lines also fix the order in which the sample
    // describes them.
    EXPECT_EQ(scripts[0]->GetScriptClassName(), "Greeter");
    EXPECT_EQ(scripts[1]->GetScriptClassName(), "CoinMover");
    EXPECT_EQ(scripts[2]->GetScriptClassName(), "Spawner");
    EXPECT_EQ(scripts[3]->GetScriptClassName(), "CrateLanding");
    EXPECT_EQ(scripts[4]->GetScriptClassName(), "BeaconProbe");
    EXPECT_EQ(scripts[5]->GetScriptClassName(), "RampBuilder");
    EXPECT_EQ(scripts[6]->GetScriptClassName(), "FigureWave");
    EXPECT_EQ(scripts[1]->GetAssemblyName(), "Assembly-CSharp.dll");
    // The meadow's terrain behaviour is the engine's own class, named without a source.
    EXPECT_EQ(scripts[7]->GetFullClassName(), "TalmarEngine.Terrain");
    EXPECT_EQ(scripts[7]->GetAssemblyName(), "TalmarEngine.dll");
}

// Builds the sample, dumps the result, builds the dumps and dumps again. The two builds must agree
// in their bytes and the two dumps in their text, so neither the dumper nor the builder may lose
// or reorder anything the other needs.
TEST(DataBuilderSample, DumpBuildDumpIsStableForEveryFile)
{
    fs::path scratch = ScratchDir("RoundTrip");
    std::vector<std::string> descriptions = SampleDescriptions();
    ASSERT_FALSE(descriptions.empty());
    BuildError error;
    // The sample's scripts compile against the engine assembly, as in the normal build.
    BuildOptions options;
    // A change to how the sample is built has to be repeated in these options, because the loop at
    // the end also compares this build with the one the SampleBundle target made.
    options.references.push_back((SampleDataDir() / "Managed" / "TalmarEngine.dll").string());
    // The built-in resources' font is a system font, read from its folder as the sample's build does.
    options.importRoots.push_back("/usr/share/fonts/truetype/dejavu");
    ASSERT_TRUE(BuildDescriptionFiles(descriptions, (scratch / "first").string(), error, options)) << error.ToString();

    // Dump every file, build the dumps together, dump again (the Managed folder of compiled
    // scripts is no serialized file).
    std::vector<std::string> dumps, firstTexts;
    // Collected from the folder instead of derived from the descriptions, so an output nobody
    // expected is noticed by the size check below.
    std::vector<std::string> outputs;
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch / "first"))
        if (entry.is_regular_file())
            outputs.push_back(entry.path().filename().string());
    // From here on, outputs, firstTexts and dumps run in parallel: index i stands for the same
    // file in all three. The last loop depends on it.
    std::sort(outputs.begin(), outputs.end());
    // One serialized file per description. An output too many or too few stops the test before the
    // dumps are compared.
    ASSERT_EQ(outputs.size(), descriptions.size());
    for (const std::string& name : outputs)
    {
        Json dump;
        ASSERT_TRUE(DumpFile((scratch / "first" / name).string(), "", dump, error)) << error.ToString();
        firstTexts.push_back(DescriptionToText(dump));
        fs::path path = scratch / "dumps" / (name + ".json");
        WriteText(path, firstTexts.back());
        dumps.push_back(path.string());
    }
    // The dumps hold no sources: the script assemblies of the first build are given with -r, as the
    // engine assembly, so that the behaviours get their scripts' fields again.
    options.references.push_back((scratch / "first" / "Managed" / "Assembly-CSharp.dll").string());
    // The dumps go into one build together because they refer to each other's objects by file and
    // ID. Built one by one, a reference into a sibling would be reported as dangling.
    ASSERT_TRUE(BuildDescriptionFiles(dumps, (scratch / "second").string(), error, options)) << error.ToString();
    for (size_t i = 0; i < outputs.size(); ++i)
    {
        SCOPED_TRACE(outputs[i]);
        Json dump;
        ASSERT_TRUE(DumpFile((scratch / "second" / outputs[i]).string(), "", dump, error)) << error.ToString();
        // The text comparison comes first because its failure can be read; the byte comparison
        // after it is the stricter one and also sees differences in layout that a dump would not
        // show.
        EXPECT_EQ(DescriptionToText(dump), firstTexts[i]);
        EXPECT_EQ(ReadText(scratch / "second" / outputs[i]), ReadText(scratch / "first" / outputs[i]));
        // The normal build's output is the same as well.
        EXPECT_EQ(ReadText(SampleDataDir() / outputs[i]), ReadText(scratch / "first" / outputs[i]));
    }
}

// One object of every class the builder can make, with its default fields (a joint with drives that
// once failed, and the fields a class needs): each builds, dumps, and builds from its dump to the same
// bytes. A class whose stored form and type tree disagree is found here, not by a user.
TEST(DataBuilderClasses, EveryRegisteredClassBuildsDumpsAndRebuildsByteIdentical)
{
    const fs::path scratch = ScratchDir("EveryClass");
    // Fields for the classes that need some, or that are worth testing away from their defaults; a
    // class not listed here is built from its ID and class name alone. The numbers matter: widened
    // to a double, the float nearest to 1e-30 is no longer 1e-30, so the comparison with the dump
    // below holds only if the dump gives the short decimal back.
    const std::map<std::string, Json> fieldsOf = {
        // Drives that are not the default, and one at the largest force a float holds.
        {"ConfigurableJoint", Json::parse(R"({
            "m_XDrive": {"mode": 3, "positionSpring": 120.5, "positionDamper": 4, "maximumForce": 800},
            "m_AngularYZDrive": {"mode": 1, "positionSpring": 0.25, "positionDamper": 0, "maximumForce": 3.4028235e38},
            "m_SlerpDrive": {"mode": 2, "positionSpring": 1e-30, "positionDamper": 7, "maximumForce": 1}})")},
        // A script made without a source names its class.
        {"MonoScript", Json::parse(R"({"m_ClassName": "Terrain"})")},
    };
    const std::vector<std::string> classes = BuildableClassNames();
    // Without a lower bound, an empty list would let the loop below run zero times and the test
    // pass. The bound is loose so that classes can be added or removed.
    ASSERT_GT(classes.size(), 50u);
    BuildOptions options;
    options.references.push_back((SampleDataDir() / "Managed" / "TalmarEngine.dll").string());
    for (const std::string& className : classes)
    {
        SCOPED_TRACE(className);
        const fs::path folder = scratch / className;
        // The single object is named "Only" in its own file, so a class fails or passes by itself
        // and no reference to another object can hide a fault.
        Json object = {{"id", "Only"}, {"class", className}};
        const auto fields = fieldsOf.find(className);
        if (fields != fieldsOf.end())
            object["fields"] = fields->second;
        // The file is level1 because mainData sets path IDs aside for the global managers. Here
        // one form of description serves managers and scene classes alike.
        WriteText(folder / "every.json", Json({{"file", "level1"}, {"objects", Json::array({object})}}).dump());
        BuildError error;
        // A class that does not build is recorded and skipped, so one run lists the failures of
        // the others too. The steps after it use ASSERT and end the whole test.
        if (!BuildDescriptionFiles({(folder / "every.json").string()}, (folder / "first").string(), error, options))
        {
            ADD_FAILURE() << error.ToString();
            continue;
        }
        Json dump;
        ASSERT_TRUE(DumpFile((folder / "first" / "level1").string(), "", dump, error)) << error.ToString();
        if (fields != fieldsOf.end())
        {
            // The dump lists the object's full set of fields, the description just a few, so the
            // comparison runs over the described ones. Objects such as a drive are compared as a
            // whole, with every member.
            for (const auto& [field, value] : fields->second.items())
                EXPECT_EQ(dump["objects"][0]["fields"][field], value) << field;
        }
        // The output name of the second build comes from the "file" entry inside the dump, which
        // is level1 again; the name of this JSON file plays no part in it.
        WriteText(folder / "dump" / "level1.json", DescriptionToText(dump));
        ASSERT_TRUE(BuildDescriptionFiles({(folder / "dump" / "level1.json").string()}, (folder / "second").string(), error,
                                          options))
            << error.ToString();
        EXPECT_EQ(ReadText(folder / "second" / "level1"), ReadText(folder / "first" / "level1"));
    }
}

// The dump gives back what the description wrote, also where loading would change it (the wrap mode).
TEST(DataBuilderSample, ARenderTextureDumpsAsWritten)
{
    // The source description is read as plain JSON, without the builder, so the comparison is with
    // what was written by hand and not with something the builder has already changed.
    std::ifstream in(SourceDir() / "SampleData" / "sharedassets0.json");
    const Json description = Json::parse(in);
    Json written;
    for (const Json& object : description["objects"])
        if (object["class"] == "RenderTexture")
            written = object["fields"];
    // Written stays null when the sample describes no render texture. Stopping here keeps the
    // comparison loop from passing over nothing.
    ASSERT_TRUE(written.is_object());

    Json dump;
    BuildError error;
    ASSERT_TRUE(DumpFile((SampleDataDir() / "sharedassets0.assets").string(), "", dump, error)) << error.ToString();
    Json dumped;
    for (const Json& object : dump["objects"])
        if (object["class"] == "RenderTexture")
            dumped = object["fields"];
    ASSERT_TRUE(dumped.is_object());
    for (const auto& [field, value] : written.items())
        EXPECT_EQ(dumped[field], value) << field;
    EXPECT_EQ(dumped["m_IsCubemap"], false);
    EXPECT_EQ(dumped["m_MipMap"], false);
}

TEST(DataBuilderReferences, CrossFileReferencesLoadAndDumpByIdOrPathID)
{
    fs::path scratch = ScratchDir("CrossFile");
    // Root has its child in the other file and refers to it by file and ID. This is possible
    // because both descriptions go into one build, where the IDs of both are known.
    WriteText(scratch / "main.json", R"({"file": "mainData", "objects": [
        {"id": "Root", "class": "GameObject", "fields": {"m_Name": "Root", "m_Component": [{"first": 4, "second": "RootT"}]}},
        {"id": "RootT", "class": "Transform", "fields": {"m_GameObject": "Root",
            "m_Children": [{"file": "level1", "id": "LeafT"}]}}]})");
    // LeafT is pinned to path ID 7 so that the dump can be searched for it later. Stray refers to
    // a file outside the build; that works by path ID, which is written as given, while an ID in
    // such a file would be dangling, as the error cases below show.
    WriteText(scratch / "level1.json", R"({"file": "level1", "objects": [
        {"id": "Leaf", "class": "GameObject", "fields": {"m_Name": "Leaf", "m_Component": [{"first": 4, "second": "LeafT"}]}},
        {"id": "LeafT", "class": "Transform", "pathID": 7, "fields": {"m_GameObject": "Leaf",
            "m_Father": {"file": "mainData", "id": "RootT"}, "m_LocalPosition": {"x": 1, "y": 0, "z": 0}}},
        {"id": "Stray", "class": "Transform", "fields": {"m_Father": {"file": "sharedassets9.assets", "pathID": 5}}}]})");
    // Both files are passed to a single run, since each holds a reference into the other.
    RunResult built = RunTool("build -o \"" + (scratch / "out").string() + "\" \"" + (scratch / "main.json").string() +
                                  "\" \"" + (scratch / "level1.json").string() + "\"",
                              scratch);
    ASSERT_EQ(built.status, 0) << built.errors;

    {
        EngineLoad load(scratch / "out");
        // mainData is only mapped and not loaded. The load of level1 alone must be enough, with
        // the father in mainData fetched when it is asked for.
        load.Remap("mainData");
        std::vector<Object*> level = load.Load("level1");
        Transform* leaf = TransformOf(FindGameObject(level, "Leaf"));
        ASSERT_NE(leaf, nullptr);
        Transform* root = leaf->GetParent(); // loads mainData's transform on demand
        ASSERT_NE(root, nullptr);
        EXPECT_STREQ(root->GetGameObject().GetName(), "Root");
        // The child list of the root was written in mainData and the father in level1. Coming back
        // to the same leaf pointer shows that both references resolve to one object and that no
        // second copy was loaded.
        ASSERT_EQ(root->GetChildrenCount(), 1);
        EXPECT_EQ(&root->GetChild(0), leaf);
    }

    // The dump names objects of a sibling file by id, objects of an absent file by path ID.
    BuildError error;
    Json dump;
    ASSERT_TRUE(DumpFile((scratch / "out" / "level1").string(), "", dump, error)) << error.ToString();
    const Json& objects = dump["objects"];
    ASSERT_EQ(objects.size(), 3u);
    Json leafFather, strayFather;
    for (const Json& o : objects)
    {
        // Path ID 7 marks the leaf's transform, the other Transform is Stray, and the game object
        // matches neither branch. The order of the objects in the dump therefore does not matter
        // here.
        if (o["pathID"] == 7)
            leafFather = o["fields"]["m_Father"];
        else if (o["class"] == "Transform")
            strayFather = o["fields"]["m_Father"];
    }
    // mainData holds one transform, so its id is the class name.
    EXPECT_EQ(leafFather, Json::parse(R"({"file": "mainData", "id": "Transform"})")) << leafFather.dump();
    EXPECT_EQ(strayFather, Json::parse(R"({"file": "sharedassets9.assets", "pathID": 5})"));
}

// Covers the ways to ask for help, the exit status 2 for wrong usage, and the agreement between
// the help text and the commands the program really dispatches.
TEST(DataBuilderProgram, HelpPrintsTheUsageAndExitsWithZero)
{
    for (const char* flag : {"--help", "-h", "help"})
    {
        ProgramRun run = RunProgram({TALMAR_DATABUILDER_TOOL, flag});
        EXPECT_EQ(run.status, 0) << flag;
        // rfind with position 0 can match only at the very start, so this asks whether the output
        // begins with the usage line; a usage text printed after an error message would fail.
        EXPECT_EQ(run.output.rfind("usage: talmar-databuilder build -o ", 0), 0u) << run.output;
        EXPECT_NE(run.output.find("talmar-databuilder importers\n"), std::string::npos) << run.output;
    }
    // Status 2 is for a command line that cannot be understood and 1 for a command that was
    // understood but failed. The other tests in this file rely on the difference when they expect
    // exactly 1.
    EXPECT_EQ(RunProgram({TALMAR_DATABUILDER_TOOL}).status, 2) << "no command is a usage error";

    // Every command the program dispatches (its `command == "..."` tests) has its sentence in the help.
    const char* sourceRoot = std::getenv("TALMAR_SOURCE_DIR");
    // Unlike SourceDir(), this has no compiled path to fall back on: without the variable the test
    // fails here, before the null pointer could be used to make a string.
    ASSERT_NE(sourceRoot, nullptr) << "TALMAR_SOURCE_DIR names the source folder for every test";
    std::ifstream file(std::string(sourceRoot) + "/Tools/DataBuilder/DataBuilderMain.cpp");
    ASSERT_TRUE(file) << "the program's source is not at Tools/DataBuilder/DataBuilderMain.cpp";
    const std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The raw string has its own delimiter because the pattern contains a closing parenthesis
    // followed by a quote, which would end a plain raw string early.
    const std::regex dispatch(R"re(command == "([a-z]+)")re");
    const std::string help = RunProgram({TALMAR_DATABUILDER_TOOL, "--help"}).output;
    int commands = 0;
    // The help is expected to give each command a line that starts with two spaces and the
    // command, followed by a space. The space at the end keeps a short command from being found
    // inside a longer one.
    for (std::sregex_iterator it(source.begin(), source.end(), dispatch), last; it != last; ++it, ++commands)
        EXPECT_NE(help.find("\n  " + (*it)[1].str() + " "), std::string::npos) << (*it)[1] << " has no line:\n" << help;
    // If the program's source changed its way of dispatching, the pattern would match nothing and
    // the loop would check nothing. The minimum turns that into a failure.
    EXPECT_GE(commands, 6) << "the dispatch was not found";

    // An unknown option is refused with the usage, not taken for a file.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"build", "-o", "out", "--verbose", "a.json"}, {"dump", "--all", "mainData"},
          {"frobnicate"}})
    {
        // The arguments are passed as a list, so they reach the program exactly as written here,
        // with no shell between that could split or expand them.
        std::vector<std::string> command = {TALMAR_DATABUILDER_TOOL};
        command.insert(command.end(), arguments.begin(), arguments.end());
        const ProgramRun run = RunProgram(command);
        EXPECT_EQ(run.status, 2) << arguments[0] << "\n" << run.output;
        EXPECT_NE(run.output.find("usage: talmar-databuilder build"), std::string::npos) << run.output;
    }
}

// A table of wrong descriptions, each run through the real tool. The expected messages double as
// the record of their form: file, object with its class, field path, then the reason.
TEST(DataBuilderErrors, EachBadDescriptionFailsWithOneMessageNamingFileObjectAndField)
{
    struct Case
    {
        const char* name;
        // JSON text that is pasted between the brackets of "objects". It may hold more than one
        // object, as the cases do where a reference has to lead to an object of the wrong class.
        const char* objects;
        // A part of the expected output, searched for and not compared as a whole, so a case can
        // leave out the part that says nothing new.
        const char* message;
    } cases[] = {
        {"unknown class", R"({"id": "Thing", "class": "NoSuchClass"})",
         "level1: object 'Thing' (NoSuchClass): unknown class 'NoSuchClass'"},
        {"unknown field", R"({"id": "Hero", "class": "GameObject", "fields": {"m_Nmae": "x"}})",
         "level1: object 'Hero' (GameObject): unknown field 'm_Nmae' in GameObject"},
        {"unknown nested field", R"({"id": "T", "class": "Transform", "fields": {"m_LocalPosition": {"w": 1}}})",
         "level1: object 'T' (Transform): field 'm_LocalPosition': unknown field 'w' in Vector3f"},
        {"wrong type", R"({"id": "Hero", "class": "GameObject", "fields": {"m_Layer": [3]}})",
         "level1: object 'Hero' (GameObject): field 'm_Layer': expected an integer, got an array"},
        {"wrong type in an array", R"({"id": "Input", "class": "InputManager", "fields": {"m_Axes": [{"m_Name": "Jump", "gravity": "fast"}]}})",
         "level1: object 'Input' (InputManager): field 'm_Axes[0].gravity': expected a number"},
        {"dangling reference", R"({"id": "T", "class": "Transform", "fields": {"m_Father": "Nobody"}})",
         "level1: object 'T' (Transform): field 'm_Father': dangling reference: no object 'Nobody' in level1"},
        {"dangling file reference", R"({"id": "T", "class": "Transform", "fields": {"m_Father": {"file": "level9", "id": "X"}}})",
         "field 'm_Father': dangling reference: the file 'level9' is not part of this build"},
        {"importer of another class", R"({"id": "N", "class": "GameObject", "import": {"importer": "text", "path": "a.txt"}})",
         "level1: object 'N' (GameObject): the importer 'text' does not make GameObject"},
        {"missing import source", R"({"id": "N", "class": "TextAsset", "import": {"importer": "text", "path": "absent.txt"}})",
         "level1: object 'N' (TextAsset): import failed: cannot open the source file"},
        {"abstract class", R"({"id": "B", "class": "GameManager"})", "is abstract"},
        {"manager away from its path ID", R"({"id": "Time", "class": "TimeManager", "pathID": 3})",
         "mainData: object 'Time' (TimeManager): the player loads global manager #7 from path ID 8, not 3"},
        {"scene object on a manager's path ID", R"({"id": "Go", "class": "GameObject", "pathID": 17})",
         "mainData: object 'Go' (GameObject): path IDs 1 to 17 of mainData belong to the global managers"},
        {"material property given twice",
         R"({"id": "Tile", "class": "Material", "fields": {"m_SavedProperties": {"m_Floats": [
             {"first": {"name": "_Cutoff"}, "second": 0.5}, {"first": {"name": "_Glow"}, "second": 1},
             {"first": {"name": "_Cutoff"}, "second": 0.7}]}}})",
         "level1: object 'Tile' (Material): field 'm_SavedProperties.m_Floats[2]': the property '_Cutoff' is given "
         "twice (also at [0]); the engine would keep only the first value"},
        {"material shader of another class",
         R"({"id": "Notes", "class": "TextAsset"}, {"id": "Tile", "class": "Material", "fields": {"m_Shader": "Notes"}})",
         "level1: object 'Tile' (Material): field 'm_Shader': 'Notes' is a TextAsset, not a Shader"},
        {"material texture of another class",
         R"({"id": "Tile", "class": "Material", "fields": {"m_SavedProperties": {"m_TexEnvs": [
             {"first": {"name": "_MainTex"}, "second": {"m_Texture": "Tile"}}]}}})",
         "level1: object 'Tile' (Material): field 'm_SavedProperties.m_TexEnvs[0].second.m_Texture': 'Tile' is a "
         "Material, not a Texture"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so the check that no output was written cannot be fooled by an
        // earlier case.
        fs::path scratch = ScratchDir("Errors");
        // The manager rules hold in mainData; the other cases are written as level1.
        std::string file = std::string(c.message).rfind("mainData", 0) == 0 ? "mainData" : "level1";
        WriteText(scratch / "bad.json", "{\"file\": \"" + file + "\", \"objects\": [" + c.objects + "]}");
        RunResult result =
            RunTool("build -o \"" + (scratch / "out").string() + "\" \"" + (scratch / "bad.json").string() + "\"", scratch);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
        // Exactly one line break means one message on one line: no list of follow-up errors and no
        // trace of a crash.
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        // A failed build must leave nothing under the output name, or a later step could take a
        // half-made file for a finished one.
        EXPECT_FALSE(fs::exists(scratch / "out" / file));
    }
}

// The cap on the tool's address space. A sanitizer build reserves terabytes of shadow memory at
// start-up, which no cap allows, so there the tool runs uncapped and the sanitizer watches instead.
#ifdef TALMAR_TEST_SANITIZED
constexpr const char* kAddressSpaceCap = "";
#else
// The unit of ulimit -v is KiB, so this is 4 GiB. It is set in the shell that RunTool starts and
// so applies to the tool alone, not to the test process. The semicolon at the end is part of the
// text, since the prefix is pasted directly in front of the command.
constexpr const char* kAddressSpaceCap = "ulimit -v 4194304; ";
#endif

// Descriptions and inputs no honest build holds: each ends in the builder's one error line and exit
// status 1, not in a crash, an abort, a read that never ends or a silent empty result. The tool runs
// with its address space capped, so an unbounded read fails fast instead of filling the machine.
TEST(DataBuilderErrors, HostileDescriptionsAndInputsFailWithOneLine)
{
    fs::path scratch = ScratchDir("Hostile");
    // Brackets that open 100,000 times and close again: valid JSON, so the refusal must come from
    // the nesting limit of 256 and not from a syntax error.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    WriteText(scratch / "deep.json", R"({"file": "level1", "objects": [{"id": "A", "class": "GameObject",
        "fields": {"m_Name": )" + deep + "}}]}");
    WriteText(scratch / "deep-objects.json",
              "{\"file\": \"level1\", \"objects\": " + std::string(100000, '{') + std::string(100000, '}') + "}");
    // 1e999 lies far beyond the largest double, which is about 1.8e308. The parser has to report
    // the overflow instead of passing on an infinity that would then be converted to an integer.
    WriteText(scratch / "huge-number.json", R"({"file": "level1", "objects": [{"id": "A", "class": "GameObject",
        "fields": {"m_Layer": 1e999}}]})");
    WriteText(scratch / "huge-path-id.json", R"({"file": "level1", "objects": [{"id": "A", "class": "GameObject",
        "pathID": -1e999}]})");
    // A folder whose name ends like a text file, so the name alone gives no hint and the tool has
    // to ask the file system.
    fs::create_directories(scratch / "folder.txt");
    fs::create_directories(scratch / "inner");
    // This file really exists, one level above the scratch folder. The path
    // "inner/../../Hostile.txt" leads to it, so the refusal in that case is about where the file
    // lies and not about a file that cannot be found.
    WriteText(scratch.parent_path() / "Hostile.txt", "outside");
    // The link itself lies inside the folder and its target outside. A check on the spelling of
    // the path would let it pass; the links have to be resolved first.
    fs::create_symlink("/etc/passwd", scratch / "passwd.mesh");
    // Opening a named pipe for reading blocks until someone opens it for writing, which nobody
    // does here. A tool that opened the source before looking at its type would hang, and the test
    // with it.
    ASSERT_EQ(0, ::mkfifo((scratch / "pipe.txt").c_str(), 0600));
    // Writes a description with a single imported object and returns its path for the command
    // line. The path is pasted into the JSON as it is, so it must not contain quotes or
    // backslashes. Relative paths are used for the sources that lie in the scratch folder,
    // absolute ones for those outside.
    auto import = [&scratch](const std::string& name, const char* className, const char* importer, const std::string& path) {
        WriteText(scratch / name, std::string(R"({"file": "level1", "objects": [{"id": "Source", "class": ")") + className +
                                      R"(", "import": {"importer": ")" + importer + R"(", "path": ")" + path + "\"}}]}");
        return (scratch / name).string();
    };
    const std::string out = "build -o \"" + (scratch / "out").string() + "\" ";
    struct Case
    {
        const char* name;
        // The whole command line after the tool's name, as the table mixes build with dump and
        // bundle.
        std::string arguments;
        std::string message;
    } cases[] = {
        {"a field nested 100,000 levels deep", out + "\"" + (scratch / "deep.json").string() + "\"",
         (scratch / "deep.json").string() + ": values are nested more than 256 levels deep"},
        {"the objects nested 100,000 levels deep", out + "\"" + (scratch / "deep-objects.json").string() + "\"",
         "deep-objects.json: values are nested more than 256 levels deep"},
        {"a number beyond a double", out + "\"" + (scratch / "huge-number.json").string() + "\"",
         "huge-number.json: not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e999'"},
        {"a path ID beyond a double", out + "\"" + (scratch / "huge-path-id.json").string() + "\"",
         "number overflow parsing '-1e999'"},
        // Import sources lie inside the description's folder tree: absolute paths, "../" and links
        // that lead out of it are refused, naming the description and the path.
        {"a device as a text asset", out + import("zero.json", "TextAsset", "text", "/dev/zero"),
         "level1: object 'Source' (TextAsset): the import source '/dev/zero' lies outside the folder of the "
         "description '" + (scratch / "zero.json").string() + "'"},
        {"the environment as a script source", out + import("environ.json", "MonoScript", "csharp", "/proc/self/environ"),
         "level1: object 'Source' (MonoScript): the import source '/proc/self/environ' lies outside the folder of "
         "the description '" + (scratch / "environ.json").string() + "'"},
        {"a climb out of the folder", out + import("climb.json", "TextAsset", "text", "inner/../../Hostile.txt"),
         "the import source '" + (scratch / "inner/../../Hostile.txt").string() + "' lies outside the folder of the "
         "description '" + (scratch / "climb.json").string() + "'"},
        {"a link that leads out of the folder", out + import("link.json", "Mesh", "mesh", "passwd.mesh"),
         "level1: object 'Source' (Mesh): the import source '" + (scratch / "passwd.mesh").string() +
             "' lies outside the folder of the description '" + (scratch / "link.json").string() + "'"},
        {"a named pipe as a text asset", out + import("pipe.json", "TextAsset", "text", "pipe.txt"),
         "level1: object 'Source' (TextAsset): import failed: the source file '" + (scratch / "pipe.txt").string() +
             "' is not a regular file"},
        {"a folder as a text asset", out + import("folder.json", "TextAsset", "text", "folder.txt"),
         "level1: object 'Source' (TextAsset): import failed: the source file '" + (scratch / "folder.txt").string() +
             "' is a folder, not a file"},
        {"a device as the description", out + "/dev/zero", "/dev/zero: the description '/dev/zero' is not a regular file"},
        {"a folder as the description", out + "\"" + scratch.string() + "\"", "is a folder, not a file"},
        {"a device to dump", "dump /dev/zero", "zero: the serialized file '/dev/zero' is not a regular file"},
        {"a device to bundle", "bundle -o \"" + (scratch / "b.talmar3d").string() + "\" /dev/zero",
         "/dev/zero: the file to bundle '/dev/zero' is not a regular file"},
    };
    // The descriptions are written while the table is being set up, as a side effect of the calls
    // to import, and the folder is shared by all cases. It must not be emptied inside this loop,
    // unlike in the test before.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RunResult result = RunTool(c.arguments, scratch, kAddressSpaceCap);
        EXPECT_EQ(result.status, 1);
        // The tool puts its name in front of its own error line. A message of the shell, or one
        // printed by a library on its way down, would not carry it.
        EXPECT_NE(result.errors.find("talmar-databuilder: "), std::string::npos) << result.errors;
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        EXPECT_FALSE(fs::exists(scratch / "out" / "level1"));
    }
}

// The dumper walks a file's own type trees, which come from outside: one nested 1000 levels deep is
// refused by the engine's reader (it allows 64) before the dumper's recursive walk sees it.
TEST(DataBuilderErrors, DumpOfAFileWithATypeTreeNestedTooDeepFailsCleanly)
{
    fs::path scratch = ScratchDir("DeepTree");
    TypeTree root;
    root.m_Name = "Base";
    root.m_Type = "GameObject";
    // Walks down as the tree grows. Each vector of children is resized once, before the address of
    // its element is taken, and not again afterwards, so the pointer stays valid to the end of the
    // loop.
    TypeTree* node = &root;
    for (int depth = 0; depth < 1000; ++depth)
    {
        node->m_Children.resize(1);
        node = &node->m_Children[0];
        node->m_Name = "m_Deeper";
        node->m_Type = "Deep";
    }
    // The deepest node becomes a plain four-byte integer. The tree then describes exactly the four
    // bytes stored for the object below, so the file is consistent in all but its depth.
    node->m_Type = "int";
    node->m_ByteSize = 4;
    SerializedFileWriter writer;
    // AddType returns the index under which the tree is stored, and the object refers to its tree
    // by that index, so the type has to be added first.
    const int type = writer.AddType(CLASS_GameObject, root);
    ASSERT_TRUE(writer.AddObject(1, CLASS_GameObject, std::vector<UInt8>(4, 0), type));
    std::vector<UInt8> bytes;
    writer.Finish(bytes);
    // The bytes go through a std::string built from a range, so zero bytes are kept, and WriteText
    // writes in binary mode.
    WriteText(scratch / "deep.assets", std::string(bytes.begin(), bytes.end()));
    RunResult result = RunTool("dump \"" + (scratch / "deep.assets").string() + "\"", scratch);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.errors.find("deep.assets: not a readable serialized file"), std::string::npos) << result.errors;
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
}

TEST(DataBuilderErrors, DumpOfABadFileFailsCleanly)
{
    fs::path scratch = ScratchDir("BadDump");
    std::string good = ReadText(SampleDataDir() / "sharedassets0.assets");
    ASSERT_FALSE(good.empty());
    // From nothing at all to all but the last byte. The final cut is the sharpest: a single byte
    // lost at the end must be noticed when the file is opened, not somewhere in the middle of the
    // dump.
    for (size_t cut : {size_t(0), size_t(10), good.size() / 2, good.size() - 1})
    {
        SCOPED_TRACE(cut);
        WriteText(scratch / "cut.assets", good.substr(0, cut));
        RunResult result = RunTool("dump \"" + (scratch / "cut.assets").string() + "\"", scratch);
        EXPECT_EQ(result.status, 1);
        // The same message for every length, so how much of the file is left does not change what
        // the user is told.
        EXPECT_NE(result.errors.find("cut.assets: not a readable serialized file"), std::string::npos) << result.errors;
    }
}

TEST(DataBuilderImporters, CSharpSourcesCompileIntoTheirAssembliesWithOneMonoScriptPerClass)
{
    fs::path scratch = ScratchDir("CSharp");
    // The game script uses the first-pass helper: the first-pass assembly must be compiled first.
    WriteText(scratch / "Scripts" / "Spinner.cs",
              "namespace Sample\n{\n    public class Spinner\n    {\n        public int Turns() { return Helper.Twice(3); }\n    }\n}\n");
    WriteText(scratch / "Plugins" / "Helper.cs", "public class Helper { public static int Twice(int x) { return 2 * x; } }\n");
    // Spinner names no assembly and goes into Assembly-CSharp.dll; Helper asks for the first-pass
    // one. Spinner is listed first although its assembly depends on Helper's, so the order of
    // compilation cannot simply follow the description.
    WriteText(scratch / "scripts.json", R"({"file": "sharedassets0.assets", "objects": [
        {"id": "Spinner", "class": "MonoScript", "import": {"importer": "csharp", "path": "Scripts/Spinner.cs"}},
        {"id": "Helper", "class": "MonoScript", "import": {"importer": "csharp", "path": "Plugins/Helper.cs"},
         "fields": {"m_AssemblyName": "Assembly-CSharp-firstpass.dll"}}]})");
    fs::path out = scratch / "Data";
    // No engine assembly is given with -r: neither class uses anything of the engine, so plain C#
    // has to compile without it.
    RunResult built = RunTool("build -o \"" + out.string() + "\" \"" + (scratch / "scripts.json").string() + "\"", scratch);
    ASSERT_EQ(built.status, 0) << built.errors;
    EXPECT_TRUE(fs::exists(out / "Managed" / "Assembly-CSharp.dll"));
    EXPECT_TRUE(fs::exists(out / "Managed" / "Assembly-CSharp-firstpass.dll"));

    EngineLoad load(out);
    std::vector<Object*> objects = load.Load("sharedassets0.assets");
    ASSERT_EQ(objects.size(), 2u);
    // The objects come in the order of the description, Spinner and then Helper. Class name and
    // namespace were not described and can only come from the sources.
    Json spinner = FieldsOf(*objects[0]), helper = FieldsOf(*objects[1]);
    EXPECT_EQ(spinner["m_ClassName"], "Spinner");
    EXPECT_EQ(spinner["m_Namespace"], "Sample");
    EXPECT_EQ(spinner["m_AssemblyName"], "Assembly-CSharp.dll");
    EXPECT_EQ(helper["m_ClassName"], "Helper");
    EXPECT_EQ(helper["m_Namespace"], "");
    EXPECT_EQ(helper["m_AssemblyName"], "Assembly-CSharp-firstpass.dll");

    struct Case
    {
        const char* name;
        const char* source;
        const char* fields;
        const char* message;
        const char* part = nullptr;  // Spinner.Blades.cs, named in the import's "parts"
        const char* parts = nullptr; // the "parts" setting, when not that one file
    } cases[] = {
        {"compile error (with the source position)", "public class Spinner { int x = ; }", "{}",
         "level1: compiling Assembly-CSharp.dll failed: " },
        {"class not named like the file", "public class Rotator {}", "{}", "declares no class Spinner"},
        {"assembly outside Managed", "public class Spinner {}", R"({"m_AssemblyName": "../Spinner.dll"})",
         "field 'm_AssemblyName': must be a file name ending in .dll"},
        {"a part that adds to no partial class", "public partial class Spinner {}", "{}",
         "/Spinner.Blades.cs' declares no partial class Spinner (a part adds to its script's class)", "public class Blades {}"},
        {"parts that are not a list", "public partial class Spinner {}", "{}", "'parts' must be a list of the C# files",
         nullptr, R"("Spinner.Blades.cs")"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::path bad = ScratchDir("CSharpBad");
        WriteText(bad / "Spinner.cs", c.source);
        if (c.part != nullptr)
            WriteText(bad / "Spinner.Blades.cs", c.part);
        // Three ways to fill the "parts" setting: the case's own text, which may be of the wrong
        // type on purpose; else a list with the one part file; else nothing, and then the setting
        // is left out of the import altogether.
        const std::string parts = c.parts != nullptr ? c.parts : c.part != nullptr ? R"(["Spinner.Blades.cs"])" : "";
        WriteText(bad / "bad.json", std::string(R"({"file": "level1", "objects": [{"id": "S", "class": "MonoScript",
            "import": {"importer": "csharp", "path": "Spinner.cs")") + (parts.empty() ? "" : ", \"parts\": " + parts) +
                                        "}, \"fields\": " + c.fields + "}]}");
        RunResult result = RunTool("build -o \"" + (bad / "Data").string() + "\" \"" + (bad / "bad.json").string() + "\"", bad);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        // The serialized file must not appear even when the error comes from compiling the scripts
        // rather than from the object itself.
        EXPECT_FALSE(fs::exists(bad / "Data" / "level1"));
        // Only the first case fails in the compiler, so only there a position of line and column
        // is expected to reach the user.
        if (std::string(c.name).find("compile error") == 0)
        {
            EXPECT_NE(result.errors.find("Spinner.cs(1,31): error"), std::string::npos) << result.errors;
        }
    }
}

TEST(DataBuilderImporters, PngAndJpegFilesBecomeTexturesInTheirOwnOrAGivenFormat)
{
    fs::path scratch = ScratchDir("Textures");
    // A 5 x 3 PNG whose top-left pixel is red and every other one blue; a grey 8 x 4 JPEG.
    const std::vector<uint8_t> png =
        MakeRgbaPng(5, 3, [](int x, int y) { return x == 0 && y == 0 ? 0xFF0000FFu : 0x0000FF80u; });
    const std::vector<uint8_t> jpeg = MakeJpeg(8, 4, 1, [](int, int, int) { return 100; });
    // The bytes are copied into a string by range, which keeps the zero bytes that image files
    // contain.
    WriteText(scratch / "Images" / "badge.png", std::string(png.begin(), png.end()));
    WriteText(scratch / "Images" / "mist.jpg", std::string(jpeg.begin(), jpeg.end()));
    WriteText(scratch / "textures.json", R"({"file": "sharedassets0.assets", "objects": [
        {"id": "Badge", "class": "Texture2D", "import": {"importer": "texture", "path": "Images/badge.png"}},
        {"id": "Mist", "class": "Texture2D", "import": {"importer": "texture", "path": "Images/mist.jpg", "mipmaps": true}},
        {"id": "Small", "class": "Texture2D", "import": {"importer": "texture", "path": "Images/badge.png", "format": "RGB565"},
         "fields": {"m_Name": "badge565"}}]})");
    fs::path out = scratch / "Data";
    // One run makes three textures out of two pictures: the PNG is used twice, once in the
    // importer's own choice of format and once in the format the description asks for.
    RunResult built = RunTool("build -o \"" + out.string() + "\" \"" + (scratch / "textures.json").string() + "\"", scratch);
    ASSERT_EQ(built.status, 0) << built.errors;

    // The dump goes to standard output, so the redirection is part of the arguments; RunTool adds
    // its own for the errors behind it.
    RunResult dumped = RunTool("dump \"" + (out / "sharedassets0.assets").string() + "\" > \"" +
                                   (scratch / "dump.json").string() + "\"",
                               scratch);
    ASSERT_EQ(dumped.status, 0) << dumped.errors;
    const Json dump = Json::parse(ReadText(scratch / "dump.json"));
    struct Expected
    {
        const char* name;
        int width, height, format;
        bool mipMap;
        // Bytes of the picture with its mip levels. The badge has 5 x 3 pixels of 4 bytes, 60 in
        // all, and its RGB565 form 5 x 3 x 2 = 30. The mist has 3 bytes a pixel and halves down to
        // one pixel: 8 x 4 gives 96, 4 x 2 gives 24, 2 x 1 gives 6 and 1 x 1 gives 3.
        int completeSize;
    } expected[] = {{"badge", 5, 3, kTexFormatARGB32, false, 60},
                    {"mist", 8, 4, kTexFormatRGB24, true, 96 + 24 + 6 + 3},
                    {"badge565", 5, 3, kTexFormatRGB565, false, 30}};
    ASSERT_EQ(dump["objects"].size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        const Json& fields = dump["objects"][i]["fields"];
        EXPECT_EQ(fields["m_Name"], expected[i].name);
        EXPECT_EQ(fields["m_Width"], expected[i].width) << expected[i].name;
        EXPECT_EQ(fields["m_Height"], expected[i].height) << expected[i].name;
        EXPECT_EQ(fields["m_TextureFormat"], expected[i].format) << expected[i].name;
        EXPECT_EQ(fields["m_MipMap"], expected[i].mipMap) << expected[i].name;
        EXPECT_EQ(fields["m_CompleteImageSize"], expected[i].completeSize) << expected[i].name;
    }

    // The engine reads them back; the picture's top row is the texture's last data row.
    EngineLoad load(out);
    std::vector<Texture2D*> textures = OfClass<Texture2D>(load.Load("sharedassets0.assets"));
    ASSERT_EQ(textures.size(), 3u);
    // Skips two rows of five pixels of four bytes, 40 bytes, and so arrives at the first pixel of
    // the third and last row, which is the top-left corner of the picture.
    const uint8_t* topLeft = textures[0]->GetRawImageData() + 2 * 5 * 4;
    // The bytes of a pixel are alpha, red, green, blue. The corner was made opaque red, hence 255,
    // 255, 0, 0; a result of 255, 0, 0, 255 would mean the order of the PNG had been kept.
    EXPECT_EQ(std::vector<uint8_t>(topLeft, topLeft + 4), (std::vector<uint8_t>{255, 255, 0, 0}));
    // Byte 3 is the blue of the very first data pixel, which is the bottom-left one of the
    // picture. Together with the red corner above it shows that the rows were turned over.
    EXPECT_EQ(textures[0]->GetRawImageData()[3], 255) << "blue elsewhere";
    // JPEG is lossy, so the grey of 100 may come back a little off; two steps of 255 are allowed.
    EXPECT_NEAR(textures[1]->GetPixel(0, 7, 3).g, 100.0F / 255, 2.0F / 255);
    EXPECT_NEAR(textures[1]->GetPixel(0, 0, 0).r, textures[1]->GetPixel(0, 3, 2).r, 1.0F / 255);
    // Level 3 is the last one of an 8 x 4 picture and holds a single pixel. An average of a
    // uniform grey is that grey again, so a level left empty would stand out.
    ColorRGBAf lastLevel;
    ASSERT_TRUE(textures[1]->GetPixels(0, 0, 1, 1, 3, &lastLevel));
    EXPECT_NEAR(lastLevel.g, 100.0F / 255, 2.0F / 255) << "the mip levels are built";
    // Full red survives the change to five bits exactly, as 31 of 31 is 1, so no tolerance is
    // needed. Row 2 is still the top row of the picture.
    EXPECT_EQ(textures[2]->GetPixel(0, 0, 2).r, 1.0F) << "converted by blit, rows kept";

    struct Case
    {
        const char* name;
        // Null stands for the valid PNG from above, so that in those cases the setting is the one
        // thing wrong.
        const char* source; // file contents
        // Pasted directly behind the path in the import, so a setting brings its own comma in
        // front.
        const char* settings;
        const char* message;
    } cases[] = {
        {"text that is no image", "just words", "", "is neither a PNG nor a JPEG image"},
        {"a compressed format", nullptr, R"(, "format": "DXT1")", "setting 'format' must be one of ARGB32, RGBA32"},
        {"mipmaps not a boolean", nullptr, R"(, "mipmaps": 1)", "setting 'mipmaps' must be true or false"},
        {"a setting it does not have", nullptr, R"(, "srgb": true)", "the importer 'texture' has no setting 'srgb'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::path bad = ScratchDir("TexturesBad");
        WriteText(bad / "image.png", c.source != nullptr ? std::string(c.source) : std::string(png.begin(), png.end()));
        WriteText(bad / "bad.json", std::string(R"({"file": "level1", "objects": [{"id": "T", "class": "Texture2D",
            "import": {"importer": "texture", "path": "image.png")") + c.settings + "}}]}");
        RunResult result = RunTool("build -o \"" + (bad / "Data").string() + "\" \"" + (bad / "bad.json").string() + "\"", bad);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        // A picture or setting that is refused stops the whole file, not just the texture in it.
        EXPECT_FALSE(fs::exists(bad / "Data" / "level1"));
    }
}

// A material described with its shader and its three maps of saved values (texture entries with
// their placement, floats, colours) is read back by the engine with every entry, also those its
// shader does not declare, and dump -> build -> dump gives the same text and bytes.
TEST(DataBuilderMaterials, AMaterialReadsBackWithItsThreeMapsAndDumpBuildDumpIsIdentical)
{
    fs::path scratch = ScratchDir("Material");
    // Declares _Color, _MainTex and _Cutoff. The material below also saves _BumpMap and
    // _Shininess, which are not declared here and would be lost if saving or loading were guided
    // by the shader's properties.
    WriteText(scratch / "Cutout.shader", R"(Shader "Test/Cutout" {
    Properties {
        _Color ("Tint", Color) = (1, 1, 1, 1)
        _MainTex ("Base", 2D) = "white" { }
        _Cutoff ("Cutoff", Range(0, 1)) = 0.5
    }
    SubShader { Pass { AlphaTest Greater [_Cutoff] SetTexture [_MainTex] { constantColor [_Color] combine texture * constant } } }
})");
    // The texture is described by hand instead of being imported: 2 x 2 pixels and a complete size
    // of 16 bytes make four bytes a pixel, and the image data has to match that size.
    WriteText(scratch / "assets.json", R"({"file": "sharedassets0.assets", "objects": [
        {"id": "Cutout", "class": "Shader", "import": {"importer": "shader", "path": "Cutout.shader"}},
        {"id": "Dots", "class": "Texture2D", "fields": {"m_Name": "dots", "m_Width": 2, "m_Height": 2,
            "m_CompleteImageSize": 16, "m_TextureFormat": 4, "m_ImageCount": 1, "m_TextureDimension": 2,
            "image data": {"base64": "AAAA/wD/AP8A/wD/AAAA/w=="}}},
        {"id": "Fence", "class": "Material", "fields": {"m_Name": "Fence", "m_Shader": "Cutout",
            "m_SavedProperties": {
                "m_TexEnvs": [
                    {"first": {"name": "_MainTex"},
                     "second": {"m_Texture": "Dots", "m_Scale": {"x": 2, "y": 3}, "m_Offset": {"x": 0.5, "y": 0.25}}},
                    {"first": {"name": "_BumpMap"},
                     "second": {"m_Texture": null, "m_Scale": {"x": 1, "y": 1}, "m_Offset": {"x": 0, "y": 0}}}],
                "m_Floats": [{"first": {"name": "_Cutoff"}, "second": 0.3},
                             {"first": {"name": "_Shininess"}, "second": 7}],
                "m_Colors": [{"first": {"name": "_Color"}, "second": {"r": 0.25, "g": 0.5, "b": 0.75, "a": 1}}]}}}]})");
    BuildError error;
    ASSERT_TRUE(BuildDescriptionFiles({(scratch / "assets.json").string()}, (scratch / "first").string(), error))
        << error.ToString();
    {
        // The block ends the loader's life, so the loaded objects are gone before the file is
        // dumped and built again below.
        EngineLoad load(scratch / "first");
        std::vector<Object*> objects = load.Load("sharedassets0.assets");
        std::vector<Talmar::Material*> materials = OfClass<Talmar::Material>(objects);
        ASSERT_EQ(materials.size(), 1u);
        const Talmar::Material& fence = *materials[0];
        EXPECT_STREQ(fence.GetName(), "Fence");
        ASSERT_NE(fence.GetShader(), nullptr);
        // The name comes from the shader's text, not from the ID "Cutout" by which the material
        // refers to it in the description.
        EXPECT_STREQ(fence.GetShader()->GetName(), "Test/Cutout");
        const TalmarPropertySheet& saved = fence.GetSavedProperties();
        ASSERT_EQ(saved.m_TexEnvs.size(), 2u);
        const TalmarTexEnv& main = saved.m_TexEnvs.at(FastPropertyName("_MainTex"));
        // The assignment turns the stored reference into a pointer. For _BumpMap below the ID is
        // compared instead, because there the reference is meant to be null and reads as 0.
        Texture* dots = main.m_Texture;
        ASSERT_NE(dots, nullptr);
        EXPECT_STREQ(dots->GetName(), "dots");
        EXPECT_EQ(main.m_Scale, Vector2f(2, 3));
        EXPECT_EQ(main.m_Offset, Vector2f(0.5F, 0.25F));
        EXPECT_EQ(saved.m_TexEnvs.at(FastPropertyName("_BumpMap")).m_Texture.GetInstanceID(), 0);
        ASSERT_EQ(saved.m_Floats.size(), 2u);
        // An exact comparison is right here: 0.3 was rounded to a float once when the file was
        // written, and the same float must be read back.
        EXPECT_EQ(saved.m_Floats.at(FastPropertyName("_Cutoff")), 0.3F);
        EXPECT_EQ(saved.m_Floats.at(FastPropertyName("_Shininess")), 7.0F);
        ASSERT_EQ(saved.m_Colors.size(), 1u);
        const ColorRGBAf color = saved.m_Colors.at(FastPropertyName("_Color"));
        EXPECT_EQ(color.r, 0.25F);
        EXPECT_EQ(color.b, 0.75F);
    }

    Json dump;
    ASSERT_TRUE(DumpFile((scratch / "first" / "sharedassets0.assets").string(), "", dump, error)) << error.ToString();
    const std::string firstText = DescriptionToText(dump);
    // Only the dump goes into the second build, without the shader's source file, so the shader's
    // text must have come through the dump as well.
    WriteText(scratch / "dump.json", firstText);
    ASSERT_TRUE(BuildDescriptionFiles({(scratch / "dump.json").string()}, (scratch / "second").string(), error))
        << error.ToString();
    ASSERT_TRUE(DumpFile((scratch / "second" / "sharedassets0.assets").string(), "", dump, error)) << error.ToString();
    EXPECT_EQ(DescriptionToText(dump), firstText);
    EXPECT_EQ(ReadText(scratch / "second" / "sharedassets0.assets"), ReadText(scratch / "first" / "sharedassets0.assets"));
}

// A compressed mesh is stored with the packed record its import made, and dump -> build -> dump keeps
// that record byte for byte, although unpacking and packing it again would not: the normals' largest
// x unpacks one step low, so packing again gives another range. A record the engine's reader would
// empty as damaged is refused, naming the object, the field and the vector.
TEST(DataBuilderMeshes, ACompressedMeshKeepsItsPackedRecordThroughDumpAndBuild)
{
    fs::path scratch = ScratchDir("CompressedMesh");
    // A small skinned triangle with compression switched on. Its numbers are chosen so that
    // packing loses something: 0.7071 in the normals, and a weight of 0.5 between the two bones.
    const std::string text = R"(name Bent
compression 1
v -0.15 0 -0.15
v 0.15 0.6 0.15
v -0.15 1.2 0.15
n -0.7071 0 -0.7071
n 0.7071 0 0.7071
n -0.5 0.7071 0.5
uv 0 0
uv 0.5 0.5
uv 1 1
weights 0 1
weights 0 0.5 1 0.5
weights 1 1
bindpose 1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1
bindpose 1 0 0 0  0 1 0 -0.6  0 0 1 0  0 0 0 1
f 0 1 2
)";
    WriteText(scratch / "Bent.mesh", text);
    WriteText(scratch / "assets.json", R"({"file": "sharedassets0.assets", "objects": [
        {"id": "Bent", "class": "Mesh", "import": {"importer": "mesh", "path": "Bent.mesh"}}]})");
    // The record the source packs into once.
    Json packedOnce;
    {
        // Objects can be created only once the engine runs, and no loader has been made yet in
        // this test. The importer's reader is called directly here to get the packed record
        // without any file in between.
        InitializeBuilderEngine();
        Mesh* source = CreateObjectFromCode<Mesh>();
        std::string message;
        ASSERT_TRUE(ReadMeshText("Bent.mesh", text, *source, message)) << message;
        packedOnce = FieldsOf(*source)["m_CompressedMesh"];
        // The mesh was made in memory and belongs to no file, so a loader's clean-up, which looks
        // for persistent objects, would not take it.
        DestroyObject(source);
    }
    // Three positions of three coordinates. It also shows that the import did pack the mesh; with
    // an empty record the comparisons below would prove nothing.
    ASSERT_EQ(packedOnce["m_Vertices"]["m_NumItems"], 9);

    BuildError error;
    ASSERT_TRUE(
        BuildDescriptionFiles({(scratch / "assets.json").string()}, (scratch / "first").string(), error))
        << error.ToString();
    {
        EngineLoad load(scratch / "first");
        std::vector<Mesh*> meshes = OfClass<Mesh>(load.Load("sharedassets0.assets"));
        ASSERT_EQ(meshes.size(), 1u);
        ASSERT_EQ(meshes[0]->GetVertexCount(), 3);
        // The positions come out of the packed form, so they are close to the source and not equal
        // to it.
        EXPECT_NEAR(meshes[0]->GetVertices()[2].y, 1.2F, 1e-5F);
        // A weight is kept in 31 steps. 0.5 would be step 15.5 and becomes 16, so it reads back as
        // 16 / 31, about 0.516, and exactly that value is expected.
        EXPECT_EQ(meshes[0]->GetBoneWeights()[1].weight[1], 16.0F / 31.0F);
        // The fixture shows the fault: the unpacked mesh packs into another record.
        EXPECT_NE(FieldsOf(*meshes[0])["m_CompressedMesh"], packedOnce);
    }

    Json dump;
    ASSERT_TRUE(DumpFile((scratch / "first" / "sharedassets0.assets").string(), "", dump, error))
        << error.ToString();
    ASSERT_EQ(dump["objects"].size(), 1u);
    // The dump must show the record as it lies in the file. If the dumper loaded the mesh and
    // packed it again, this would be the other record that the check above has just shown to
    // exist.
    EXPECT_EQ(dump["objects"][0]["fields"]["m_CompressedMesh"], packedOnce);
    const std::string firstText = DescriptionToText(dump);
    WriteText(scratch / "dump.json", firstText);
    ASSERT_TRUE(
        BuildDescriptionFiles({(scratch / "dump.json").string()}, (scratch / "second").string(), error))
        << error.ToString();
    Json again;
    ASSERT_TRUE(DumpFile((scratch / "second" / "sharedassets0.assets").string(), "", again, error))
        << error.ToString();
    EXPECT_EQ(DescriptionToText(again), firstText);
    EXPECT_EQ(ReadText(scratch / "second" / "sharedassets0.assets"),
              ReadText(scratch / "first" / "sharedassets0.assets"));

    // More positions than the packed data holds.
    dump["objects"][0]["fields"]["m_CompressedMesh"]["m_Vertices"]["m_NumItems"] = 1000;
    // The dump is changed in one number and is otherwise the valid description used above, so the
    // refusal can only be about the count: 1000 values claimed where 9 were packed.
    WriteText(scratch / "damaged.json", DescriptionToText(dump));
    EXPECT_FALSE(
        BuildDescriptionFiles({(scratch / "damaged.json").string()}, (scratch / "third").string(), error));
    // The message must start with this text; what follows the last colon, the exact kind of
    // damage, is left open.
    EXPECT_EQ(
        error.ToString().rfind("sharedassets0.assets: object 'Bent' (Mesh): field 'm_CompressedMesh': the "
                               "compressed mesh cannot be read: the packed vector m_Vertices is damaged: ",
                               0),
        0u)
        << error.ToString();
    EXPECT_FALSE(fs::exists(scratch / "third" / "sharedassets0.assets"));
}

TEST(DataBuilderImporters, ShaderTextIsCheckedAtBuildTimeAndListedInTheScriptMapperByName)
{
    fs::path scratch = ScratchDir("Shaders");
    const std::string base = "Shader \"Test/Base\" { SubShader { Pass { Name \"LIT\" } } }\n";
    WriteText(scratch / "Shaders" / "base.shader", base);
    // Refers to the first shader twice, by a pass of it and as its fallback. Both names have to be
    // found among the shaders of the build when the text is checked.
    WriteText(scratch / "Shaders" / "user.shader",
              "Shader \"Test/User\" { SubShader { UsePass \"Test/Base/LIT\" } Fallback \"Test/Base\" }\n");
    // The script mapper is described without a single field. The list of shaders checked below is
    // therefore the builder's work, gathered from the other file of the build.
    WriteText(scratch / "main.json", R"({"file": "mainData", "objects": [{"id": "ScriptMapper", "class": "ScriptMapper"}]})");
    WriteText(scratch / "shared.json", R"({"file": "sharedassets0.assets", "objects": [
        {"id": "Base", "class": "Shader", "import": {"importer": "shader", "path": "Shaders/base.shader"}},
        {"id": "User", "class": "Shader", "import": {"importer": "shader", "path": "Shaders/user.shader"}}]})");
    fs::path out = scratch / "Data";
    RunResult built = RunTool("build -o \"" + out.string() + "\" \"" + (scratch / "main.json").string() + "\" \"" +
                                  (scratch / "shared.json").string() + "\"",
                              scratch);
    ASSERT_EQ(built.status, 0) << built.errors;

    for (const char* file : {"mainData", "sharedassets0.assets"})
    {
        RunResult dumped = RunTool("dump \"" + (out / file).string() + "\" > \"" + (scratch / "dump.json").string() + "\"", scratch);
        ASSERT_EQ(dumped.status, 0) << dumped.errors;
        const Json dump = Json::parse(ReadText(scratch / "dump.json"));
        if (std::string(file) == "mainData")
        {
            // The entries pair a shader's name with a reference. As the shaders lie in another
            // file than the mapper, the dumped reference names that file too.
            const Json& shaders = dump["objects"][0]["fields"]["m_Shaders"];
            ASSERT_EQ(shaders.size(), 2u) << shaders.dump();
            EXPECT_EQ(shaders[0]["first"], "Test/Base");
            EXPECT_EQ(shaders[0]["second"]["file"], "sharedassets0.assets") << shaders.dump();
            EXPECT_EQ(shaders[1]["first"], "Test/User");
        }
        else
        {
            // The name is the one in the shader's text, the script is the source unchanged, and
            // the path is cut down to the file name, without the folder it was imported from.
            const Json& fields = dump["objects"][0]["fields"];
            EXPECT_EQ(fields["m_Name"], "Test/Base");
            EXPECT_EQ(fields["m_Script"], base);
            EXPECT_EQ(fields["m_PathName"], "base.shader");
        }
    }

    struct Case
    {
        const char* name;
        // Null means the valid base shader, imported twice, so that the clash of the names is what
        // fails.
        const char* text;
        const char* message;
    } cases[] = {
        {"a syntax error", "Shader \"Bad\" {\n SubShader {\n  Pass { Cull Sideways } } }", "broken.shader:3: Parse error: syntax error"},
        {"an #error line", "Shader \"Bad\" {\n#error not for phones\n}", "broken.shader:2: not for phones"},
        {"an unnamed shader", "Shader \"\" { }", "the shader declares no name"},
        {"two shaders of one name", nullptr, "the shader name 'Test/Base' is already used by object 'First'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::path bad = ScratchDir("ShadersBad");
        WriteText(bad / "broken.shader", c.text != nullptr ? c.text : base);
        WriteText(bad / "main.json", R"({"file": "mainData", "objects": [{"id": "ScriptMapper", "class": "ScriptMapper"}]})");
        // The line numbers in the expected messages count from the start of the shader's text:
        // "Cull Sideways" stands on its third line and the #error on its second.
        WriteText(bad / "bad.json", std::string(R"({"file": "level1", "objects": [{"id": "First", "class": "Shader",
            "import": {"importer": "shader", "path": "broken.shader"}})") +
                                        (c.text != nullptr ? "" : R"(, {"id": "Second", "class": "Shader",
            "import": {"importer": "shader", "path": "broken.shader"}})") + "]}");
        RunResult result = RunTool("build -o \"" + (bad / "Data").string() + "\" \"" + (bad / "main.json").string() +
                                       "\" \"" + (bad / "bad.json").string() + "\"",
                                   bad);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        EXPECT_FALSE(fs::exists(bad / "Data" / "level1"));
        // Nothing is wrong with mainData itself, but the build is one unit: an error in level1
        // keeps its sibling from being written too.
        EXPECT_FALSE(fs::exists(bad / "Data" / "mainData"));
    }
}

TEST(DataBuilderImporters, SoundFilesBecomeClipsThatKeepTheEncodedFileWithTheTypeOfTheirContent)
{
    fs::path scratch = ScratchDir("Audio");
    // Three kinds of sound made on the spot: plain samples, an encoded stream and a tracker
    // module. Their byte counts are used below to show that the files were stored and not decoded.
    const std::vector<uint8_t> wav = SoundFiles::Wav16(SoundFiles::Sine(1000.0, 22050, 0.05));
    const std::vector<uint8_t> ogg =
        SoundFiles::Encode(SF_FORMAT_OGG | SF_FORMAT_VORBIS, SoundFiles::Sine(440.0, 22050, 0.2), 1, 22050);
    const std::vector<uint8_t> module = SoundFiles::ProTrackerModule();
    WriteText(scratch / "Sounds" / "tone.wav", std::string(wav.begin(), wav.end()));
    // The name says nothing: the content decides.
    WriteText(scratch / "Sounds" / "music.wav", std::string(ogg.begin(), ogg.end()));
    WriteText(scratch / "Sounds" / "tune.mod", std::string(module.begin(), module.end()));
    // Tone sets two fields next to its import and the others set none, so the expectations below
    // cover described values as well as defaults: 1 and false against 0 and true.
    WriteText(scratch / "audio.json", R"({"file": "sharedassets0.assets", "objects": [
        {"id": "Tone", "class": "AudioClip", "import": {"importer": "audio", "path": "Sounds/tone.wav"},
         "fields": {"m_Stream": 1, "m_3D": false}},
        {"id": "Music", "class": "AudioClip", "import": {"importer": "audio", "path": "Sounds/music.wav"}},
        {"id": "Tune", "class": "AudioClip", "import": {"importer": "audio", "path": "Sounds/tune.mod"}}]})");
    fs::path out = scratch / "Data";
    RunResult built = RunTool("build -o \"" + out.string() + "\" \"" + (scratch / "audio.json").string() + "\"", scratch);
    ASSERT_EQ(built.status, 0) << built.errors;

    EngineLoad load(out);
    std::vector<AudioClip*> clips = OfClass<AudioClip>(load.Load("sharedassets0.assets"));
    ASSERT_EQ(clips.size(), 3u);
    const struct
    {
        const char* name;
        int type;
        int format;
        int stream;
        bool threeD;
        size_t size;
    } expected[] = {{"tone", FMOD_SOUND_TYPE_WAV, FMOD_SOUND_FORMAT_PCM16, 1, false, wav.size()},
                    {"music", FMOD_SOUND_TYPE_OGGVORBIS, FMOD_SOUND_FORMAT_PCM16, 0, true, ogg.size()},
                    {"tune", FMOD_SOUND_TYPE_MOD, FMOD_SOUND_FORMAT_PCM16, 0, true, module.size()}};
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(expected[i].name);
        // The name of a clip is taken from the file name without its folder and ending, as the
        // description gives none.
        EXPECT_STREQ(clips[i]->GetName(), expected[i].name);
        // Music is called .wav and holds Ogg Vorbis; the type expected here is that of the
        // content.
        EXPECT_EQ(clips[i]->m_Type, expected[i].type);
        EXPECT_EQ(clips[i]->m_Format, expected[i].format);
        EXPECT_EQ(clips[i]->m_Stream, expected[i].stream);
        EXPECT_EQ(clips[i]->Is3D(), expected[i].threeD);
        EXPECT_EQ(clips[i]->m_AudioData.size(), expected[i].size) << "the encoded file, unchanged";
    }
    // The size check in the loop would miss changed bytes, so one clip is compared in full.
    EXPECT_EQ(std::vector<uint8_t>(clips[0]->m_AudioData.begin(), clips[0]->m_AudioData.end()), wav);

    fs::path bad = ScratchDir("AudioBad");
    WriteText(bad / "noise.wav", "this is no sound at all, only words that no decoder reads");
    WriteText(bad / "bad.json", R"({"file": "level1", "objects": [{"id": "C", "class": "AudioClip",
        "import": {"importer": "audio", "path": "noise.wav"}}]})");
    RunResult result = RunTool("build -o \"" + (bad / "Data").string() + "\" \"" + (bad / "bad.json").string() + "\"", bad);
    // Text under a sound's name ends like other import errors, with status 1 and nothing written.
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.errors.find("noise.wav' is not a sound file the engine can read"), std::string::npos)
        << result.errors;
    EXPECT_FALSE(fs::exists(bad / "Data" / "level1"));
}

TEST(DataBuilderScripts, ScriptFieldErrorsNameTheFileObjectAndField)
{
    // One source with the shapes the cases need: a number, a list of a serializable class with
    // fields of its own, and a reference to an engine object.
    const char* mover = "using System;\nusing System.Collections.Generic;\nusing TalmarEngine;\n"
                        "[Serializable] public class Waypoint { public Vector3 position; public float pause = 1f; }\n"
                        "public class Mover : MonoBehaviour { public float speed = 1f; public List<Waypoint> route; "
                        "public Transform follow; }\n";
    struct Case
    {
        const char* name;
        const char* behaviour; // the behaviour's "m_Script" and script fields
        const char* message;
    } cases[] = {
        {"unknown script field", R"("m_Script": "Mover", "sped": 2)",
         "level1: object 'M' (MonoBehaviour): unknown field 'sped' in MonoBehaviour"},
        {"wrong type", R"("m_Script": "Mover", "speed": "fast")",
         "level1: object 'M' (MonoBehaviour): field 'speed': expected a number, got the string \"fast\""},
        {"unknown field of a nested class", R"("m_Script": "Mover", "route": [{"pos": 1}])",
         "field 'route[0]': unknown field 'pos' in Waypoint"},
        {"dangling reference", R"("m_Script": "Mover", "follow": "Nobody")",
         "field 'follow': dangling reference: no object 'Nobody' in level1"},
        {"reference of another class", R"("m_Script": "Mover", "follow": "Cart")",
         "level1: object 'M' (MonoBehaviour): the engine reported: The script field 'follow' refers to an object of "
         "class GameObject, not Transform"},
        {"script whose class is missing", R"("m_Script": "Renamed")",
         "field 'm_Script': the script 'Renamed' cannot be used: its class Gone is not in Assembly-CSharp.dll"},
        {"script that is no behaviour", R"("m_Script": "Plain")",
         "field 'm_Script': the script 'Plain' cannot be used: its class Plain is not derived from MonoBehaviour"},
        {"m_Script naming another class", R"("m_Script": "Cart")",
         "field 'm_Script': 'Cart' is a GameObject, not a MonoScript"},
        {"script fields of a behaviour without a script of this build",
         R"("m_Script": {"file": "sharedassets9.assets", "pathID": 3}, "speed": 2)",
         "unknown field 'speed' in MonoBehaviour (the behaviour has no script of this build bound"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::path scratch = ScratchDir("ScriptFields");
        WriteText(scratch / "Mover.cs", mover);
        WriteText(scratch / "Plain.cs", "public class Plain { public int x; }\n");
        // The source declares Renamed while the description below says that the class is called
        // Gone. The script compiles, but the class it names is not in the assembly.
        WriteText(scratch / "Renamed.cs", "public class Renamed : TalmarEngine.MonoBehaviour {}\n");
        // The same scene serves every case, and the case's text is pasted into the behaviour M.
        // Cart plays two parts: it owns the behaviour, and as a GameObject it is the wrong target
        // for a script reference or a Transform field.
        WriteText(scratch / "level.json", std::string(R"({"file": "level1", "objects": [
            {"id": "Mover", "class": "MonoScript", "import": {"importer": "csharp", "path": "Mover.cs"}},
            {"id": "Plain", "class": "MonoScript", "import": {"importer": "csharp", "path": "Plain.cs"}},
            {"id": "Renamed", "class": "MonoScript", "import": {"importer": "csharp", "path": "Renamed.cs"},
             "fields": {"m_ClassName": "Gone"}},
            {"id": "Cart", "class": "GameObject", "fields": {"m_Name": "Cart",
             "m_Component": [{"first": 4, "second": "CartT"}, {"first": 114, "second": "M"}]}},
            {"id": "CartT", "class": "Transform", "fields": {"m_GameObject": "Cart"}},
            {"id": "M", "class": "MonoBehaviour", "fields": {"m_GameObject": "Cart", )") +
                                                  c.behaviour + "}}]}");
        // The scripts derive from the engine's MonoBehaviour, so the engine assembly has to be
        // given for them to compile.
        RunResult result = RunTool("build -o \"" + (scratch / "Data").string() + "\" -r \"" +
                                       (SampleDataDir() / "Managed" / "TalmarEngine.dll").string() + "\" \"" +
                                       (scratch / "level.json").string() + "\"",
                                   scratch);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        // A script field is checked before anything is written, in the same way as the fields of
        // the engine's own classes.
        EXPECT_FALSE(fs::exists(scratch / "Data" / "level1"));
    }
}

// A script without a source names a class of the engine assembly: the scene carries the engine's
// own Terrain behaviour with its serialized fields, and the engine reader binds it again.
TEST(DataBuilderScripts, AnEngineClassScriptWithoutSourceCarriesItsBehaviourFields)
{
    fs::path scratch = ScratchDir("EngineScript");
    const std::string engine = (SampleDataDir() / "Managed" / "TalmarEngine.dll").string();
    // Ground is stored in the same file, so the behaviour's reference to it can be compared with
    // the loaded object later. Only some of the behaviour's fields are described; a further one is
    // checked below for the value the class gives it.
    WriteText(scratch / "main.json", R"({"file": "mainData", "objects": [
        {"id": "MonoManager", "class": "MonoManager",
         "fields": {"m_Scripts": ["TerrainScript"], "m_AssemblyNames": ["TalmarEngine.dll"]}},
        {"id": "TerrainScript", "class": "MonoScript", "fields": {"m_ClassName": "Terrain"}},
        {"id": "Ground", "class": "TerrainData", "fields": {"m_Name": "Ground"}},
        {"id": "Field", "class": "GameObject", "fields": {"m_Name": "Field",
         "m_Component": [{"first": 4, "second": "FieldT"}, {"first": 114, "second": "FieldTerrain"}]}},
        {"id": "FieldT", "class": "Transform", "fields": {"m_GameObject": "Field"}},
        {"id": "FieldTerrain", "class": "MonoBehaviour", "fields": {"m_GameObject": "Field", "m_Enabled": 1,
         "m_Script": "TerrainScript", "m_TerrainData": "Ground", "m_TreeDrawDistance": 300,
         "m_DetailDensity": 0.5, "m_CastShadows": false}}]})");
    RunResult built = RunTool("build -o \"" + (scratch / "Data").string() + "\" -r \"" + engine + "\" \"" +
                                  (scratch / "main.json").string() + "\"",
                              scratch);
    ASSERT_EQ(built.status, 0) << built.errors;
    EXPECT_FALSE(fs::exists(scratch / "Data" / "Managed" / "TalmarEngine.dll")) << "nothing is compiled";

    // Loaded as the player loads it: the manager (and with it the engine assembly) first.
    ASSERT_TRUE(StartBuilderScriptingRuntime({engine}));
    // The base folder is the sample's and not this test's own: this build compiled nothing, so its
    // output has no Managed folder with the engine assembly, while the sample's has one.
    SetApplicationBaseFolder(SampleDataDir().string());
    {
        EngineLoad load(scratch / "Data");
        load.Remap("mainData");
        std::vector<std::pair<SInt32, int>> stored;
        ASSERT_TRUE(load.Manager().GetObjectsOfFile("mainData", stored));
        // The same order as in the sample test: without the manager loaded first, the behaviour
        // would have no class to bind to and no instance to read fields from.
        for (const auto& [instanceID, classID] : stored)
        {
            if (classID == CLASS_MonoManager)
            {
                ASSERT_NE(LoadObjectByInstanceID(instanceID), nullptr);
            }
        }
        std::vector<Object*> objects = load.Load("mainData");
        std::vector<MonoScript*> scripts = OfClass<MonoScript>(objects);
        ASSERT_EQ(scripts.size(), 1u);
        EXPECT_STREQ(scripts[0]->GetName(), "Terrain");
        EXPECT_EQ(scripts[0]->GetFullClassName(), "TalmarEngine.Terrain");
        EXPECT_EQ(scripts[0]->GetAssemblyName(), "TalmarEngine.dll");
        // The kind of script is worked out from the class it names, as the description says
        // nothing about it.
        EXPECT_EQ(scripts[0]->GetScriptType(), kScriptMonoBehaviour);
        Talmar::GameObject* field = FindGameObject(objects, "Field");
        ASSERT_NE(field, nullptr);
        MonoBehaviour* behaviour = dynamic_pptr_cast<MonoBehaviour>(field->GetComponentPtrAtIndex(1));
        ASSERT_NE(behaviour, nullptr);
        ASSERT_NE(behaviour->GetInstance(), nullptr);
        Json fields = FieldsOf(*behaviour);
        std::vector<TerrainData*> data = OfClass<TerrainData>(objects);
        ASSERT_EQ(data.size(), 1u);
        // The reference is compared as an instance ID, the form in which FieldsOf returns
        // references.
        EXPECT_EQ(fields["m_TerrainData"], data[0]->GetInstanceID());
        EXPECT_EQ(fields["m_TreeDrawDistance"], 300.0);
        EXPECT_EQ(fields["m_DetailDensity"], 0.5);
        // The description says false and the field reads back as the number 0. The JSON library
        // does not treat the two as equal, so the number has to be written here.
        EXPECT_EQ(fields["m_CastShadows"], 0);
        EXPECT_EQ(fields["m_TreeMeshDistance"], 50.0) << "not described: the class's own initial value";
    }

    // A source-less script is checked against the engine assembly even when no behaviour uses it.
    const struct
    {
        const char* name;
        const char* fields;
        const char* message;
    } cases[] = {
        {"no class", R"({"m_Name": "Nameless"})",
         "mainData: object 'S' (MonoScript): field 'm_ClassName': a script without a source names its class"},
        {"a class the engine lacks", R"({"m_ClassName": "Terrian"})",
         "mainData: object 'S' (MonoScript): field 'm_ClassName': the class TalmarEngine.Terrian is not in TalmarEngine.dll"},
        {"a class that is no behaviour", R"({"m_ClassName": "TerrainData"})",
         "field 'm_ClassName': the class TalmarEngine.TerrainData is derived from neither MonoBehaviour nor ScriptableObject"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::path bad = ScratchDir("EngineScriptBad");
        WriteText(bad / "bad.json",
                  std::string(R"({"file": "mainData", "objects": [{"id": "S", "class": "MonoScript", "fields": )") +
                      c.fields + "}]}");
        // The engine assembly is given again, so a class reported as absent was really looked for
        // in it.
        RunResult result =
            RunTool("build -o \"" + (bad / "Data").string() + "\" -r \"" + engine + "\" \"" + (bad / "bad.json").string() + "\"", bad);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        EXPECT_FALSE(fs::exists(bad / "Data" / "mainData"));
    }
}

// Packs two files with the tool and unpacks them in the test with the engine's own bundle code, so
// both sides must agree on the format.
TEST(DataBuilderBundles, BuiltFilesPackIntoAStreamedBundleThatExtractsToTheSameBytes)
{
    fs::path scratch = ScratchDir("Bundle");
    fs::path main = SampleDataDir() / "mainData", shared = SampleDataDir() / "sharedassets0.assets";
    // The two ways to name an input: a path alone, stored under its file name, and "name=path",
    // which stores the file under the given name. The shared assets show the second.
    RunResult packed = RunTool("bundle -o \"" + (scratch / "sample.talmar3d").string() + "\" \"" + main.string() +
                                   "\" \"BuildPlayer-First=" + shared.string() + "\"",
                               scratch);
    ASSERT_EQ(packed.status, 0) << packed.errors;
    // The bundle is binary; the string is used as a plain run of bytes, with its size passed along
    // below so that zero bytes do not end it.
    std::string bundle = ReadText(scratch / "sample.talmar3d");
    std::vector<StreamedBundleInputFile> files;
    std::string error;
    ASSERT_TRUE(ExtractStreamedBundle(bundle.data(), bundle.size(), files, &error)) << error;
    ASSERT_EQ(files.size(), 2u);
    // The order in the bundle is that of the command line.
    EXPECT_EQ(files[0].name, "mainData");
    EXPECT_EQ(std::string(files[0].data.begin(), files[0].data.end()), ReadText(main));
    EXPECT_EQ(files[1].name, "BuildPlayer-First");
    EXPECT_EQ(std::string(files[1].data.begin(), files[1].data.end()), ReadText(shared));

    // The file behind the name is valid and was packed without trouble above, so the refusal is
    // about the name alone. A name with "../" would lead out of the folder when the bundle is
    // unpacked.
    RunResult bad = RunTool("bundle -o \"" + (scratch / "bad.talmar3d").string() + "\" \"../up=" + main.string() + "\"", scratch);
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.errors.find("bad file name"), std::string::npos) << bad.errors;
    // As with the builds, a refused bundle leaves no file behind.
    EXPECT_FALSE(fs::exists(scratch / "bad.talmar3d"));
}
