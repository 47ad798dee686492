// Image filters and blits over the recording device: the filter order, the ping-pong of textures
// (none lost to the pool), the blit passes, the invalid pass, the flip rule and the once-only message
// without usable render textures.
#include "Tests/Runtime/Camera/Effects/EffectsTestSupport.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Shaders/Material.h"

#include <gtest/gtest.h>

#include <cstring>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
struct FilterCall
{
    int filter;
    Object* source;
    Object* destination;
};

std::vector<FilterCall>& FilterCalls()
{
    static std::vector<FilterCall> calls;
    return calls;
}

std::map<Object*, int>& FilterOrders()
{
    static std::map<Object*, int> orders;
    return orders;
}

// The filters of these tests are plain objects: their order comes from the table, and each run records
// which filter it was (the order value doubles as its name).
void RecordFilter(Object* object, Object* source, Object* destination)
{
    FilterCalls().push_back({FilterOrders()[object] * 100 + object->GetInstanceID() % 100, source, destination});
}
int OrderOf(Object* object) { return FilterOrders()[object]; }

class ImageFilterTest : public EffectsTest
{
protected:
    void SetUp() override
    {
        EffectsTest::SetUp();
        // Temporaries take the size of the camera being rendered.
        m_Manager->SetCurrentCamera(&MakeCamera("Eye", Vector3f::zero));
        FilterCalls().clear();
        FilterOrders().clear();
    }
    ImageFilter MakeFilter(int order)
    {
        Object& object = MakeObject<RenderTexture>();
        FilterOrders()[&object] = order;
        return ImageFilter{&object, &RecordFilter, &OrderOf};
    }
};

TEST_F(ImageFilterTest, FiltersRunInOrderAndEqualOrdersInTheOrderAdded)
{
    ImageFilters filters;
    const ImageFilter late = MakeFilter(5);
    const ImageFilter first = MakeFilter(1);
    const ImageFilter secondA = MakeFilter(3);
    const ImageFilter secondB = MakeFilter(3);
    filters.AddImageFilter(late);
    filters.AddImageFilter(secondA);
    filters.AddImageFilter(first);
    filters.AddImageFilter(secondB);
    ASSERT_EQ(4u, filters.GetFilters().size());
    EXPECT_EQ(first.object, filters.GetFilters()[0].object);
    EXPECT_EQ(secondA.object, filters.GetFilters()[1].object);
    EXPECT_EQ(secondB.object, filters.GetFilters()[2].object);
    EXPECT_EQ(late.object, filters.GetFilters()[3].object);

    filters.AddImageFilter(secondA);
    filters.RemoveImageFilter(secondA);
    EXPECT_EQ(3u, filters.GetFilters().size());
}

TEST_F(ImageFilterTest, OneFilterWritesStraightIntoTheTargetWithoutASpareTexture)
{
    ImageFilters filters;
    filters.AddImageFilter(MakeFilter(0));
    RenderTexture& target = MakeObject<RenderTexture>();
    filters.Prepare(false);
    RenderTexture* first = filters.GetFirstSource();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(1u, GetRenderBufferManager().GetTakenCount());
    filters.DoRender(&target, false);
    ASSERT_EQ(1u, FilterCalls().size());
    EXPECT_EQ(first, FilterCalls()[0].source);
    EXPECT_EQ(&target, FilterCalls()[0].destination);
    EXPECT_EQ(nullptr, filters.GetFirstSource());
    EXPECT_EQ(0u, GetRenderBufferManager().GetTakenCount());
}

TEST_F(ImageFilterTest, ThreeFiltersPingPongAndGiveEveryTemporaryBack)
{
    ImageFilters filters;
    for (int i = 0; i < 3; ++i)
        filters.AddImageFilter(MakeFilter(i));
    filters.Prepare(false);
    RenderTexture* first = filters.GetFirstSource();
    filters.DoRender(nullptr, false);
    ASSERT_EQ(3u, FilterCalls().size());
    EXPECT_EQ(first, FilterCalls()[0].source);
    EXPECT_EQ(FilterCalls()[0].destination, FilterCalls()[1].source);
    EXPECT_EQ(first, FilterCalls()[1].destination) << "the first source is reused as the second step's target";
    EXPECT_EQ(FilterCalls()[1].destination, FilterCalls()[2].source);
    EXPECT_EQ(nullptr, FilterCalls()[2].destination) << "the last filter writes the back buffer";
    EXPECT_EQ(0u, GetRenderBufferManager().GetTakenCount());
}

TEST_F(ImageFilterTest, TwoFiltersLoseNoTemporaryToThePool)
{
    ImageFilters filters;
    filters.AddImageFilter(MakeFilter(0));
    filters.AddImageFilter(MakeFilter(1));
    filters.Prepare(false);
    filters.DoRender(nullptr, false);
    EXPECT_EQ(2u, FilterCalls().size());
    EXPECT_EQ(0u, GetRenderBufferManager().GetTakenCount());
}

