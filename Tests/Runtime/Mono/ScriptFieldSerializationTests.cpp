// Script fields through the transfers: which fields take part and in which form (the type tree),
// binary write and read back, and the depth limit of nested objects.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
MonoBehaviour* NewBehaviour(const char* className)
{
    MonoScript* script = NewObject<MonoScript>();
    script->SetClassIdentity(className, "Fixtures", "Assembly-CSharp.dll");
    script->Rebuild();
    MonoBehaviour* behaviour = NewObject<MonoBehaviour>();
    behaviour->SetScript(PPtr<MonoScript>(script));
    return behaviour;
}

// "name:type:meta" of the nodes below the root after the behaviour's own fields.
std::string ScriptNodes(const TypeTree& node, bool skipOwn)
{
    std::string out;
    bool inScript = !skipOwn;
    for (const TypeTree& child : node.m_Children)
    {
        if (!inScript)
        {
            inScript = child.m_Name == "m_Name";
            continue;
        }
        out += FormatString("%s:%s:%x", child.m_Name.c_str(), child.m_Type.c_str(), (unsigned)child.m_MetaFlag);
        if (child.m_Type == "Inner")
            out += "{" + ScriptNodes(child, false) + "}";
        out += ";";
    }
    return out;
}

template <class T> T Field(MonoBehaviour* b, const char* name)
{
    T value{};
    MonoObject* instance = b->GetInstance();
    MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(instance), name);
    if (field == nullptr)
        field = mono_class_get_field_from_name(mono_class_get_parent(mono_object_get_class(instance)), name);
    mono_field_get_value(instance, field, &value);
    return value;
}

template <class T> void SetField(MonoBehaviour* b, const char* name, T value)
{
    MonoObject* instance = b->GetInstance();
    mono_field_set_value(instance, mono_class_get_field_from_name(mono_object_get_class(instance), name), &value);
}

// Reference fields take the object itself.
void SetObjectField(MonoBehaviour* b, const char* name, void* object)
{
    MonoObject* instance = b->GetInstance();
    mono_field_set_value(instance, mono_class_get_field_from_name(mono_object_get_class(instance), name), object);
}

std::vector<UInt8> Write(MonoBehaviour* b)
{
    std::vector<UInt8> bytes;
    BinaryWriteTransfer writer(bytes);
    b->VirtualRedirectTransfer(writer);
    writer.Flush();
    return bytes;
}

TEST(ScriptFieldSerialization, TypeTreeListsTheSerializedFieldsInTheirForms)
{
    MonoBehaviour* b = NewBehaviour("AllFields");
    ASSERT_NE(b->GetInstance(), nullptr);
    LogCapture log;
    TypeTree tree;
    BuildTypeTreeOf(*b, tree);
    EXPECT_EQ(ScriptNodes(tree, true),
              // 0x800 on script fields, 0x100 more on bool and byte; 0x4000 marks a node followed by
              // alignment and 0x8000 one with such a child; 0x2000 comes with the native
              // Vector3f and colour nodes.
              "baseValue:int:800;"
              "flag:UInt8:4900;small:UInt8:4900;number:int:800;ratio:float:800;precise:double:800;"
              "text:string:c800;nothing:string:c800;"
              "v2:Vector2f:800;v3:Vector3f:2800;v4:Vector4f:800;rotation:Quaternionf:800;area:Rectf:800;"
              "tint:ColorRGBA:2800;tint32:ColorRGBA:2800;"
              "byteKind:UInt8:4800;intKind:int:800;"
              "inner:Inner:8800{value:int:800;label:string:c800;};"
              "keptPrivate:int:800;");
    EXPECT_TRUE(log.Contains("Unsupported enum type: shortKind"));
    const TypeTree* rect = FindTypeTreeNodeByPath(tree, "area");
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->m_Version, 2);
    // A type-tree pass already fills a null field of a serializable class.
    EXPECT_NE(Field<MonoObject*>(b, "inner"), nullptr);
    DestroyObject(b);
}

TEST(ScriptFieldSerialization, SerializePrivateVariablesCoversOnlyItsOwnClass)
{
    MonoBehaviour* b = NewBehaviour("PrivateFields");
    TypeTree tree;
    BuildTypeTreeOf(*b, tree);
    EXPECT_EQ(ScriptNodes(tree, true), "baseValue:int:800;mine:int:800;") << "the base's private field stays out";
    DestroyObject(b);
}

