// The type-tree codec and the description reader, on hand-made type trees (no engine objects).
#include "Tools/DataBuilder/Description.h"
#include "Tools/DataBuilder/ValueCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <utility>

using namespace DataBuilder;

namespace
{
// A leaf has no children, so its byte size alone says how much data it takes: "SInt16" with size 2
// is two bytes.
FieldType Leaf(const std::string& name, const std::string& type, int size, int flags = 0)
{
    FieldType t;
    t.name = name;
    t.type = type;
    t.byteSize = size;
    t.metaFlag = flags;
    return t;
}

// Sets no byte size, since a node's length follows from its children. The order of the children is
// the order of their bytes in the encoded object.
FieldType Node(const std::string& name, const std::string& type, std::vector<FieldType> children, int flags = 0)
{
    FieldType t;
    t.name = name;
    t.type = type;
    t.metaFlag = flags;
    t.children = std::move(children);
    return t;
}

// An array holds a 4-byte count first and then the elements, so "size" must stay the first child
// and the element the second. The element is taken by value, and renaming it leaves the caller's
// copy alone.
FieldType ArrayOf(FieldType element, int flags = 0)
{
    element.name = "data";
    FieldType a = Node("Array", "Array", {Leaf("size", "int", 4), element}, flags);
    // Node does not set this mark, and a type named "Array" is otherwise an ordinary record here.
    a.isArray = true;
    return a;
}

// The align flag goes on the inner Array node, so the padding follows the last element: the bytes
// 7, 8 become count 2, then 7 8 0 0.
FieldType Vector(const std::string& name, FieldType element, bool alignArray = false)
{
    return Node(name, "vector", {ArrayOf(element, alignArray ? kFieldAlignBytesFlag : 0)});
}

// Strings are built with the align flag every time: "abcde" takes 4 bytes of length, 5 of
// characters and 3 of padding, 12 in all.
FieldType String(const std::string& name)
{
    return Node(name, "string", {ArrayOf(Leaf("data", "char", 1), kFieldAlignBytesFlag)});
}

// Eight bytes on disk, whatever the class: className shows up in the type name alone, as in
// "PPtr<Transform>". The codec passes the two numbers through ReferenceCodec.
FieldType Reference(const std::string& name, const std::string& className)
{
    return Node(name, "PPtr<" + className + ">", {Leaf("m_FileID", "SInt32", 4), Leaf("m_PathID", "SInt32", 4)});
}

// Same-file ids map to small numbers: "a" = 1, "b" = 2; a reference is (number, 0).
class TestReferences : public ReferenceCodec
{
public:
    // File id 0 is the null reference. Other numbers count letters from 'a', so 2 gives 'a' + 2 -
    // 1 = "b"; the path id is ignored because EncodeReference writes it as 0.
    Json DecodeReference(int32_t fileID, int32_t) override
    {
        if (fileID == 0)
            return nullptr;
        return std::string(1, static_cast<char>('a' + fileID - 1));
    }
    // The inverse of DecodeReference for null, "a" and "b". Any other value fails with fileID left
    // as it was, which is how the tests provoke a dangling reference.
    bool EncodeReference(const Json& value, int32_t& fileID, int32_t& pathID, std::string& error) override
    {
        pathID = 0;
        if (value.is_null())
        {
            fileID = 0;
            return true;
        }
        if (value.is_string() && (value == "a" || value == "b"))
        {
            fileID = value == "a" ? 1 : 2;
            return true;
        }
        error = "dangling reference " + value.dump();
        return false;
    }
};

// A record touching every kind the codec knows.
FieldType SampleRoot()
{
    // The type name InputAxis matters as well as the fields: the unknown-field message quotes it,
    // and a test looks for that text.
    FieldType axis = Node("data", "InputAxis",
                          {String("m_Name"), Leaf("gravity", "float", 4), Leaf("snap", "bool", 1, kFieldAlignBytesFlag)});
    FieldType pair = Node("data", "pair", {Leaf("first", "int", 4), Reference("second", "Component")});
    // Order and sizes of the fields up to m_Name are fixed by MalformedBytesGiveErrorsNotCrashes,
    // which patches the length of m_Name at byte 27. A field added or resized before it moves that
    // offset.
    return Node("Base", "Sample",
                {Leaf("flag", "bool", 1, kFieldAlignBytesFlag), Leaf("small", "SInt16", 2), Leaf("tiny", "UInt8", 1),
                 Leaf("big", "UInt64", 8), Leaf("ratio", "float", 4), Leaf("precise", "double", 8), String("m_Name"),
                 Vector("m_Bytes", Leaf("data", "UInt8", 1), true), Vector("m_Axes", axis),
                 Node("m_Component", "map", {ArrayOf(pair)}), Reference("m_Father", "Transform"),
                 Node("m_Position", "Vector3f", {Leaf("x", "float", 4), Leaf("y", "float", 4), Leaf("z", "float", 4)})});
}

Json SampleFields()
{
    // The values sit on edges: 255 and 18446744073709551615 are the largest of their types, 0.1
    // has no exact binary form, "é" takes two bytes in UTF-8, and AQID is base64 for the bytes 1,
    // 2, 3. Infinity is written as a string because JSON has no number for it.
    return Json::parse(R"({
        "flag": true, "small": -2, "tiny": 255, "big": 18446744073709551615, "ratio": 0.1,
        "precise": 0.1, "m_Name": "Héllo",
        "m_Bytes": { "base64": "AQID" },
        "m_Axes": [ { "m_Name": "Horizontal", "gravity": 3.0, "snap": true } ],
        "m_Component": [ { "first": 4, "second": "b" } ],
        "m_Father": "a",
        "m_Position": { "x": 1.5, "y": -0.0, "z": "Infinity" }
    })");
}

