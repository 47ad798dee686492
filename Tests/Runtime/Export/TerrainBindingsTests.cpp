// The terrain data, wind zone, tree and terrain renderer groups: each managed class declares exactly the registered calls in order, and
// TreeInstance crosses byte for byte as the native record.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/TerrainBindings.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "Tests/Managed/ManagedTestRuntime.h"

#include <gtest/gtest.h>
#include <mono/metadata/class.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/object.h>

#include <cstddef>
#include <string>
#include <vector>

namespace
{
// The internal calls the managed class declares, in declaration order.
std::vector<std::string> DeclaredInternalCalls(const char* className)
{
    std::vector<std::string> declared;
    MonoClass* klass = mono_class_from_name(GetTestEngineImage(), "TalmarEngine", className);
    if (klass == nullptr)
        return declared;
    void* iterator = nullptr;
    while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
    {
        uint32_t implementation = 0;
        mono_method_get_flags(method, &implementation);
        if ((implementation & 0x1000) != 0) // internal call
            declared.push_back(mono_method_get_name(method));
    }
    return declared;
}
} // namespace

TEST(TerrainBindingsTest, EachClassRegistersWhatItsManagedClassDeclares)
{
    ASSERT_TRUE(StartManagedTestRuntime());
    const struct
    {
        const char* className;
        const InternalCallEntry* (*table)(size_t&);
        size_t count;
    } groups[] = {{"TerrainData", GetTerrainDataInternalCalls, 65},
                  {"WindZone", GetWindZoneInternalCalls, 12},
                  {"Tree", GetTreeInternalCalls, 2},
                  {"TerrainRenderer", GetTerrainRendererInternalCalls, 14},
                  {"DetailRenderer", GetDetailRendererInternalCalls, 7},
                  {"TreeRenderer", GetTreeRendererInternalCalls, 10}};
    for (const auto& group : groups)
    {
        size_t count = 0;
        const InternalCallEntry* entries = group.table(count);
        EXPECT_EQ(group.count, count) << group.className;
        const std::string prefix = std::string("TalmarEngine.") + group.className + "::";
        std::vector<std::string> registered;
        for (size_t i = 0; i < count; ++i)
        {
            const std::string name = entries[i].name;
            ASSERT_EQ(prefix, name.substr(0, prefix.size())) << name;
            registered.push_back(name.substr(prefix.size()));
        }
        EXPECT_EQ(DeclaredInternalCalls(group.className), registered) << group.className;
    }
}

TEST(TerrainBindingsTest, TreeInstanceHasTheNativeLayout)
{
    ASSERT_TRUE(StartManagedTestRuntime());
    MonoClass* klass = mono_class_from_name(GetTestEngineImage(), "TalmarEngine", "TreeInstance");
    ASSERT_NE(nullptr, klass);
    uint32_t alignment = 0;
    EXPECT_EQ(36, mono_class_value_size(klass, &alignment));
    const struct
    {
        const char* name;
        size_t offset;
    } fields[] = {{"position", offsetof(TreeInstance, position)},       {"widthScale", offsetof(TreeInstance, widthScale)},
                  {"heightScale", offsetof(TreeInstance, heightScale)}, {"m_Color", offsetof(TreeInstance, color)},
                  {"m_LightmapColor", offsetof(TreeInstance, lightmapColor)}, {"index", offsetof(TreeInstance, index)},
                  {"sortDistance", offsetof(TreeInstance, sortDistance)}};
    for (const auto& f : fields)
    {
        MonoClassField* field = mono_class_get_field_from_name(klass, f.name);
        ASSERT_NE(nullptr, field) << f.name;
        EXPECT_EQ(f.offset + sizeof(MonoObject*) * 2, (size_t)mono_field_get_offset(field)) << f.name;
    }
}

// The native record of TreeRenderer.Render is the script record, field for field.
TEST(TerrainBindingsTest, TreeRenderArgumentsHaveTheScriptLayout)
{
    ASSERT_TRUE(StartManagedTestRuntime());
    MonoClass* klass = mono_class_from_name(GetTestEngineImage(), "TalmarEngine", "TreeRenderArguments");
    ASSERT_NE(nullptr, klass);
    uint32_t alignment = 0;
    EXPECT_EQ(sizeof(TreeRenderArguments), (size_t)mono_class_value_size(klass, &alignment));
    const struct
    {
        const char* name;
        size_t offset;
    } fields[] = {{"camera", offsetof(TreeRenderArguments, camera)},
                  {"lights", offsetof(TreeRenderArguments, lights)},
                  {"meshTreeDistance", offsetof(TreeRenderArguments, meshTreeDistance)},
                  {"billboardTreeDistance", offsetof(TreeRenderArguments, billboardTreeDistance)},
                  {"crossFadeLength", offsetof(TreeRenderArguments, crossFadeLength)},
                  {"maxMeshTrees", offsetof(TreeRenderArguments, maxMeshTrees)},
                  {"layer", offsetof(TreeRenderArguments, layer)}};
    for (const auto& f : fields)
    {
        MonoClassField* field = mono_class_get_field_from_name(klass, f.name);
        ASSERT_NE(nullptr, field) << f.name;
        EXPECT_EQ(f.offset + sizeof(MonoObject*) * 2, (size_t)mono_field_get_offset(field)) << f.name;
    }
}
