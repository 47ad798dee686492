// Script fields through the transfers: which fields take part and in which form (the type tree),
// binary write and read back, and the depth limit of nested objects.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/class.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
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
        out +=
            FormatString("%s:%s:%x", child.m_Name.c_str(), child.m_Type.c_str(), (unsigned)child.m_MetaFlag);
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
    mono_field_set_value(instance, mono_class_get_field_from_name(mono_object_get_class(instance), name),
                         &value);
}

// Reference fields take the object itself.
void SetObjectField(MonoBehaviour* b, const char* name, void* object)
{
    MonoObject* instance = b->GetInstance();
    mono_field_set_value(instance, mono_class_get_field_from_name(mono_object_get_class(instance), name),
                         object);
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
              "self:PPtr<$AllFields>:800;" // a script class is a reference, not a nested object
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
    EXPECT_EQ(ScriptNodes(tree, true), "baseValue:int:800;mine:int:800;")
        << "the base's private field stays out";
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
    // Plain fields; arrays, lists and class arrays; references and reference arrays.
    for (const char* className : {"AllFields", "ArrayFields", "RefFields"})
    {
        SCOPED_TRACE(className);
        MonoBehaviour* source = NewBehaviour(className);
        if (std::string(className) == "RefFields")
        {
            // Something to refer to, so that the stored references are not all 0.
            SetObjectField(source, "target", source->GetInstance());
            MonoArray* targets = NewManagedArray(mono_object_get_class(source->GetInstance()), 2);
            mono_array_setref(targets, 1, source->GetInstance());
            SetObjectField(source, "targets", targets);
        }
        std::vector<UInt8> valid = Write(source);
        MonoBehaviour* target = NewBehaviour(className);
        LogCapture quiet;
        uint32_t state = 0x9E3779B9u;
        auto next = [&state]()
        {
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
    std::thread loader(
        [&]()
        {
            BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
            target->VirtualRedirectTransfer(reader);
        });
    loader.join();
    EXPECT_EQ(Field<int>(target, "number"), 77);
    EXPECT_EQ(ManagedStringToStdString(Field<MonoString*>(target, "text")), "from the loader");
    DestroyObject(target);
    DestroyObject(source);
}

// The loading thread lives on after reading behaviours and waits in native code for its next job;
// a collection on the main thread must not wait for it to reach a safe point.
TEST(ScriptFieldSerialization, ACollectionDoesNotWaitForAnIdleLoadingThread)
{
    MonoBehaviour* source = NewBehaviour("AllFields");
    std::vector<UInt8> bytes = Write(source);
    MonoBehaviour* target = NewBehaviour("AllFields");
    std::mutex mutex;
    std::condition_variable wake;
    bool read = false, finish = false;
    std::thread loader(
        [&]()
        {
            BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
            target->VirtualRedirectTransfer(reader);
            std::unique_lock<std::mutex> lock(mutex);
            read = true;
            wake.notify_all();
            wake.wait(lock, [&] { return finish; });
        });
    {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [&] { return read; });
    }
    // A hang here is the fault: stop the whole program with a message instead of waiting for
    // ctest's time limit.
    std::atomic<bool> collected{false};
    std::thread watchdog(
        [&]()
        {
            for (int i = 0; i < 600 && !collected; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!collected)
            {
                std::fprintf(stderr, "the collection waited for the idle loading thread\n");
                _exit(1);
            }
        });
    mono_gc_collect(mono_gc_max_generation());
    collected = true;
    watchdog.join();
    {
        std::lock_guard<std::mutex> lock(mutex);
        finish = true;
    }
    wake.notify_all();
    loader.join();
    DestroyObject(target);
    DestroyObject(source);
}
} // namespace