// For input that must encode. A failure is recorded with EXPECT, since ASSERT cannot be used in a
// function that returns a value, and the caller still gets whatever bytes were written. Tests that
// want a refusal call EncodeObject themselves.
std::vector<uint8_t> Encode(const FieldType& root, const Json& fields)
{
    TestReferences refs;
    std::vector<uint8_t> bytes;
    CodecError error;
    EXPECT_TRUE(EncodeObject(root, fields, refs, bytes, error)) << error.field << ": " << error.message;
    return bytes;
}

// Lowest byte first: value 5 with size 4 gives 5 0 0 0. Bits above the given size are dropped, and
// size may be at most 8, the width of the value.
void AppendLE(std::vector<uint8_t>& out, uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
} // namespace

TEST(DataBuilderCodec, EncodesTheEngineByteLayoutWithAlignment)
{
    // bool then padding, a string padded after its chars, a byte vector padded after its bytes.
    FieldType root = Node("Base", "Small",
                          {Leaf("b", "bool", 1, kFieldAlignBytesFlag), String("s"), Vector("v", Leaf("data", "UInt8", 1), true),
                           Leaf("i", "int", 4)});
    // Expected sizes: 4 for the padded bool, 4 + 5 + 3 for the string, 4 + 2 + 2 for the vector
    // and 4 for the int, 28 bytes together.
    Json fields = Json::parse(R"({ "b": true, "s": "abcde", "v": [7, 8], "i": -1 })");
    std::vector<uint8_t> expected = {1, 0, 0, 0};
    AppendLE(expected, 5, 4);
    for (char c : std::string("abcde"))
        expected.push_back(static_cast<uint8_t>(c));
    expected.insert(expected.end(), {0, 0, 0});
    AppendLE(expected, 2, 4);
    expected.insert(expected.end(), {7, 8, 0, 0});
    // -1 as a 32-bit two's complement number is four 0xff bytes.
    AppendLE(expected, 0xFFFFFFFFu, 4);
    EXPECT_EQ(Encode(root, fields), expected);
}