TEST(ScriptFieldSerialization, BinaryWriteReadsBackIntoANewInstance)
{
    MonoBehaviour* source = NewBehaviour("AllFields");
    SetField<int>(source, "number", 123456);
    SetField<double>(source, "precise", -0.125);
    SetObjectField(source, "text", NewManagedString("changed"));
    SetField<mono_bool>(source, "flag", 0);
    std::vector<UInt8> bytes = Write(source);

    MonoBehaviour* loaded = NewBehaviour("AllFields");
    SetField<int>(loaded, "number", 0);
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    loaded->VirtualRedirectTransfer(reader);
    EXPECT_EQ(Field<int>(loaded, "number"), 123456);
    EXPECT_EQ(Field<double>(loaded, "precise"), -0.125);
    EXPECT_EQ(ManagedStringToStdString(Field<MonoString*>(loaded, "text")), "changed");
    EXPECT_EQ(Field<mono_bool>(loaded, "flag"), 0);
    MonoString* nothing = Field<MonoString*>(loaded, "nothing");
    ASSERT_NE(nothing, nullptr) << "a null string reads back as an empty string";
    EXPECT_EQ(ManagedStringToStdString(nothing), "");
    EXPECT_EQ(Write(loaded), bytes) << "the read instance writes the same bytes";
    DestroyObject(loaded);
    DestroyObject(source);
}

TEST(ScriptFieldSerialization, NestedObjectsStopAtTheDepthLimit)
{
    MonoBehaviour* b = NewBehaviour("Nesting");
    TypeTree tree;
    BuildTypeTreeOf(*b, tree);
    // Chain (odd depths: level, next, after) and Chain2 (even depths: next) alternate below "chain".
    std::vector<const TypeTree*> levels;
    for (const TypeTree* node = FindTypeTreeNodeByPath(tree, "chain"); node != nullptr;)
    {
        levels.push_back(node);
        const TypeTree* next = nullptr;
        for (const TypeTree& child : node->m_Children)
            if (child.m_Name == "next")
                next = &child;
        node = next;
    }
    ASSERT_EQ(levels.size(), 8u) << "nested objects at depths 1 to 8";
    EXPECT_EQ(levels[6]->m_Type, "Chain");
    EXPECT_EQ(levels[6]->m_Children.size(), 3u) << "depth 7 is complete";
    EXPECT_EQ(levels[7]->m_Type, "Chain2");
    EXPECT_TRUE(levels[7]->m_Children.empty()) << "depth 8 stops at its first nested-object field";
    DestroyObject(b);
}
} // namespace

namespace
{
// Random and mutated bytes read into a script component: the read must stay inside the data and
// leave a usable instance. (A deterministic sweep; the libFuzzer build needs no runtime of its own.)
TEST(ScriptFieldSerialization, ReadingDamagedBytesNeverCrashes)
{
    MonoBehaviour* source = NewBehaviour("AllFields");
    std::vector<UInt8> valid = Write(source);
    MonoBehaviour* target = NewBehaviour("AllFields");
    LogCapture quiet;
    uint32_t state = 0x9E3779B9u;
    auto next = [&state]() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (int round = 0; round < 3000; round++)
    {
        std::vector<UInt8> bytes = valid;
        if (round % 3 == 0)
            bytes.resize(next() % (valid.size() + 1)); // cut short
        int flips = 1 + (int)(next() % 8);
        for (int i = 0; i < flips && !bytes.empty(); i++)
            bytes[next() % bytes.size()] = (UInt8)next();
        // A damaged script reference unbinds the instance; the later rounds bind it again.
        BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
        target->VirtualRedirectTransfer(reader);
    }
    std::vector<UInt8> garbage(200);
    for (auto& b : garbage)
        b = (UInt8)next();
    BinaryReadTransfer reader(garbage.data(), garbage.data() + garbage.size());
    target->VirtualRedirectTransfer(reader);
    DestroyObject(target);
    DestroyObject(source);
}
} // namespace

namespace
{
TEST(ScriptFieldSerialization, ReadOnAnotherThreadFillsTheFields)
{
    MonoBehaviour* source = NewBehaviour("AllFields");
    SetField<int>(source, "number", 77);
    SetObjectField(source, "text", NewManagedString("from the loader"));
    std::vector<UInt8> bytes = Write(source);
    MonoBehaviour* target = NewBehaviour("AllFields");
    std::thread loader([&]() {
        BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
        target->VirtualRedirectTransfer(reader);
    });
    loader.join();
    EXPECT_EQ(Field<int>(target, "number"), 77);
    EXPECT_EQ(ManagedStringToStdString(Field<MonoString*>(target, "text")), "from the loader");
    DestroyObject(target);
    DestroyObject(source);
}
} // namespace
