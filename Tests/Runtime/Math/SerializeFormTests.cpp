// The serialized forms of the math records: field names, order, types and versions as a transfer sees them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/BitField.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector4.h"

namespace
{
// Records each leaf field as "name:type=value" and the version; nested records are entered.
// When reading, every float becomes its field's position and every UInt32 becomes 0x11223344.
class RecordingTransfer
{
public:
    // Writing is the default, so a plain transfer only observes the record; built with true, it
    // overwrites the fields it visits.
    explicit RecordingTransfer(bool reading = false) : m_Reading(reading) {}

    void SetVersion(int version) { m_Version = version; }
    bool IsReading() const { return m_Reading; }
    bool IsWriting() const { return !m_Reading; }

    // This overload and the UInt32 one are exact matches, so leaf fields land here and not in the
    // template below. The unnamed int takes a third argument from the record and drops it, so it
    // never shows in m_Fields.
    void Transfer(float& f, const char* name, int = 0)
    {
        // The position is taken before the push: the first field reads 0, the second 1. The
        // opening and closing entries of nested records count as positions too.
        if (m_Reading)
            f = (float)m_Fields.size();
        m_Fields.push_back(std::string(name) + ":float=" + Format(f));
    }
    void Transfer(std::uint32_t& u, const char* name, int = 0)
    {
        if (m_Reading)
            u = 0x11223344U;
        m_Fields.push_back(std::string(name) + ":UInt32=" + std::to_string(u));
    }
    // Takes any type other than float and UInt32, which must then have GetTypeString and Transfer
    // of its own; a plain int field would not compile.
    template <class T> void Transfer(T& record, const char* name, int = 0)
    {
        // The entries before and after the nested call bracket its leaves, so the flat list still
        // shows where a record begins and ends.
        m_Fields.push_back(std::string(name) + ":" + T::GetTypeString() + "{");
        record.Transfer(*this);
        m_Fields.push_back("}");
    }

    std::vector<std::string> m_Fields;
    // Stays 1 for a record that never calls SetVersion. Nested records share this member, so the
    // last call wins.
    int m_Version = 1;

private:
    static std::string Format(float f)
    {
        // %g gives six significant digits without trailing zeros, so 1.0F is recorded as "1" and
        // 0.25F as "0.25"; 32 bytes is ample for that.
        char buffer[32];
        std::snprintf(buffer, sizeof(buffer), "%g", f);
        return buffer;
    }
    bool m_Reading;
};

// Takes a copy because Transfer works on mutable references, which lets the tests pass
// temporaries.
template <class T> RecordingTransfer Record(T value)
{
    RecordingTransfer transfer;
    value.Transfer(transfer);
    return transfer;
}

typedef std::vector<std::string> Fields;
} // namespace

TEST(MathSerialize, VectorsQuaternionAndColourAreFloatsInOrder)
{
    // The parentheses around Fields{...} are needed: the preprocessor would otherwise split the
    // macro argument at the commas inside the braces.
    EXPECT_EQ(Record(Vector2f(1, 2)).m_Fields, (Fields{"x:float=1", "y:float=2"}));
    EXPECT_EQ(Record(Vector3f(1, 2, 3)).m_Fields, (Fields{"x:float=1", "y:float=2", "z:float=3"}));
    EXPECT_EQ(Record(Vector4f(1, 2, 3, 4)).m_Fields, (Fields{"x:float=1", "y:float=2", "z:float=3", "w:float=4"}));
    EXPECT_EQ(Record(Quaternionf(1, 2, 3, 4)).m_Fields,
              (Fields{"x:float=1", "y:float=2", "z:float=3", "w:float=4"}));
    EXPECT_EQ(Record(ColorRGBAf(0.5F, 1, 0, 0.25F)).m_Fields,
              (Fields{"r:float=0.5", "g:float=1", "b:float=0", "a:float=0.25"}));
    EXPECT_EQ(Record(Vector3f()).m_Version, 1);

    EXPECT_STREQ(Vector2f::GetTypeString(), "Vector2f");
    EXPECT_STREQ(Vector3f::GetTypeString(), "Vector3f");
    EXPECT_STREQ(Vector4f::GetTypeString(), "Vector4f");
    EXPECT_STREQ(Quaternionf::GetTypeString(), "Quaternionf");
    // The same type string as ColorRGBA32's, without an f; the two forms differ in version and
    // fields.
    EXPECT_STREQ(ColorRGBAf::GetTypeString(), "ColorRGBA");
    EXPECT_FALSE(Vector3f::MightContainPPtr());

    // The managed value types share these layouts.
    static_assert(sizeof(Vector2f) == 8 && sizeof(Vector3f) == 12 && sizeof(Vector4f) == 16);
    static_assert(sizeof(Quaternionf) == 16 && sizeof(Matrix4x4f) == 64 && sizeof(Rectf) == 16);
    static_assert(std::is_standard_layout_v<Vector3f> && std::is_standard_layout_v<Matrix4x4f>);
}