TEST(DataBuilderCodec, DecodeOfEncodeGivesTheSameValuesAndBytes)
{
    FieldType root = SampleRoot();
    std::vector<uint8_t> bytes = Encode(root, SampleFields());
    TestReferences refs;
    Json decoded;
    CodecError error;
    ASSERT_TRUE(DecodeObject(root, bytes, refs, decoded, error)) << error.field << ": " << error.message;

    EXPECT_EQ(decoded["tiny"], 255);
    // Read as unsigned, because 2^64 - 1 does not fit a signed 64-bit integer.
    EXPECT_EQ(decoded["big"].get<uint64_t>(), 18446744073709551615ull);
    EXPECT_EQ(decoded["m_Name"], "Héllo");
    EXPECT_EQ(decoded["m_Bytes"]["base64"], "AQID");
    EXPECT_EQ(decoded["m_Father"], "a");
    EXPECT_EQ(decoded["m_Component"][0]["second"], "b");
    EXPECT_EQ(decoded["m_Position"]["z"], "Infinity");
    // Floats come back in their shortest form, doubles exactly.
    EXPECT_EQ(decoded["ratio"].dump(), "0.1");
    // Compared as text, since the spelling is what counts: a float 0.1 merely widened to double
    // would print as 0.10000000149011612.
    EXPECT_EQ(decoded["precise"].dump(), "0.1");
    // -0.0 equals 0.0 as a number, so the sign shows in the text alone.
    EXPECT_EQ(decoded["m_Position"]["y"].dump(), "-0.0");

    // Encoding the decoded values again also covers the fields without a check of their own, such
    // as the flag and the axes.
    EXPECT_EQ(Encode(root, decoded), bytes);
}

// The extremes of a float decode to their shortest decimals and encode back to the same bits; the
// largest float's decimal (3.4028235e38) lies above it as a double, yet is no overflow. Only a value
// that rounds to infinity is refused.
TEST(DataBuilderCodec, TheExtremeFloatsRoundTripAndOnlyWhatRoundsToInfinityIsRefused)
{
    FieldType root = Node("Base", "T", {Leaf("f", "float", 4)});
    // For a float, min() is the smallest normal positive value, not the lowest one, so the
    // negative end needs -max(). denorm_min() is the smallest value above zero.
    const float extremes[] = {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                              // Both signs of NaN: the managed runtime's own NaN has its sign bit set.
                              std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN()};
    for (float f : extremes)
    {
        SCOPED_TRACE(f);
        std::vector<uint8_t> bytes;
        uint32_t raw;
        // Copies the bits instead of converting the value. The test compares bytes throughout,
        // because a NaN is unequal even to itself.
        std::memcpy(&raw, &f, 4);
        AppendLE(bytes, raw, 4);
        TestReferences refs;
        Json decoded;
        CodecError error;
        ASSERT_TRUE(DecodeObject(root, bytes, refs, decoded, error)) << error.message;
        EXPECT_EQ(Encode(root, decoded), bytes) << decoded.dump();
    }
    // A not-a-number keeps its sign both ways (C#'s float.NaN is the negative one).
    const std::pair<uint32_t, const char*> nans[] = {{0x7FC00000u, "NaN"}, {0xFFC00000u, "-NaN"}};
    // The two patterns differ in the top bit alone, which is the sign.
    for (const auto& [raw, text] : nans)
    {
        SCOPED_TRACE(text);
        std::vector<uint8_t> bytes;
        AppendLE(bytes, raw, 4);
        TestReferences refs;
        Json decoded;
        CodecError error;
        ASSERT_TRUE(DecodeObject(root, bytes, refs, decoded, error)) << error.message;
        EXPECT_EQ(decoded["f"], text);
        EXPECT_EQ(Encode(root, decoded), bytes) << decoded.dump();
    }
    // Both decimals round to the largest float, so they must give the same four bytes.
    EXPECT_EQ(Encode(root, Json::parse(R"({"f": 3.4028235e38})")), Encode(root, Json::parse(R"({"f": 3.4028234663852886e38})")));
    // Halfway between the largest float and 2^128 lies about 3.40282357e38. 3.4028235e38 is below
    // that and rounds down to the largest float; 3.4028236e38 is above it and would round to
    // infinity.
    for (const char* tooLarge : {R"({"f": 3.4028236e38})", R"({"f": -3.5e38})"})
    {
        SCOPED_TRACE(tooLarge);
        TestReferences refs;
        std::vector<uint8_t> bytes;
        CodecError error;
        EXPECT_FALSE(EncodeObject(root, Json::parse(tooLarge), refs, bytes, error));
        EXPECT_NE(error.message.find("out of range for float"), std::string::npos) << error.message;
    }
}

