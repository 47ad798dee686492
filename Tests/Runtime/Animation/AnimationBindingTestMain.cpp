// Test process set-up of the binding tests: the scripting runtime on the binding bundle's
// assemblies, the engine and its global managers from the bundle's mainData, and its first level.
#include "Tests/Runtime/Animation/AnimationBindingFixture.h"

#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

Transform* FindLoadedTransform(const std::string& gameObjectName)
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(CLASS_GameObject, &objects);
    for (Object* object : objects)
        if (gameObjectName == object->GetName())
            return static_cast<Talmar::GameObject*>(object)->GetTransformPtr();
    return nullptr;
}

Object* FindLoadedScript(const std::string& className)
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(CLASS_MonoScript, &objects);
    for (Object* object : objects)
        if (static_cast<MonoScript*>(object)->GetScriptClassName() == className)
            return object;
    return nullptr;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const std::string bundle = TALMAR_BINDING_BUNDLE;
    const std::string data = AppendPathName(bundle, "Data");
    const std::string managed = AppendPathName(data, "Managed");
    if (!InitializeMonoRuntime({managed}, managed) || !PlayerInitEngineNoGraphics(data, bundle))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", bundle.c_str());
        return 1;
    }
    const std::string error = PlayerLoadGlobalManagers("mainData");
    if (!error.empty())
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    PlayerLoadFirstLevel();
    AnimationState::InitializeClass();
    const int result = RUN_ALL_TESTS();
    // The runtime cannot be shut down and started again, and its threads outlive main.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(result);
}
