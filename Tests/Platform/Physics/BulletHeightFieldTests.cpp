// Height fields of the kit on real Bullet: bodies rest on the field's surface where the samples put
// it, block replacement moves that surface, and the SDK keeps a field while shapes use it.
#include "Platform/Physics/NxHeightField.h"
#include "Tests/Platform/Physics/BulletKitFixture.h"

namespace
{
// rows x columns samples of height(row, column), row-major.
template <class F> std::vector<NxHeightFieldSample> Samples(NxU32 rows, NxU32 columns, F height)
{
    std::vector<NxHeightFieldSample> samples(rows * columns);
    for (NxU32 r = 0; r < rows; ++r)
        for (NxU32 c = 0; c < columns; ++c)
            samples[r * columns + c] = NxHeightFieldSample{(int16_t)height(r, c), 0x80, 0};
    return samples;
}

NxHeightFieldDesc Desc(NxU32 rows, NxU32 columns, const std::vector<NxHeightFieldSample>& samples)
{
    NxHeightFieldDesc desc;
    desc.nbRows = rows;
    desc.nbColumns = columns;
    desc.samples = samples.data();
    desc.convexEdgeThreshold = 4.0F;
    return desc;
}
} // namespace

class BulletHeightFieldTest : public BulletKitTest
{
protected:
    // A static field at p: rows along X 0.5 m apart, columns along Z 1 m apart, sample 1000 = 1 m.
    NxActor* MakeField(NxHeightField& field, const Vector3f& p)
    {
        NxHeightFieldShapeDesc shape;
        shape.heightField = &field;
        shape.heightScale = 0.001F;
        shape.rowScale = 0.5F;
        shape.columnScale = 1.0F;
        return MakeActor(shape, p, false, 0);
    }
    float RestHeight(const Vector3f& start, float radius)
    {
        NxActor* sphere = MakeSphere(start, radius, true);
        Step(150);
        const float y = sphere->getGlobalPosition().y;
        m_Scene->releaseActor(*sphere);
        return y;
    }
};

TEST_F(BulletHeightFieldTest, BodiesRestOnTheSurfaceTheSamplesDescribe)
{
    // A plateau of 2 m over rows 0 ... 20 of a 33 x 33 field, 0 beyond; the field's corner at (10, -1, 4).
    const auto samples = Samples(33, 33, [](NxU32 r, NxU32) { return r <= 20 ? 2000 : 0; });
    NxHeightField* field = m_SDK->createHeightField(Desc(33, 33, samples));
    ASSERT_NE(nullptr, field);
    EXPECT_EQ(1u, m_SDK->getNbHeightFields());
    EXPECT_EQ(2000, field->getHeight(3, 30));
    NxActor* terrain = MakeField(*field, Vector3f(10, -1, 4));
    ASSERT_NE(nullptr, terrain);
    Vector3f low, high;
    terrain->getShapes()[0]->getWorldBounds(low, high);
    EXPECT_NEAR(10.0F, low.x, 0.05F);
    EXPECT_NEAR(26.0F, high.x, 0.05F);
    EXPECT_NEAR(36.0F, high.z, 0.05F);

    // Row 6 lies at x = 13 on the plateau, row 28 at x = 24 on the low ground; column 16 at z = 20.
    m_Scene->setActorGroupPairFlags(0, 0, NX_NOTIFY_ON_START_TOUCH);
    EXPECT_NEAR(1.0F + 0.5F, RestHeight(Vector3f(13, 4, 20), 0.5F), 0.02F);
    EXPECT_NEAR(-1.0F + 0.5F, RestHeight(Vector3f(24, 4, 20), 0.5F), 0.02F);
    // Contacts with the field name its actor (the concave child's triangle is no shape index).
    bool touched = false;
    for (const ContactEvent& e : m_Reports.contacts)
        touched |= e.actors[0] == terrain || e.actors[1] == terrain;
    EXPECT_TRUE(touched);
    EXPECT_TRUE(m_Output.errors.empty());
}

TEST_F(BulletHeightFieldTest, ReplacedBlocksMoveTheSurfaceAndBlocksOutsideAreRefused)
{
    const auto flat = Samples(17, 17, [](NxU32, NxU32) { return 0; });
    NxHeightField* field = m_SDK->createHeightField(Desc(17, 17, flat));
    ASSERT_NE(nullptr, field);
    MakeField(*field, Vector3f(0, 0, 0));
    // Rows 4 ... 12, columns 2 ... 14 rise to 3 m; the block's rows lie 13 samples apart.
    const auto block = Samples(9, 13, [](NxU32, NxU32) { return 3000; });
    ASSERT_TRUE(field->replaceSamples(4, 2, 9, 13, 13 * 4, block.data()));
    EXPECT_EQ(3000, field->getHeight(12, 14));
    EXPECT_EQ(0, field->getHeight(13, 14));
    EXPECT_NEAR(3.5F, RestHeight(Vector3f(4, 6, 8), 0.5F), 0.02F);
    EXPECT_NEAR(0.5F, RestHeight(Vector3f(0.5F, 6, 8), 0.5F), 0.02F);

    for (NxU32 start : {10u, 17u, 0xFFFFFFF0u})
        EXPECT_FALSE(field->replaceSamples(start, 0, 9, 13, 13 * 4, block.data())) << start;
    EXPECT_FALSE(field->replaceSamples(0, 0, 9, 13, 12 * 4, block.data())) << "a stride shorter than a row";
    EXPECT_EQ(3000, field->getHeight(12, 14));
    EXPECT_EQ(4u, m_Output.errors.size());
}

TEST_F(BulletHeightFieldTest, FieldsAreKeptWhileShapesUseThemAndBadDescriptionsAreRefused)
{
    const auto samples = Samples(5, 5, [](NxU32, NxU32) { return 0; });
    NxHeightField* field = m_SDK->createHeightField(Desc(5, 5, samples));
    ASSERT_NE(nullptr, field);
    NxActor* terrain = MakeField(*field, Vector3f(0, 0, 0));
    EXPECT_EQ(1u, field->getReferenceCount());
    m_SDK->releaseHeightField(*field);
    EXPECT_EQ(1u, m_SDK->getNbHeightFields());
    ASSERT_EQ(1u, m_Output.errors.size());
    m_Scene->releaseActor(*terrain);
    EXPECT_EQ(0u, field->getReferenceCount());
    m_SDK->releaseHeightField(*field);
    EXPECT_EQ(0u, m_SDK->getNbHeightFields());

    NxHeightFieldDesc oneRow = Desc(1, 5, samples);
    NxHeightFieldDesc noSamples = Desc(5, 5, samples);
    noSamples.samples = nullptr;
    NxHeightFieldDesc shortStride = Desc(5, 5, samples);
    shortStride.sampleStride = 2;
    for (const NxHeightFieldDesc* desc : {&oneRow, &noSamples, &shortStride})
        EXPECT_EQ(nullptr, m_SDK->createHeightField(*desc));
    NxHeightFieldShapeDesc noField;
    EXPECT_EQ(nullptr, MakeActor(noField, Vector3f(0, 0, 0), false, 0));
}