TEST(DataBuilderCodec, StringsThatAreNotUTF8RoundTripAsHex)
{
    FieldType root = Node("Base", "T", {String("s")});
    // No UTF-8 text contains 0xff, and 0xc3 opens a two-byte sequence that is cut off here, so
    // these bytes cannot be shown as a JSON string.
    Json fields = Json::parse(R"({ "s": { "hex": "ff00c3" } })");
    std::vector<uint8_t> bytes = Encode(root, fields);
    // Four bytes of length, three of data and one of padding; the data therefore starts at index
    // 4.
    ASSERT_EQ(bytes.size(), 8u);
    EXPECT_EQ(bytes[4], 0xff);
    TestReferences refs;
    Json decoded;
    CodecError error;
    ASSERT_TRUE(DecodeObject(root, bytes, refs, decoded, error));
    EXPECT_EQ(decoded["s"]["hex"], "ff00c3");
}

// The field path must match exactly, the message in part. An unknown key is reported at the record
// that holds it, so one at the top level has an empty path and a misspelt key in the second axis
// gives m_Axes[1].
TEST(DataBuilderCodec, WrongValuesNameTheFieldAndTheProblem)
{
    struct Case
    {
        const char* fields;
        const char* field;
        const char* message;
    } cases[] = {
        {R"({"small": "two"})", "small", "expected an integer, got a string"},
        {R"({"small": 1.5})", "small", "expected an integer"},
        {R"({"small": 40000})", "small", "out of range for SInt16"},
        {R"({"tiny": -1})", "tiny", "out of range for UInt8"},
        {R"({"ratio": "fast"})", "ratio", "expected a number"},
        {R"({"ratio": 1e300})", "ratio", "out of range for float"},
        {R"({"m_Name": 3})", "m_Name", "expected a string"},
        {R"({"m_Axes": {"m_Name": "x"}})", "m_Axes", "expected an array"},
        {R"({"m_Axes": [{"m_Name": "a"}, {"gravty": 1}]})", "m_Axes[1]", "unknown field 'gravty' in InputAxis"},
        {R"({"m_Axes": [{"gravity": true}]})", "m_Axes[0].gravity", "expected a number"},
        {R"({"m_Position": [1, 2, 3]})", "m_Position", "expected an object"},
        {R"({"m_Father": "nobody"})", "m_Father", "dangling reference"},
        {R"({"m_Bytes": {"base64": "!!"}})", "m_Bytes", "base64"},
        {R"({"nonsense": 1})", "", "unknown field 'nonsense' in Sample"},
    };
    FieldType root = SampleRoot();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fields);
        TestReferences refs;
        // Merging changes the base, so each case starts from new sample values.
        Json base = SampleFields();
        CodecError error;
        // A wrong value may be refused by the merge or by the encoding after it. Both fill the
        // same error, and the test accepts either step.
        bool ok = MergeObject(root, base, Json::parse(c.fields), error);
        std::vector<uint8_t> bytes;
        if (ok)
            ok = EncodeObject(root, base, refs, bytes, error);
        ASSERT_FALSE(ok);
        EXPECT_EQ(error.field, c.field);
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    }
}

