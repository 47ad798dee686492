// Text assets as scripts read them (text and bytes), how content is stored, and the resolution of
// wrappers of the wrong class.
#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Scripting/TextAsset.h"
#include "Tests/Managed/ManagedTestRuntime.h"

#include <gtest/gtest.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <string>

namespace
{
// Checks text assets from the script side. The fixture starts the managed runtime before each
// test, and its helpers call a property getter on the asset's wrapper and turn the result into a
// std::string. One test sends content through SetScript and compares the stored, text and byte
// views; the others turn wrappers back into native objects and reference vectors into managed
// arrays. The program has its own main because it must end without running static destructors.
class TextAssetBindingsTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(StartManagedTestRuntime()); }

    // Reads a property of the asset through its managed wrapper.
    MonoObject* Get(TextAsset& asset, const char* getter)
    {
        MonoObject* wrapper = GetManagedWrapper(&asset);
        EXPECT_NE(wrapper, nullptr);
        // The 0 is the parameter count: a getter takes no arguments.
        MonoMethod* method = mono_class_get_method_from_name(mono_object_get_class(wrapper), getter, 0);
        EXPECT_NE(method, nullptr);
        MonoObject* exception = nullptr;
        // An exception thrown by the getter comes back through the last argument, where the next
        // check sees it.
        MonoObject* result = mono_runtime_invoke(method, wrapper, nullptr, &exception);
        EXPECT_EQ(exception, nullptr);
        return result;
    }
    std::string Text(TextAsset& asset) { return ManagedStringToStdString((MonoString*)Get(asset, "get_text")); }
    std::string Bytes(TextAsset& asset)
    {
        MonoArray* array = (MonoArray*)Get(asset, "get_bytes");
        // The explicit length keeps zero bytes inside the content, so "ab\0cd" comes back as five
        // bytes.
        return std::string(mono_array_addr_with_size(array, 1, 0), mono_array_length(array));
    }
};

TEST_F(TextAssetBindingsTest, TextEndsAtZeroAndInvalidUtf8WhileBytesKeepEverything)
{
    struct Case
    {
        std::string content;
        bool raw;
        // stored is expected from both GetScript and get_bytes; text is what get_text gives, which
        // can be shorter.
        std::string stored, text;
    };
    // char(233) is 0xE9, which in UTF-8 opens a three-byte sequence. Nothing follows it, so the
    // string is not valid UTF-8.
    const std::string latin1 = std::string("caf") + char(233);
    // The row with a zero byte passes its length, 5, because construction from a plain literal
    // would stop at the zero. The last literal is split because a hex escape takes in each hex
    // digit after it, and "\x7Fb" would be read as one escape.
    const Case cases[] = {
        {"abc", false, "abc", "abc"},
        {"", false, "", ""},
        {latin1, false, "caf", "caf"},             // not UTF-8: reduced to its 7-bit bytes
        {latin1, true, latin1, ""},                // raw bytes stay; the text is empty
        {std::string("ab\0cd", 5), false, std::string("ab\0cd", 5), "ab"},
        {"caf\xC3\xA9", false, "caf\xC3\xA9", "caf\xC3\xA9"},
        {"a\x7F" "b\xFF", false, "ab", "ab"},     // DEL goes with the high bytes
    };
    for (const Case& c : cases)
    {
        TextAsset* asset = NewObject<TextAsset>();
        EXPECT_TRUE(asset->SetScript(c.content, c.raw));
        EXPECT_EQ(asset->GetScript(), c.stored) << c.content;
        EXPECT_EQ(Text(*asset), c.text) << c.content;
        EXPECT_EQ(Bytes(*asset), c.stored) << c.content;
    }
}

TEST_F(TextAssetBindingsTest, WrappersResolveOnlyToObjectsOfTheirClass)
{
    TextAsset* asset = NewObject<TextAsset>();
    MonoObject* wrapper = GetManagedWrapper(asset);
    EXPECT_EQ(GetManagedWrapper(asset), wrapper) << "one wrapper per object";
    EXPECT_EQ(ManagedObjectToNative<TextAsset>(wrapper), asset);
    EXPECT_EQ(ManagedObjectToNativeOfClass(wrapper, CLASS_Object), asset);
    EXPECT_EQ(ManagedObjectToNativeOfClass(wrapper, CLASS_Transform), nullptr) << "cached pointer, other class";
    // The instance-ID path (cached pointer cleared) checks the class too.
    SetWrapperFields(wrapper, asset->GetInstanceID(), nullptr);
    EXPECT_EQ(ManagedObjectToNative<TextAsset>(wrapper), asset);
    EXPECT_EQ(ManagedObjectToNativeOfClass(wrapper, CLASS_Transform), nullptr) << "instance ID, other class";
    // With neither an instance ID nor a cached pointer there is nothing to resolve, so the answer
    // is null, as for a null wrapper.
    SetWrapperFields(wrapper, 0, nullptr);
    EXPECT_EQ(ManagedObjectToNative<TextAsset>(wrapper), nullptr);
    EXPECT_EQ(ManagedObjectToNative<TextAsset>(nullptr), nullptr);
}
TEST_F(TextAssetBindingsTest, ReferenceVectorsBecomeArraysOfTheClassWrappers)
{
    TextAsset* first = NewObject<TextAsset>();
    TextAsset* second = NewObject<TextAsset>();
    // The middle reference is empty on purpose: it must keep its slot as null, so that index 2
    // still holds the second asset.
    std::vector<PPtr<TextAsset>> references = {PPtr<TextAsset>(first), PPtr<TextAsset>(), PPtr<TextAsset>(second)};
    MonoArray* array = PPtrVectorToManagedArray(references, CLASS_TextAsset);
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(mono_array_length(array), 3u);
    EXPECT_STREQ(mono_class_get_name(mono_class_get_element_class(mono_object_get_class((MonoObject*)array))), "TextAsset");
    EXPECT_EQ(mono_array_get(array, MonoObject*, 0), GetManagedWrapper(first)) << "wrappers made on the way";
    EXPECT_EQ(mono_array_get(array, MonoObject*, 1), nullptr) << "a reference to nothing";
    EXPECT_EQ(mono_array_get(array, MonoObject*, 2), GetManagedWrapper(second));
    DestroyObject(first);
    DestroyObject(second);
}
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    RemoveTestBundleFolder();
    // The runtime's threads outlive main: leave without running static destructors under them.
    std::fflush(stdout);
    // _exit does not flush stdio as a normal exit does, so without these two calls the end of the
    // report could be lost.
    std::fflush(stderr);
    _exit(result);
}
