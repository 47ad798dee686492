// Script lookups over the registered scripts and the FindObjectsOfType modes.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptLookup.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Registers script objects and checks how they are found again by class name, by full name and by
// managed class, and which live behaviours each search mode returns. Both tests create their
// scripts through this helper, which sets the identity and rebuilds before registering. Results
// are compared by instance-ID order, not creation order.
MonoScript* NewScript(const char* className, const char* nameSpace)
{
    MonoScript* script = NewObject<MonoScript>();
    script->SetClassIdentity(className, nameSpace, "Assembly-CSharp.dll");
    script->Rebuild();
    ScriptClassRegistry::Register(script);
    return script;
}

TEST(ScriptClassRegistry, FirstMatchByInstanceIDAndStaleScriptsLeave)
{
    MonoScript* first = NewScript("MessageProbe", "Fixtures");
    MonoScript* second = NewScript("MessageProbe", "Other");
    // Namespaces are not considered: the lower instance ID wins.
    MonoScript* lower = first->GetInstanceID() < second->GetInstanceID() ? first : second;
    EXPECT_EQ(ScriptClassRegistry::FindByClassName("MessageProbe"), lower);
    EXPECT_EQ(ScriptClassRegistry::FindByFullName("MessageProbe", "Other", "Assembly-CSharp.dll"), second);
    // Same class and namespace as the line above, so the assembly name alone causes the miss.
    EXPECT_EQ(ScriptClassRegistry::FindByFullName("MessageProbe", "Other", "Else.dll"), nullptr);
    EXPECT_EQ(ScriptClassRegistry::FindByClass(first->GetClass()), first);
    // Saved now because the script can't be asked for its ID once destroyed.
    int firstID = first->GetInstanceID();
    DestroyObjectImmediate(first);
    EXPECT_EQ(ScriptClassRegistry::FindByClassName("MessageProbe"), second);
    // Has to precede the count check: a search that stops at its match could end before reaching
    // the stale entry, for example when second has the lower ID.
    EXPECT_EQ(ScriptClassRegistry::FindByClassName("NoSuchScript"), nullptr); // walks every entry
    EXPECT_EQ(GetMonoManager().GetScripts().count(firstID), 0u) << "the stale ID left the registry";
    DestroyObjectImmediate(second);
}

TEST(FindAllObjectsOfType, ModesSelectSceneObjectsAndHiddenOnes)
{
    SetIsWorldPlaying(true);
    MonoScript* script = NewScript("MessageProbe", "Fixtures");
    std::string error;
    // All three behaviours share one script, so only their state and the mode can decide which are
    // found.
    auto add = [&](const char* name) {
        Talmar::GameObject& go = CreateGameObject(name, "Transform", nullptr);
        return static_cast<MonoBehaviour*>(AddComponentToGameObject(go, CLASS_MonoBehaviour, script, &error));
    };
    MonoBehaviour* active = add("active");
    MonoBehaviour* inactive = add("inactive");
    MonoBehaviour* hidden = add("hidden");
    ASSERT_TRUE(active && inactive && hidden) << error;
    // Deactivates the whole game object, whereas the hide flag below is set on the behaviour
    // alone.
    inactive->GetGameObjectPtr()->Deactivate();
    hidden->SetHideFlags(kDontSave);

    // Starting from three behaviours, kFindAssetsAndScene drops the hidden one, kFindSceneObjects
    // drops the inactive one as well, and kFindAnything keeps all three.
    struct Case
    {
        int mode;
        std::vector<MonoBehaviour*> expected;
    } cases[] = {
        {kFindAssetsAndScene, {active, inactive}},
        {kFindSceneObjects, {active}},
        {kFindAnything, {active, inactive, hidden}},
    };
    // Taken by non-const reference because the expected list is sorted in place.
    for (Case& c : cases)
    {
        // In ascending instance-ID order.
        std::sort(c.expected.begin(), c.expected.end(),
                  [](MonoBehaviour* a, MonoBehaviour* b) { return a->GetInstanceID() < b->GetInstanceID(); });
        MonoArray* found = FindAllObjectsOfType(script->GetClass(), c.mode);
        ASSERT_NE(found, nullptr);
        // Lengths must agree before the loop indexes the managed array. The loop then compares
        // managed instances, not native pointers.
        ASSERT_EQ(mono_array_length(found), c.expected.size()) << "mode " << c.mode;
        for (size_t i = 0; i < c.expected.size(); i++)
            EXPECT_EQ(mono_array_get(found, MonoObject*, i), c.expected[i]->GetInstance()) << "mode " << c.mode << " #" << i;
    }

    LogCapture log;
    // A null class and a class outside the engine's object hierarchy both give a null array, not
    // an empty one, and each logs its own message.
    EXPECT_EQ(FindAllObjectsOfType(nullptr, kFindAnything), nullptr);
    EXPECT_EQ(FindAllObjectsOfType(mono_get_string_class(), kFindAnything), nullptr);
    EXPECT_TRUE(log.Contains("FindAllObjectsOfType: Invalid Type"));
    EXPECT_TRUE(log.Contains("FindAllObjectsOfType: The type has to be derived from TalmarEngine.Object. Type is String."));
    for (MonoBehaviour* b : {active, inactive, hidden})
        DestroyObjectImmediate(b->GetGameObjectPtr());
}
} // namespace