// A record keeps the members the description leaves out, while an array is replaced whole: the one
// old axis, with gravity 3, gives way to two new ones whose missing members are zero, empty or
// false.
TEST(DataBuilderCodec, MergeKeepsDefaultsOfRecordsAndReplacesArraysFromZero)
{
    FieldType root = SampleRoot();
    Json base = SampleFields();
    CodecError error;
    ASSERT_TRUE(MergeObject(root, base, Json::parse(R"({
        "m_Position": { "y": 7 },
        "m_Axes": [ { "m_Name": "Jump" }, { "gravity": 2 } ] })"), error))
        << error.message;
    EXPECT_EQ(base["m_Position"]["x"], 1.5); // kept
    EXPECT_EQ(base["m_Position"]["y"], 7);
    ASSERT_EQ(base["m_Axes"].size(), 2u);
    EXPECT_EQ(base["m_Axes"][0]["m_Name"], "Jump");
    EXPECT_EQ(base["m_Axes"][0]["gravity"], 0.0); // from zero, not from the old element
    EXPECT_EQ(base["m_Axes"][1]["m_Name"], "");
    EXPECT_EQ(base["m_Axes"][1]["snap"], false);
}

TEST(DataBuilderCodec, MalformedBytesGiveErrorsNotCrashes)
{
    FieldType root = SampleRoot();
    std::vector<uint8_t> good = Encode(root, SampleFields());
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    std::vector<Case> cases;
    // Ten bytes end inside "big", which starts at byte 7 and needs eight.
    cases.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.begin() + 10), "ends"});
    std::vector<uint8_t> extra = good;
    extra.insert(extra.end(), {0, 0, 0, 0});
    cases.push_back({"left over", extra, "4 bytes are left"});
    // The string length sits after flag 1 + pad 3, small 2, tiny 1, big 8, ratio 4, precise 8 = 27 bytes.
    std::vector<uint8_t> longString = good;
    // With the low byte first, ff ff ff 7f is 2147483647, the largest positive length and far more
    // than the data holds.
    longString[27] = 0xff;
    longString[28] = 0xff;
    longString[29] = 0xff;
    longString[30] = 0x7f;
    cases.push_back({"string length", longString, "runs past the end"});
    std::vector<uint8_t> negative = good;
    // Byte 30 is the top byte of the length, so 0x80 there sets the sign bit and turns the length
    // 6 into a negative number.
    negative[30] = 0x80;
    cases.push_back({"negative length", negative, "negative element count"});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestReferences refs;
        Json decoded;
        CodecError error;
        EXPECT_FALSE(DecodeObject(root, c.bytes, refs, decoded, error));
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    }
}

