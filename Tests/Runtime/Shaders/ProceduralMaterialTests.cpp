// Procedural materials: the stored inputs, outputs and flags with their read-time fix-ups.
#include "Tests/Runtime/Shaders/ShaderTestSupport.h"

#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/ProceduralMaterial.h"
#include "Runtime/Shaders/Shader.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
class ProceduralMaterialTest : public ShaderTestFixture
{
protected:
    ProceduralMaterial& Make()
    {
        return Keep(CreateObjectFromCode<ProceduralMaterial>());
    }
    // Returns the stored form of the material as raw bytes, which the tests patch to get values
    // the material itself would not write. The flush has to come before the return, or buffered
    // bytes would be missing.
    static std::vector<UInt8> Write(ProceduralMaterial& material)
    {
        std::vector<UInt8> bytes;
        BinaryWriteTransfer writer(bytes);
        material.VirtualRedirectTransfer(writer);
        writer.Flush();
        return bytes;
    }
    // Reads into a fresh material without waking it, so the fix-ups seen by the tests happen
    // during the transfer itself. The error check is an EXPECT because an ASSERT cannot be used in
    // a function that returns a value.
    ProceduralMaterial& Read(const std::vector<UInt8>& bytes)
    {
        ProceduralMaterial& material = Make();
        BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
        material.VirtualRedirectTransfer(reader);
        EXPECT_FALSE(reader.HasError()) << reader.GetErrorMessage();
        return material;
    }
};

// Overwrites four bytes in place, in the machine's byte order. The caller must make sure that
// offset + 4 lies within the vector.
void PutInt(std::vector<UInt8>& bytes, size_t offset, UInt32 value)
{
    std::memcpy(bytes.data() + offset, &value, 4);
}
} // namespace

TEST_F(ProceduralMaterialTest, ANewMaterialHasMaximumSizeNine)
{
    ProceduralMaterial& material = Make();
    EXPECT_EQ(material.GetMaximumSize(), 9);
    EXPECT_EQ(material.GetFlags(), 0u);
    EXPECT_EQ(material.GetClassID(), 185);
    EXPECT_TRUE(material.IsDerivedFrom(21));
    ProceduralMaterial::StopRebuilds();
}

TEST_F(ProceduralMaterialTest, ReadingFixesTheFlagsAndTheAlteredTextures)
{
    ProceduralMaterial& material = Make();
    SubstanceInput input;
    input.name = "Brick_Size";
    input.flags = 5;
    input.alteredTexturesUID = {7, 9};
    input.enumValues.push_back({3, "Big"});
    material.GetInputs().push_back(input);
    std::vector<UInt8> bytes = Write(material);

    // The altered-texture set as stored, {7, 9}, is rewritten to {7, 7}.
    const UInt8 set[12] = {2, 0, 0, 0, 7, 0, 0, 0, 9, 0, 0, 0};
    auto where = std::search(bytes.begin(), bytes.end(), std::begin(set), std::end(set));
    ASSERT_NE(where, bytes.end());
    // Eight bytes skip the count and the 7 and reach the 9. A std::set cannot hold 7 twice, so the
    // duplicate has to be made in the bytes.
    PutInt(bytes, static_cast<size_t>(where - bytes.begin()) + 8, 7);

    // m_Flags is the last field but one.
    const struct
    {
        UInt32 stored, read;
    } cases[] = {{4, 5}, {6, 7}, {2, 2}, {0, 0}};
    for (const auto& c : cases)
    {
        // The field after m_Flags takes the last four bytes, so the flags start eight from the
        // end. Each round overwrites the same four bytes and leaves the rest of the form as it
        // was.
        PutInt(bytes, bytes.size() - 8, c.stored);
        ProceduralMaterial& back = Read(bytes);
        EXPECT_EQ(back.GetFlags(), c.read) << "stored " << c.stored;
        ASSERT_EQ(back.GetInputs().size(), 1u);
        const SubstanceInput& in = back.GetInputs()[0];
        EXPECT_EQ(in.name, "Brick_Size");
        EXPECT_EQ(in.flags, 9u) << "flags 5 read as 9";
        // The stored {7, 7} collapses to a single 7.
        EXPECT_EQ(in.alteredTexturesUID, (std::set<UInt32>{7}));
        ASSERT_EQ(in.enumValues.size(), 1u);
        EXPECT_EQ(in.enumValues[0].text, "Big");
        EXPECT_EQ(back.GetMaximumSize(), 9);
    }
}