// What the wrecking filter of the next test destroys, and when (its order value; -1: never).
struct Wreck
{
    int order = -1;
    enum What
    {
        kSource,
        kDestination,
        kOwner,
    } what = kSource;
    Object* owner = nullptr;
    ImageFilters* list = nullptr; // goes with the owner, as a camera's filters go with the camera
};
Wreck gWreck;

void RecordAndWreck(Object* object, Object* source, Object* destination)
{
    RecordFilter(object, source, destination);
    if (FilterOrders()[object] != gWreck.order)
        return;
    Object* victim = gWreck.what == Wreck::kSource ? source : gWreck.what == Wreck::kDestination ? destination : gWreck.owner;
    DestroyObject(victim);
    if (gWreck.what == Wreck::kOwner)
        delete gWreck.list;
}

// A filter (a script) destroys a texture of the chain or the object that holds the list: the chain
// ends there, no later filter runs, every temporary the pool lent out comes back (or is forgotten
// when it was the one destroyed), the last image that stands is copied to the destination (the back
// buffer when the destination went), and only the owner's loss is answered false. The owner's loss
// frees the list inside the filter, so a touch of it afterwards is a read of freed memory.
TEST_F(ImageFilterTest, AFilterThatDestroysATextureOrTheOwnerEndsTheChainAndLosesNoTemporary)
{
    const struct
    {
        const char* name;
        int order;
        Wreck::What what;
        size_t filtersRun;
        bool ownerStands;
    } cases[] = {
        {"the first filter's source", 0, Wreck::kSource, 1, true},
        {"the first filter's target", 0, Wreck::kDestination, 1, true},
        {"the second filter's source", 1, Wreck::kSource, 2, true},
        {"the owner in the first filter", 0, Wreck::kOwner, 1, false},
        {"the owner in the last filter", 2, Wreck::kOwner, 3, false},
        {"the destination in the last filter", 2, Wreck::kDestination, 3, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FilterCalls().clear();
        Object& owner = MakeObject<RenderTexture>();
        RenderTexture& destination = MakeObject<RenderTexture>();
        const int ownerID = owner.GetInstanceID();
        const int destinationID = destination.GetInstanceID();
        auto filters = std::make_unique<ImageFilters>();
        for (int i = 0; i < 3; ++i)
        {
            ImageFilter filter = MakeFilter(i);
            filter.render = &RecordAndWreck;
            filters->AddImageFilter(filter);
        }
        filters->Prepare(false);
        ImageFilters* list = filters.get();
        gWreck = Wreck{c.order, c.what, &owner, list};
        if (c.what == Wreck::kOwner)
            filters.release(); // the wrecking filter frees it
        RenderTexture::SetActive(nullptr);
        const bool stands = list->DoRender(&destination, false, ownerID);
        gWreck = Wreck();
        EXPECT_EQ(c.filtersRun, FilterCalls().size());
        EXPECT_EQ(c.ownerStands, stands);
        EXPECT_EQ(c.ownerStands, Object::IDToPointer(ownerID) != nullptr);
        EXPECT_EQ(0u, GetRenderBufferManager().GetTakenCount());
        // A chain that ended early copies to the destination; one whose owner went draws nothing more,
        // and a destination that went leaves nothing active.
        if (c.ownerStands && c.filtersRun < 3)
            EXPECT_EQ(Object::IDToPointer(destinationID), RenderTexture::GetActive());
        else
            EXPECT_EQ(nullptr, RenderTexture::GetActive());
        filters.reset();
    }
}

TEST_F(ImageFilterTest, BlitDrawsEveryPassForMinusOneAndNothingForABadPass)
{
    Talmar::Material& material = MakeMaterial(TwoPassShaderText("Test/TwoPassBlit"));
    RenderTexture& source = MakeObject<RenderTexture>();
    source.SetWidth(64);
    source.SetHeight(32);
    m_Device->ClearCalls();
    const Matrix4x4f viewBefore = m_Device->GetViewMatrix();
    ImageFilters::Blit(&source, nullptr, &material, -1);
    EXPECT_EQ(2u, m_Device->GetImmediateDraws().size());

    m_Device->ClearCalls();
    ImageFilters::Blit(&source, nullptr, &material, 1);
    EXPECT_EQ(1u, m_Device->GetImmediateDraws().size());

    m_Device->ClearCalls();
    const std::vector<std::string> errors = CaptureErrors([&] { ImageFilters::Blit(&source, nullptr, &material, 2); });
    EXPECT_EQ(std::vector<std::string>{"Invalid pass number for Graphics.Blit"}, errors);
    EXPECT_TRUE(m_Device->GetImmediateDraws().empty());
    EXPECT_EQ(0, std::memcmp(viewBefore.GetPtr(), m_Device->GetViewMatrix().GetPtr(), 64)) << "the matrices come back after the blit";
}

TEST_F(ImageFilterTest, AFlippedSourceSwapsTheQuadsVCoordinatesAndTheTapOffsets)
{
    Talmar::Material& material = MakeMaterial(TwoPassShaderText("Test/OnePassBlit", 1));
    RenderTexture& source = MakeObject<RenderTexture>();
    source.SetWidth(64);
    source.SetHeight(32);
    struct Case
    {
        float texelY;
        float expectedV[4];
    };
    // Corners (0, 0), (0, 1), (1, 1), (1, 0).
    const Case cases[] = {{1.0F / 32, {0, 1, 1, 0}}, {-1.0F / 32, {1, 0, 0, 1}}};
    for (const Case& c : cases)
    {
        source.SetTexelSize(1.0F / 64, c.texelY);
        m_Device->ClearCalls();
        ImageFilters::Blit(&source, nullptr, &material, 0);
        ASSERT_EQ(1u, m_Device->GetImmediateDraws().size());
        const std::vector<ImmediateModeVertex>& quad = m_Device->GetImmediateDraws()[0].vertices;
        ASSERT_EQ(4u, quad.size());
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(c.expectedV[i], quad[i].texCoords[0].y) << "corner " << i << " texel " << c.texelY;

        const Vector2f taps[2] = {Vector2f(1, 2), Vector2f(-1, 3)};
        m_Device->ClearCalls();
        ImageFilters::BlitMultiTap(&source, nullptr, &material, taps, 2);
        ASSERT_EQ(1u, m_Device->GetImmediateDraws().size());
        const std::vector<ImmediateModeVertex>& tapped = m_Device->GetImmediateDraws()[0].vertices;
        const float sign = c.texelY < 0 ? -1.0F : 1.0F;
        EXPECT_FLOAT_EQ(c.expectedV[0] + sign * 2.0F / 32, tapped[0].texCoords[0].y);
        EXPECT_FLOAT_EQ(c.expectedV[0] + sign * 3.0F / 32, tapped[0].texCoords[1].y);
        EXPECT_FLOAT_EQ(0.0F - 1.0F / 64, tapped[0].texCoords[1].x);
    }
}

// Scripts blit from any texture: a plain one becomes the main texture, is never taken as flipped, and
// its own size gives the taps' texel steps.
TEST_F(ImageFilterTest, APlainTextureSourceIsTheMainTextureUprightWithItsOwnTexelSteps)
{
    Talmar::Material& material = MakeMaterial(TwoPassShaderText("Test/PlainSourceBlit", 1));
    Texture2D& source = MakeObject<Texture2D>();
    ASSERT_TRUE(source.InitTexture(32, 16, kTexFormatRGBA32));
    m_Device->ClearCalls();
    ImageFilters::Blit(&source, nullptr, &material, -1);
    EXPECT_EQ(&source, material.GetTexture(FastPropertyName("_MainTex")));
    ASSERT_EQ(1u, m_Device->GetImmediateDraws().size());
    EXPECT_FLOAT_EQ(0.0F, m_Device->GetImmediateDraws()[0].vertices[0].texCoords[0].y) << "upright";

    const Vector2f taps[1] = {Vector2f(2, 3)};
    m_Device->ClearCalls();
    ImageFilters::BlitMultiTap(&source, nullptr, &material, taps, 1);
    ASSERT_EQ(1u, m_Device->GetImmediateDraws().size());
    const ImmediateModeVertex& corner = m_Device->GetImmediateDraws()[0].vertices[0];
    EXPECT_FLOAT_EQ(2.0F / 32, corner.texCoords[0].x);
    EXPECT_FLOAT_EQ(3.0F / 16, corner.texCoords[0].y);
}

TEST_F(ImageFilterTest, WithoutUsableRenderTexturesTheMessageComesOnceAndTheCameraRendersDirectly)
{
    ImageFilters filters;
    filters.AddImageFilter(MakeFilter(0));
    GetGraphicsCaps().npot = 0;
    const std::vector<std::string> errors = CaptureErrors([&] {
        filters.Prepare(false);
        filters.Prepare(false);
    });
    // Each test runs in a program of its own: this is the run's first time.
    EXPECT_EQ(std::vector<std::string>{"can't use image filters (npot-RT are not supported or RT are disabled completely)"},
              errors);
    EXPECT_EQ(nullptr, filters.GetFirstSource());
    filters.DoRender(nullptr, false);
    EXPECT_TRUE(FilterCalls().empty());
}
} // namespace