TEST(DataBuilderCodec, Base64AndUTF8Helpers)
{
    // Lengths 0 to 4 go through each padding case: "a" ends in two '=', "ab" in one, "abc" in
    // none. The last text is given its length because it begins with a zero byte, where a plain C
    // string would end.
    for (const std::string& text : {std::string(""), std::string("a"), std::string("ab"), std::string("abc"),
                                    std::string("\x00\xff\x10\x80", 4)})
    {
        std::string encoded = EncodeBase64(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        std::vector<uint8_t> decoded;
        ASSERT_TRUE(DecodeBase64(encoded, decoded));
        EXPECT_EQ(std::string(decoded.begin(), decoded.end()), text);
    }
    std::vector<uint8_t> ignored;
    // Three characters are no whole group of four; in the next case the '=' stands before further
    // characters.
    EXPECT_FALSE(DecodeBase64("abc", ignored));
    EXPECT_FALSE(DecodeBase64("a=bc", ignored));

    EXPECT_TRUE(IsValidUTF8("plain"));
    // One sequence each of two, three and four bytes.
    EXPECT_TRUE(IsValidUTF8("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"));
    EXPECT_FALSE(IsValidUTF8("\xc3"));             // cut short
    // These two bytes would spell '/', which has a one-byte form.
    EXPECT_FALSE(IsValidUTF8("\xc0\xaf"));         // overlong
    EXPECT_FALSE(IsValidUTF8("\xed\xa0\x80"));     // surrogate
    EXPECT_FALSE(IsValidUTF8("\xe2\x82"));         // cut short at the end
}

// Each text has one fault, and a distinctive part of its message is looked for, so the wording
// around it can change freely.
TEST(DataBuilderDescription, BadDescriptionsAreRejectedWithOneMessage)
{
    struct Case
    {
        const char* text;
        const char* message;
    } cases[] = {
        {"{", "not valid JSON"},
        {R"([])", "must be a JSON object"},
        {R"({"objects": []})", "\"file\" must name"},
        {R"({"file": "a", "objects": [], "extra": 1})", "unknown key 'extra'"},
        {R"({"file": "a", "objects": [{"class": "GameObject"}]})", "\"id\" must be"},
        {R"({"file": "a", "objects": [{"id": "x", "class": "GameObject", "pathID": 0}]})", "positive"},
        {R"({"file": "a", "objects": [{"id": "x", "class": "A"}, {"id": "x", "class": "B"}]})", "used twice"},
        {R"({"file": "a", "objects": [{"id": "x", "class": "A", "fields": []}]})", "\"fields\" must be an object"},
        {R"({"file": "a", "objects": [{"id": "x", "class": "A", "import": "f.txt"}]})", "\"import\" must be"},
        {R"({"file": "../a", "objects": []})", "must stay inside"},
        {R"({"file": "a", "output": "/etc/a", "objects": []})", "must stay inside"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        DescribedFile file;
        BuildError error;
        EXPECT_FALSE(ParseDescription(c.text, "in.json", file, error));
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.ToString();
    }
}

// Given ids are kept and the others are numbered in object order after the largest: with 10 given
// to 'b', 'a' gets 11 and 'c' gets 12, although 'a' comes before 'b'.
TEST(DataBuilderDescription, PathIDsFollowTheLargestGivenAndMustBeUnique)
{
    std::vector<DescribedFile> files(1);
    BuildError error;
    ASSERT_TRUE(ParseDescription(R"({"file": "level1", "objects": [
        {"id": "a", "class": "GameObject"}, {"id": "b", "class": "GameObject", "pathID": 10},
        {"id": "c", "class": "GameObject"} ]})",
                                 "SampleData/level1.json", files[0], error));
    ASSERT_TRUE(CheckAndNumber(files, error)) << error.ToString();
    EXPECT_EQ(files[0].objects[0].pathID, 11);
    EXPECT_EQ(files[0].objects[1].pathID, 10);
    EXPECT_EQ(files[0].objects[2].pathID, 12);
    // The description names no output, so the file name is used.
    EXPECT_EQ(files[0].output, "level1");

    ASSERT_TRUE(ParseDescription(R"({"file": "level1", "objects": [
        {"id": "a", "class": "GameObject", "pathID": 3}, {"id": "b", "class": "GameObject", "pathID": 3} ]})",
                                 "x.json", files[0], error));
    EXPECT_FALSE(CheckAndNumber(files, error));
    // The whole text is compared here: file, object id, class, then the problem with the other
    // object's id.
    EXPECT_EQ(error.ToString(), "level1: object 'b' (GameObject): pathID 3 is also given to 'a'");

    // Each description parses on its own; the clash appears when CheckAndNumber sees both in one
    // list.
    std::vector<DescribedFile> twice(2);
    ASSERT_TRUE(ParseDescription(R"({"file": "mainData", "objects": []})", "a.json", twice[0], error));
    ASSERT_TRUE(ParseDescription(R"({"file": "mainData", "objects": []})", "b.json", twice[1], error));
    EXPECT_FALSE(CheckAndNumber(twice, error));
    EXPECT_NE(error.message.find("same file"), std::string::npos);
}

TEST(DataBuilderDescription, DefaultResourcesAreWrittenWithoutTheLibraryFolder)
{
    DescribedFile file;
    BuildError error;
    ASSERT_TRUE(ParseDescription(R"({"file": "library/talmar default resources", "objects": [
        {"id": "t", "class": "TextAsset", "import": {"importer": "text", "path": "notes.txt"}}]})",
                                 "SampleData/resources.json", file, error));
    EXPECT_EQ(file.output, "talmar default resources");
    // The import path is taken relative to the folder of the description, not to the working
    // directory.
    EXPECT_EQ(file.objects[0].importPath, "SampleData/notes.txt");
}