namespace
{
// "name:type:meta" of a node and, in braces, of its children, all the way down.
std::string Describe(const TypeTree& node)
{
    std::string out =
        FormatString("%s:%s:%x", node.m_Name.c_str(), node.m_Type.c_str(), (unsigned)node.m_MetaFlag);
    if (!node.m_Children.empty())
    {
        out += "{";
        for (const TypeTree& child : node.m_Children)
            out += Describe(child) + ";";
        out += "}";
    }
    return out;
}

std::string DescribeField(const TypeTree& root, const char* name)
{
    const TypeTree* node = FindTypeTreeNodeByPath(root, name);
    return node != nullptr ? Describe(*node) : std::string("missing");
}

MonoObject* ObjectField(MonoBehaviour* b, const char* name)
{
    return Field<MonoObject*>(b, name);
}
MonoArray* ArrayField(MonoBehaviour* b, const char* name)
{
    return Field<MonoArray*>(b, name);
}

// The item array and count of a managed list, found by the list class's field names.
MonoArray* ListItems(MonoObject* list)
{
    MonoArray* items = nullptr;
    mono_field_get_value(list, mono_class_get_field_from_name(mono_object_get_class(list), "_items"), &items);
    return items;
}
int ListCount(MonoObject* list)
{
    int count = -1;
    mono_field_get_value(list, mono_class_get_field_from_name(mono_object_get_class(list), "_size"), &count);
    return count;
}

MonoBehaviour* ReadInto(const char* className, const std::vector<UInt8>& bytes)
{
    MonoBehaviour* b = NewBehaviour(className);
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    b->VirtualRedirectTransfer(reader);
    return b;
}

TEST(ScriptFieldSerialization, ArrayAndListFieldsTakeTheVectorForm)
{
    MonoBehaviour* b = NewBehaviour("ArrayFields");
    ASSERT_NE(b->GetInstance(), nullptr);
    LogCapture log;
    TypeTree tree;
    BuildTypeTreeOf(*b, tree);
    // Script fields after m_Name, top level only.
    std::string names;
    bool inScript = false;
    for (const TypeTree& child : tree.m_Children)
    {
        if (inScript)
            names += child.m_Name + ",";
        inScript = inScript || child.m_Name == "m_Name";
    }
    EXPECT_EQ(names, "ints,nullInts,list,nullList,flags,bytes,names,points,kinds,items,itemList,after,")
        << "arrays of double, arrays of arrays, lists of double and short enums are left out";
    EXPECT_TRUE(log.Contains("Unsupported enum type: shortKinds"));

    struct Case
    {
        const char* field;
        const char* expected;
    };
    const Case cases[] = {
        {"ints", "ints:vector:800{Array:Array:0{size:int:0;data:int:0;};}"},
        {"list", "list:vector:800{Array:Array:0{size:int:0;data:int:0;};}"},
        // bool elements: 0x100 on the vector. The bytes are followed by alignment: 0x4000 on the
        // "Array" node and on its "vector" parent (which also gets 0x8000, for its aligned child).
        {"flags", "flags:vector:c900{Array:Array:4000{size:int:0;data:UInt8:0;};}"},
        {"bytes", "bytes:vector:c800{Array:Array:4000{size:int:0;data:UInt8:0;};}"},
        {"names",
         "names:vector:800{Array:Array:0{size:int:0;data:string:8000{Array:Array:4001{size:int:0;data:"
         "char:0;};};};}"},
        {"kinds", "kinds:vector:800{Array:Array:0{size:int:0;data:int:0;};}"},
        // Class arrays: the element class's name, elements "Generic Mono" with meta 0 of their own.
        {"items",
         "items:Item:800{Array:Array:0{size:int:0;data:Generic Mono:8000{id:int:800;name:string:c800{Array:"
         "Array:4001{size:int:0;data:char:0;};};};};}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DescribeField(tree, c.field), c.expected) << c.field;
    const TypeTree* array = FindTypeTreeNodeByPath(tree, "ints.Array");
    ASSERT_NE(array, nullptr);
    EXPECT_TRUE(array->m_IsArray);
    EXPECT_EQ(array->m_ByteSize, -1);

    // A null list is filled by any pass, the type tree included; a null array and a list of an
    // unsupported element type stay null.
    MonoObject* list = ObjectField(b, "nullList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ListCount(list), 0);
    EXPECT_EQ(ArrayField(b, "nullInts"), nullptr);
    EXPECT_EQ(ObjectField(b, "nullDoubleList"), nullptr);
    DestroyObject(b);
}

TEST(ScriptFieldSerialization, ArraysAndListsReadBackThroughTheBinaryForm)
{
    MonoBehaviour* source = NewBehaviour("ArrayFields");
    std::vector<UInt8> bytes = Write(source);
    // The null element of the class array was created, constructed and stored by the write.
    MonoArray* sourceItems = ArrayField(source, "items");
    ASSERT_NE(mono_array_get(sourceItems, MonoObject*, 1), nullptr);

    MonoBehaviour* loaded = NewBehaviour("ArrayFields");
    // Clear what the constructor filled so only the read can restore it.
    SetObjectField(loaded, "ints", nullptr);
    SetObjectField(loaded, "list", nullptr);
    SetField<int>(loaded, "after", 0);
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    loaded->VirtualRedirectTransfer(reader);
    ASSERT_FALSE(reader.HasError());

    MonoArray* ints = ArrayField(loaded, "ints");
    ASSERT_NE(ints, nullptr);
    ASSERT_EQ(mono_array_length(ints), 3u);
    EXPECT_EQ(mono_array_get(ints, int, 2), 3);
    // List of capacity 8 and count 3: count 3 and an item array of length 3.
    MonoObject* list = ObjectField(loaded, "list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ListCount(list), 3);
    ASSERT_EQ(mono_array_length(ListItems(list)), 3u);
    EXPECT_EQ(mono_array_get(ListItems(list), int, 0), 4);
    // A null int array is written as count 0 and reads back as an empty array.
    MonoArray* nullInts = ArrayField(loaded, "nullInts");
    ASSERT_NE(nullInts, nullptr);
    EXPECT_EQ(mono_array_length(nullInts), 0u);
    EXPECT_EQ(mono_array_length(ArrayField(loaded, "flags")), 3u);
    EXPECT_EQ(mono_array_get(ArrayField(loaded, "flags"), mono_bool, 1), 0);
    EXPECT_EQ(mono_array_get(ArrayField(loaded, "bytes"), UInt8, 1), 8);
    MonoArray* names = ArrayField(loaded, "names");
    ASSERT_EQ(mono_array_length(names), 3u);
    MonoString* missing = mono_array_get(names, MonoString*, 1);
    ASSERT_NE(missing, nullptr) << "every element read back is a string";
    EXPECT_EQ(ManagedStringToStdString(missing), "");
    EXPECT_EQ(ManagedStringToStdString(mono_array_get(names, MonoString*, 2)), "c");
    Vector3f second = mono_array_get(ArrayField(loaded, "points"), Vector3f, 1);
    EXPECT_EQ(second.z, 6.0f);
    EXPECT_EQ(mono_array_get(ArrayField(loaded, "kinds"), int, 0), -3);
    EXPECT_EQ(Field<int>(loaded, "after"), 99) << "the fields after the arrays stay in step";
    EXPECT_EQ(Write(loaded), bytes);

    // Reading over a class array of the same length updates its elements in place.
    MonoArray* items = ArrayField(loaded, "items");
    MonoObject* first = mono_array_get(items, MonoObject*, 0);
    BinaryReadTransfer again(bytes.data(), bytes.data() + bytes.size());
    loaded->VirtualRedirectTransfer(again);
    EXPECT_EQ(ArrayField(loaded, "items"), items);
    EXPECT_EQ(mono_array_get(items, MonoObject*, 0), first);
    DestroyObject(loaded);
    DestroyObject(source);
}

// The offset of the "ints" count: the stored 3 followed by 1, 2, 3.
size_t IntsCountOffset(const std::vector<UInt8>& bytes)
{
    const SInt32 pattern[4] = {3, 1, 2, 3};
    for (size_t i = 0; i + sizeof(pattern) <= bytes.size(); i++)
        if (std::memcmp(&bytes[i], pattern, sizeof(pattern)) == 0)
            return i;
    return bytes.size();
}

TEST(ScriptFieldSerialization, ADamagedArrayCountLeavesTheArrayEmpty)
{
    MonoBehaviour* source = NewBehaviour("ArrayFields");
    const std::vector<UInt8> valid = Write(source);
    const size_t offset = IntsCountOffset(valid);
    ASSERT_LT(offset, valid.size());
    for (SInt32 count : {-1, 1 << 30, 0x7FFFFFFF, 100000})
    {
        std::vector<UInt8> bytes = valid;
        std::memcpy(&bytes[offset], &count, sizeof(count));
        LogCapture log;
        MonoBehaviour* loaded = ReadInto("ArrayFields", bytes);
        EXPECT_TRUE(log.Contains("The stored data of the script array 'ints' is damaged")) << count;
        MonoArray* ints = ArrayField(loaded, "ints");
        ASSERT_NE(ints, nullptr) << count;
        EXPECT_EQ(mono_array_length(ints), 0u) << count;
        DestroyObject(loaded);
    }
    // Every count word of the record, made huge: never a crash, never a huge array.
    for (size_t i = 0; i + 4 <= valid.size(); i += 4)
    {
        std::vector<UInt8> bytes = valid;
        SInt32 huge = 0x40000000;
        std::memcpy(&bytes[i], &huge, sizeof(huge));
        LogCapture quiet;
        MonoBehaviour* loaded = ReadInto("ArrayFields", bytes);
        MonoArray* items = loaded->GetInstance() != nullptr ? ArrayField(loaded, "items") : nullptr;
        if (items != nullptr)
        {
            EXPECT_LT(mono_array_length(items), 1000u);
        }
        DestroyObject(loaded);
    }
    DestroyObject(source);
}

TEST(ScriptFieldSerialization, ReferenceFieldsTypeTreeNamesTheDeclaredClass)
{
    MonoBehaviour* b = NewBehaviour("RefFields");
    TypeTree tree;
    BuildTypeTreeOf(*b, tree);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "MonoBehaviour");
    EXPECT_EQ(tree.m_MetaFlag & ~(kAlignBytesFlag | kAnyChildUsesAlignBytesFlag), 0);
    EXPECT_EQ(DescribeField(tree, "m_Script"),
              "m_Script:PPtr<MonoScript>:22{m_FileID:SInt32:1;m_PathID:SInt32:1;}");
    const TypeTree* name = FindTypeTreeNodeByPath(tree, "m_Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->m_MetaFlag & 0xFF, 1);
    // The script's fields follow m_Name in declaration order.
    ASSERT_GE(tree.m_Children.size(), 3u);
    size_t at = 0;
    while (at < tree.m_Children.size() && tree.m_Children[at].m_Name != "m_Name")
        at++;
    ASSERT_LT(at + 2, tree.m_Children.size());
    EXPECT_EQ(tree.m_Children[at + 1].m_Name, "speed");
    EXPECT_EQ(tree.m_Children[at + 2].m_Name, "where");
    EXPECT_EQ(DescribeField(tree, "speed"), "speed:float:800");
    EXPECT_EQ(DescribeField(tree, "where"),
              "where:PPtr<$Transform>:800{m_FileID:SInt32:1;m_PathID:SInt32:1;}");
    EXPECT_EQ(DescribeField(tree, "target"),
              "target:PPtr<$RefTarget>:800{m_FileID:SInt32:1;m_PathID:SInt32:1;}");
    EXPECT_EQ(DescribeField(tree, "targets"), "targets:vector:800{Array:Array:0{size:int:0;data:PPtr<$"
                                              "RefTarget>:0{m_FileID:SInt32:1;m_PathID:SInt32:"
                                              "1;};};}");
    EXPECT_EQ(
        DescribeField(tree, "targetList"),
        "targetList:vector:800{Array:Array:0{size:int:0;data:PPtr<$RefTarget>:0{m_FileID:SInt32:1;m_PathID:"
        "SInt32:1;};};}");
    DestroyObject(b);
}

// Maps one instance ID to another and records the meta flags each reference was visited with.
struct SwapFunctor : GenerateIDFunctor
{
    SInt32 from = 0, to = 0;
    std::map<SInt32, int> flagsSeen;
    SInt32 GenerateID(SInt32 id, TransferMetaFlags flags) override
    {
        flagsSeen[id] = flags;
        return id == from ? to : id;
    }
};

TEST(ScriptFieldSerialization, ReferencesRoundTripAndRemap)
{
    MonoBehaviour* first = NewBehaviour("RefTarget");
    MonoBehaviour* second = NewBehaviour("RefTarget");
    MonoBehaviour* other = NewBehaviour("AllFields");
    MonoBehaviour* source = NewBehaviour("RefFields");
    SetObjectField(source, "target", first->GetInstance());
    MonoArray* targets = NewManagedArray(mono_object_get_class(first->GetInstance()), 3);
    mono_array_setref(targets, 0, first->GetInstance());
    mono_array_setref(targets, 2, second->GetInstance());
    SetObjectField(source, "targets", targets);
    std::vector<UInt8> bytes = Write(source);

    MonoBehaviour* loaded = ReadInto("RefFields", bytes);
    EXPECT_EQ(ObjectField(loaded, "target"), first->GetInstance());
    EXPECT_EQ(ObjectField(loaded, "where"), nullptr) << "a null reference reads back as null";
    MonoArray* read = ArrayField(loaded, "targets");
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(mono_array_length(read), 3u);
    EXPECT_EQ(mono_array_get(read, MonoObject*, 0), first->GetInstance());
    EXPECT_EQ(mono_array_get(read, MonoObject*, 1), nullptr);
    EXPECT_EQ(mono_array_get(read, MonoObject*, 2), second->GetInstance());

    // Without write-back nothing changes; the references are still visited with meta 0x800.
    SwapFunctor functor;
    functor.from = first->GetInstanceID();
    functor.to = second->GetInstanceID();
    {
        PPtrRemapTransfer remap(&functor, false);
        loaded->VirtualRedirectTransfer(remap);
    }
    EXPECT_EQ(ObjectField(loaded, "target"), first->GetInstance());
    EXPECT_EQ(ArrayField(loaded, "targets"), read);
    EXPECT_EQ(functor.flagsSeen[first->GetInstanceID()] & 0x800, 0x800);
    // With write-back the fields take the remapped objects.
    {
        PPtrRemapTransfer remap(&functor, true);
        loaded->VirtualRedirectTransfer(remap);
    }
    EXPECT_EQ(ObjectField(loaded, "target"), second->GetInstance());
    EXPECT_EQ(mono_array_get(ArrayField(loaded, "targets"), MonoObject*, 0), second->GetInstance());
    EXPECT_EQ(mono_array_get(ArrayField(loaded, "targets"), MonoObject*, 1), nullptr);

    // A stored reference to a behaviour of another script class is refused.
    SetObjectField(source, "target", other->GetInstance());
    std::vector<UInt8> wrong = Write(source);
    LogCapture log;
    MonoBehaviour* refused = ReadInto("RefFields", wrong);
    EXPECT_EQ(ObjectField(refused, "target"), nullptr);
    EXPECT_TRUE(log.Contains("refers to an object of class AllFields, not RefTarget"));
    // A reference to an object that no longer exists reads back as null.
    DestroyObject(first);
    MonoBehaviour* gone = ReadInto("RefFields", bytes);
    EXPECT_EQ(ObjectField(gone, "target"), nullptr);
    DestroyObject(gone);
    DestroyObject(refused);
    DestroyObject(loaded);
    DestroyObject(source);
    DestroyObject(other);
    DestroyObject(second);
}
} // namespace

namespace
{
int gStyleApplies = 0;
int gAppliedClipMode = 0; // the clip mode the last apply carried
void FakeStyleInit(MonoObject*) {}
void FakeStyleApply(MonoObject* style)
{
    gStyleApplies++;
    mono_field_get_value(style, mono_class_get_field_from_name(mono_object_get_class(style), "m_ClipMode"),
                         &gAppliedClipMode);
}

MonoObject* StyleOf(MonoBehaviour* b)
{
    MonoObject* style = nullptr;
    MonoObject* instance = b->GetInstance();
    mono_field_get_value(instance, mono_class_get_field_from_name(mono_object_get_class(instance), "look"), &style);
    return style;
}
} // namespace

// A style read as a script field pushes its new values to its native record: after a binary read and
// after a remap that writes references back, not after a write or a remap that only visits them.
TEST(ScriptFieldSerialization, AStyleFieldIsAppliedAfterItIsRead)
{
    // This host has no GUI: the style's native calls are stand-ins that record the applies.
    mono_add_internal_call("TalmarEngine.GUIStyle::Init", (const void*)&FakeStyleInit);
    mono_add_internal_call("TalmarEngine.GUIStyle::Cleanup", (const void*)&FakeStyleInit);
    mono_add_internal_call("TalmarEngine.GUIStyle::Internal_ApplyToCache", (const void*)&FakeStyleApply);
    MonoBehaviour* source = NewBehaviour("StyledFields");
    MonoObject* sourceStyle = StyleOf(source);
    ASSERT_NE(sourceStyle, nullptr);
    int clipMode = 3;
    mono_field_set_value(sourceStyle, mono_class_get_field_from_name(mono_object_get_class(sourceStyle), "m_ClipMode"),
                         &clipMode);
    const std::vector<UInt8> bytes = Write(source);
    MonoBehaviour* loaded = NewBehaviour("StyledFields");
    const int made = gStyleApplies;
    EXPECT_EQ(gAppliedClipMode, 1) << "a new style applies its default";
    Write(loaded);
    EXPECT_EQ(gStyleApplies, made) << "writing";
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    loaded->VirtualRedirectTransfer(reader);
    EXPECT_GT(gStyleApplies, made) << "reading";
    EXPECT_EQ(gAppliedClipMode, 3) << "the read values reach the native record";
    const int read = gStyleApplies;
    SwapFunctor functor;
    {
        PPtrRemapTransfer remap(&functor, false);
        loaded->VirtualRedirectTransfer(remap);
    }
    EXPECT_EQ(gStyleApplies, read) << "a remap without write-back";
    {
        PPtrRemapTransfer remap(&functor, true);
        loaded->VirtualRedirectTransfer(remap);
    }
    EXPECT_EQ(gStyleApplies, read + 1) << "a remap writing back";
    DestroyObject(loaded);
    DestroyObject(source);
}
