// The terrain data group: the managed class declares exactly the registered calls in order, and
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

TEST(TerrainBindingsTest, TerrainDataRegistersWhatItsManagedClassDeclares)
{
    ASSERT_TRUE(StartManagedTestRuntime());
    MonoClass* klass = mono_class_from_name(GetTestEngineImage(), "TalmarEngine", "TerrainData");
    ASSERT_NE(nullptr, klass);
    std::vector<std::string> declared;
    void* iterator = nullptr;
    while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
    {
        uint32_t implementation = 0;
        mono_method_get_flags(method, &implementation);
        if ((implementation & 0x1000) != 0) // internal call
            declared.push_back(mono_method_get_name(method));
    }
    size_t count = 0;
    const InternalCallEntry* entries = GetTerrainDataInternalCalls(count);
    EXPECT_EQ(65u, count);
    std::vector<std::string> registered;
    const std::string prefix = "TalmarEngine.TerrainData::";
    for (size_t i = 0; i < count; ++i)
    {
        const std::string name = entries[i].name;
        ASSERT_EQ(prefix, name.substr(0, prefix.size())) << name;
        registered.push_back(name.substr(prefix.size()));
    }
    EXPECT_EQ(declared, registered);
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