TEST(MathSerialize, RectAndBitFieldAreVersionTwo)
{
    RecordingTransfer rect = Record(Rectf(1, 2, 3, 4));
    EXPECT_EQ(rect.m_Version, 2);
    EXPECT_EQ(rect.m_Fields, (Fields{"x:float=1", "y:float=2", "width:float=3", "height:float=4"}));
    EXPECT_STREQ(Rectf::GetTypeString(), "Rectf");

    // The top bit is set, so the value is above INT_MAX and would print as negative if it went
    // through a signed int.
    RecordingTransfer bits = Record(BitField(0x80000001U));
    EXPECT_EQ(bits.m_Version, 2);
    EXPECT_EQ(bits.m_Fields, (Fields{"m_Bits:UInt32=2147483649"}));
    EXPECT_STREQ(BitField::GetTypeString(), "BitField");
}

TEST(MathSerialize, FourByteColourIsOneUInt32NamedRgba)
{
    RecordingTransfer colour = Record(ColorRGBA32(1, 2, 3, 4));
    EXPECT_EQ(colour.m_Version, 2);
    // r is the lowest byte: 1 + 2 * 256 + 3 * 65536 + 4 * 16777216 = 67305985.
    EXPECT_EQ(colour.m_Fields, (Fields{"rgba:UInt32=67305985"})); // 0x04030201
    EXPECT_STREQ(ColorRGBA32::GetTypeString(), "ColorRGBA");
    EXPECT_EQ(ColorRGBA32::kNodeMetaFlags, 0x2000);

    RecordingTransfer reader(true);
    ColorRGBA32 read;
    read.Transfer(reader);
    // The reader supplies 0x11223344, whose lowest byte 0x44 becomes r and whose highest byte 0x11
    // becomes a.
    EXPECT_EQ(read, ColorRGBA32(0x44, 0x33, 0x22, 0x11));
}

TEST(MathSerialize, MatrixFieldsAreNamedByRowAndColumn)
{
    Matrix4x4f m;
    // Row and column are the two digits of each value, so e21 must hold 21; a transposed transfer
    // would record 12 there.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.Get(r, c) = (float)(r * 10 + c);
    Fields expected;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            expected.push_back("e" + std::to_string(r) + std::to_string(c) + ":float=" + std::to_string(r * 10 + c));
    EXPECT_EQ(Record(m).m_Fields, expected);

    // Reading fills the same elements: e03 (the fourth field) is the x translation.
    RecordingTransfer reader(true);
    Matrix4x4f read;
    read.Transfer(reader);
    // Row by row, e03, e13 and e23 are fields 3, 7 and 11. A column by column order would give 12,
    // 13 and 14.
    EXPECT_EQ(read.GetPosition(), Vector3f(3, 7, 11));
}

TEST(MathSerialize, BoxesNestTheirVectors)
{
    // The constructor's arguments come out unchanged as centre and extent; they are not minimum
    // and maximum corners.
    EXPECT_EQ(Record(AABB(Vector3f(1, 2, 3), Vector3f(4, 5, 6))).m_Fields,
              (Fields{"m_Center:Vector3f{", "x:float=1", "y:float=2", "z:float=3", "}", "m_Extent:Vector3f{",
                      "x:float=4", "y:float=5", "z:float=6", "}"}));
}
