// The shared device rules, seen through the recording device: interned render states and the filter
// of the set calls (with InvalidateState forgetting the current objects), immediate mode and its
// flushes, texture IDs, clear rules, render targets and surfaces, combiners and programs.
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramGL.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/GfxDevice/recording/RecordingDynamicVBO.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

namespace
{
// A GPU program of a chosen kind.
class TestProgram : public GpuProgramGL
{
public:
    // The kind is set by hand in the constructor, so a test can make a GLSL program or an unknown
    // one without compiling anything.
    TestProgram(const std::string& text, int kind) : GpuProgramGL(text) { m_ProgramKind = kind; }
    // Nothing is bound here, which lets SetShaders make the program current without a GL context.
    void Apply() override {}
};

// The triangles of a strip in the order and winding it draws them, each vertex named by its x.
std::vector<std::tuple<int, int, int>> StripTriangles(const std::vector<int>& vertices)
{
    std::vector<std::tuple<int, int, int>> triangles;
    // Writing i + 2 < size instead of i < size - 2 matters because size() is unsigned: with fewer
    // than two vertices the subtraction would wrap round. N vertices give N - 2 triangles, and
    // fewer than three give none.
    for (size_t i = 0; i + 2 < vertices.size(); i++)
    {
        // Every second triangle of a strip has its first two vertices swapped to keep the winding.
        // Vertices 0, 1, 2, 3 give (0, 1, 2) and then (2, 1, 3).
        if (i % 2 == 0)
            triangles.emplace_back(vertices[i], vertices[i + 1], vertices[i + 2]);
        else
            triangles.emplace_back(vertices[i + 1], vertices[i], vertices[i + 2]);
    }
    return triangles;
}

// The tests put the vertex number into x. Small whole numbers are exact in a float, so the cast
// back to int loses nothing.
std::vector<int> VertexNames(const GfxRecordedImmediateDraw& draw)
{
    std::vector<int> names;
    for (const ImmediateModeVertex& v : draw.vertices)
        names.push_back(static_cast<int>(v.vertex.x));
    return names;
}
} // namespace

TEST(GfxDeviceStates, ByteIdenticalDescriptorsShareOneObjectAndAnyByteMakesAnother)
{
    GfxDeviceRecording device;
    BlendDescriptor blend;
    blend.srcBlend = kBlendSrcAlpha;
    blend.dstBlend = kBlendOneMinusSrcAlpha;
    BlendDescriptor same = blend;
    BlendDescriptor alphaToMask = blend;
    alphaToMask.alphaToMask = 1;
    DeviceBlendState* first = device.CreateBlendState(blend);
    EXPECT_EQ(device.CreateBlendState(same), first);
    EXPECT_NE(device.CreateBlendState(alphaToMask), first);
    // The state object keeps its own copy of the descriptor in sourceState. The comparisons below
    // depend on that as well, since they pass temporaries that are gone after the call.
    EXPECT_EQ(first->sourceState.dstBlend, kBlendOneMinusSrcAlpha);

    DepthDescriptor depth;
    DepthDescriptor noWrite;
    noWrite.depthWrite = 0;
    EXPECT_EQ(device.CreateDepthState(depth), device.CreateDepthState(DepthDescriptor()));
    EXPECT_NE(device.CreateDepthState(noWrite), device.CreateDepthState(depth));
    StencilDescriptor stencil;
    StencilDescriptor backFace = stencil;
    // One field of the back face is enough to need a separate stencil object, even though the
    // front-face fields are all equal.
    backFace.stencilPassOpBack = kStencilOpReplace;
    EXPECT_NE(device.CreateStencilState(backFace), device.CreateStencilState(stencil));
    RasterDescriptor raster;
    RasterDescriptor biased = raster;
    biased.slopeScaledDepthBias = 1.0F;
    EXPECT_EQ(device.CreateRasterState(raster), device.CreateRasterState(RasterDescriptor()));
    EXPECT_NE(device.CreateRasterState(biased), device.CreateRasterState(raster));

    const std::vector<std::string> calls = device.GetCallStrings();
    // The second request is recorded like the first and answers with the same number, so the log
    // shows requests, not new objects. Setting alphaToMask changes the last argument from 0 to 1
    // and gives number 2. The leading 5 and 10 are the values of the two blend factors chosen
    // above.
    EXPECT_EQ(calls[0], "CreateBlendState(5, 10, 1, 0, 15, 0, 0) -> blend#1");
    EXPECT_EQ(calls[1], "CreateBlendState(5, 10, 1, 0, 15, 0, 0) -> blend#1");
    EXPECT_EQ(calls[2], "CreateBlendState(5, 10, 1, 0, 15, 0, 1) -> blend#2");
}

TEST(GfxDeviceStates, SetCallsWithTheCurrentStateAreSkippedUntilInvalidateState)
{
    // The mend: InvalidateState forgets the current objects too, so that after GL was touched behind
    // the device's back every state reaches the device again (depth and raster included).
    GfxDeviceRecording device;
    const DeviceBlendState* blend = device.CreateBlendState(BlendDescriptor());
    const DeviceDepthState* depth = device.CreateDepthState(DepthDescriptor());
    const DeviceStencilState* stencil = device.CreateStencilState(StencilDescriptor());
    const DeviceRasterState* raster = device.CreateRasterState(RasterDescriptor());
    auto applyAll = [&] {
        device.SetBlendState(blend, 0.5F);
        device.SetDepthState(depth);
        device.SetStencilState(stencil, 3);
        device.SetRasterState(raster);
    };
    // The first round makes the four states current. Its records are dropped, so the comparison
    // below sees the repeated round alone.
    applyAll();
    device.ClearCalls();
    applyAll();
    // Three of the four calls are filtered. SetRasterState carries no mark because it passes
    // through even when the object is already current.
    EXPECT_EQ(device.GetCallStrings(), (std::vector<std::string>{
                                           "SetBlendState(blend#1, 0.5) [skipped]", "SetDepthState(depth#1) [skipped]",
                                           "SetStencilState(stencil#1, 3) [skipped]", "SetRasterState(raster#1)"}));
    // A different reference value is a change.
    device.SetBlendState(blend, 0.25F);
    device.SetStencilState(stencil, 4);
    // The last two records are the blend call and then the stencil call. Each had its object
    // unchanged, so the filter has to compare the reference value as well as the pointer.
    EXPECT_FALSE(device.GetCalls().end()[-2].skipped);
    EXPECT_FALSE(device.GetCalls().back().skipped);

    device.InvalidateState();
    EXPECT_EQ(device.GetCurrentDepthState(), nullptr);
    device.ClearCalls();
    applyAll();
    for (const GfxRecordedCall& call : device.GetCalls())
        EXPECT_FALSE(call.skipped) << call.ToString();
    // Setting the states again also restores the current pointers that invalidation had emptied,
    // so the getters can be trusted after one full round and not before.
    EXPECT_EQ(device.GetCurrentDepthState(), depth);
    EXPECT_EQ(device.GetCurrentRasterState(), raster);
}

TEST(GfxDeviceStates, ClearingColourForgetsTheBlendStateOnlyWhenTheMaskWasNotFull)
{
    GfxDeviceRecording device;
    BlendDescriptor rgbOnly;
    // The mask has one bit per channel and is 15 when full, as the default descriptor shows in the
    // first test. 14 leaves one channel out.
    rgbOnly.renderTargetWriteMask = 14;
    const DeviceBlendState* partial = device.CreateBlendState(rgbOnly);
    const DeviceBlendState* full = device.CreateBlendState(BlendDescriptor());
    const float color[4] = {0, 0, 0, 1};

    device.SetBlendState(partial, 0.0F);
    // A colour clear has to write all channels, so it replaces the partial mask. The device must
    // then forget the blend state: if the next SetBlendState were skipped as unchanged, later
    // draws would go on writing the masked channel.
    device.Clear(kGfxClearColor, color, 1.0F, 0);
    device.SetBlendState(partial, 0.0F);
    EXPECT_FALSE(device.GetCalls().back().skipped) << "the clear restored the full mask behind the state";

    device.SetBlendState(full, 0.0F);
    device.Clear(kGfxClearColor, color, 1.0F, 0);
    device.SetBlendState(full, 0.0F);
    EXPECT_TRUE(device.GetCalls().back().skipped) << "the mask was full already";

    const DeviceDepthState* depth = device.CreateDepthState(DepthDescriptor());
    device.SetDepthState(depth);
    device.Clear(kGfxClearDepth, color, 1.0F, 0);
    // The default depth state already writes depth, yet it is forgotten too. Unlike the blend
    // case, a depth clear drops the current depth state without looking at what it held.
    device.SetDepthState(depth);
    EXPECT_FALSE(device.GetCalls().back().skipped) << "clearing depth turned depth writes on";
}

TEST(GfxDeviceStates, ColourIsNotClearedIntoADepthFormatSurface)
{
    GfxDeviceRecording device;
    int bytes = 0;
    RenderSurface* depthColor =
        device.CreateRenderColorSurface(device.CreateTextureID(), 16, 16, kRTFormatDepth, true, false, false, bytes);
    ASSERT_NE(depthColor, nullptr);
    EXPECT_TRUE(device.SetRenderTarget(depthColor, nullptr, -1));
    const float color[4] = {1, 1, 1, 1};
    // All three clear bits make 7. With a depth-format colour surface bound, the colour bit of
    // value 1 is taken away and 6 remains.
    device.Clear(kGfxClearAll, color, 1.0F, 0);
    EXPECT_EQ(device.GetCalls().back().result, "6") << "depth and stencil only";
    // Null surfaces select the back buffer, where the same request keeps its colour bit.
    device.SetRenderTarget(nullptr, nullptr, -1);
    device.Clear(kGfxClearAll, color, 1.0F, 0);
    EXPECT_EQ(device.GetCalls().back().result, "7");
}

TEST(GfxDeviceImmediate, ColorIsClampedAndTruncatedToBytes)
{
    GfxDeviceRecording device;
    device.ImmediateColor(1.5F, -0.2F, 0.5F, 1.0F);
    const ColorRGBA32 c = device.GetCurrentImmediateVertex().color;
    // 1.5 is cut to 1 and gives 255, and -0.2 is cut to 0. 0.5 * 255 is 127.5 and ends as 127
    // because the fraction is dropped, not rounded. In the same way 0.25 gives 63 below.
    EXPECT_EQ(c, ColorRGBA32(255, 0, 127, 255));
    device.SetColor(ColorRGBAf(0.0F, 1.0F, 0.25F, 0.0F));
    EXPECT_EQ(device.GetCurrentImmediateVertex().color, ColorRGBA32(0, 255, 63, 0)) << "SetColor feeds immediate mode";
}

TEST(GfxDeviceImmediate, InEveryModeThe253rdVertexFirstDrawsThe252Buffered)
{
    // 252 divides by 3, 4 and 2, so a full buffer ends on a whole triangle, quad or line. That is
    // why these modes can go on with an empty buffer without cutting a primitive in two.
    for (int mode : {kPrimitiveTriangles, kPrimitiveTriangleStrip, kPrimitiveQuads, kPrimitiveLines})
    {
        GfxDeviceRecording device;
        device.ImmediateBegin(mode);
        for (int i = 0; i < 252; i++)
            device.ImmediateVertex(static_cast<float>(i), 0, 0);
        EXPECT_TRUE(device.GetImmediateDraws().empty()) << mode;
        device.ClearCalls();
        device.ImmediateVertex(252, 0, 0);
        const std::vector<std::string> calls = device.GetCallStrings();
        // The vertex call is recorded first and the flush it causes follows. The flush ends the
        // batch, prepares the draw and begins again in the same mode, so the caller needs no Begin
        // of its own.
        ASSERT_EQ(calls.size(), 4u) << mode;
        EXPECT_EQ(calls[0], "ImmediateVertex(252, 0, 0)");
        EXPECT_EQ(calls[1], "ImmediateEnd(" + std::to_string(mode) + ", 252)");
        EXPECT_EQ(calls[2], "BeforeDrawCall(true)");
        EXPECT_EQ(calls[3], "ImmediateBegin(" + std::to_string(mode) + ")");
        ASSERT_EQ(device.GetImmediateDraws().size(), 1u);
        EXPECT_EQ(device.GetImmediateDraws()[0].vertices.size(), 252u);
        EXPECT_EQ(device.GetImmediatePrimitive(), mode);
        // A strip goes on from its last two vertices; the other modes start afresh.
        EXPECT_EQ(device.GetImmediateVertexCount(), mode == kPrimitiveTriangleStrip ? 3 : 1) << mode;
    }
}

TEST(GfxDeviceImmediate, TrianglesFlushOnlyAtAMultipleOfThree)
{
    GfxDeviceRecording device;
    device.ImmediateBegin(kPrimitiveTriangles);
    // The 253rd vertex flushes 252 and is itself the first of the next batch. Another 251 fill the
    // buffer to 252 again, still without a draw, and the 505th vertex below causes the second
    // flush.
    for (int i = 0; i < 253 + 251; i++)
        device.ImmediateVertex(0, 0, 0);
    // 252 drawn, then 252 more buffered: the next flush waits for the 253rd of those.
    EXPECT_EQ(device.GetImmediateDraws().size(), 1u);
    device.ImmediateVertex(0, 0, 0);
    EXPECT_EQ(device.GetImmediateDraws().size(), 2u);
}

TEST(GfxDeviceImmediate, AStripLongerThanOneBatchLosesNoTriangleAndKeepsItsWinding)
{
    // The mend: the next batch starts with the last two vertices of the one before.
    GfxDeviceRecording device;
    std::vector<int> names;
    device.ImmediateBegin(kPrimitiveTriangleStrip);
    for (int i = 0; i < 300; i++)
    {
        device.ImmediateVertex(static_cast<float>(i), 0, 0);
        names.push_back(i);
    }
    device.ImmediateEnd();
    // The first batch holds vertices 0 to 251 and gives 250 triangles. The second starts again at
    // 250 and runs to 299, so 50 vertices give 48. The sum of 298 is what one unbroken strip of
    // 300 has.
    EXPECT_EQ(device.GetFrameStats().triangles, 298);
    EXPECT_EQ(device.GetFrameStats().drawCalls, 2);
    std::vector<std::tuple<int, int, int>> drawn;
    for (const GfxRecordedImmediateDraw& draw : device.GetImmediateDraws())
    {
        const std::vector<std::tuple<int, int, int>> triangles = StripTriangles(VertexNames(draw));
        drawn.insert(drawn.end(), triangles.begin(), triangles.end());
    }
    // The winding survives because the second batch starts at vertex 250, an even position, so its
    // first triangle is unswapped just as in the whole strip. A batch with an odd number of
    // vertices would turn every later triangle round.
    EXPECT_EQ(drawn, StripTriangles(names));
}

TEST(GfxDeviceImmediate, EndCountsEachModesTrianglesAndAnEmptyBufferRecordsNothing)
{
    struct Case
    {
        int mode;
        int vertices;
        int triangles;
    };
    // Lists count vertices / 3, strips vertices - 2, quads two triangles for each four vertices,
    // so 8 give 4. Lines are entered under triangles as well, one for each pair, so 6 give 3.
    const Case cases[] = {{kPrimitiveTriangles, 9, 3}, {kPrimitiveTriangleStrip, 5, 3}, {kPrimitiveQuads, 8, 4},
                          {kPrimitiveLines, 6, 3}};
    for (const Case& c : cases)
    {
        GfxDeviceRecording device;
        device.ImmediateBegin(c.mode);
        for (int i = 0; i < c.vertices; i++)
            device.ImmediateVertex(0, 0, 0);
        device.ImmediateEnd();
        EXPECT_EQ(device.GetFrameStats().triangles, c.triangles) << c.mode;
        EXPECT_EQ(device.GetFrameStats().vertices, c.vertices) << c.mode;
        EXPECT_EQ(device.GetFrameStats().primitives, 0) << "immediate draws count no primitives";
        // End empties the buffer, so the next Begin does not inherit vertices.
        EXPECT_EQ(device.GetImmediateVertexCount(), 0);
    }
    GfxDeviceRecording device;
    device.ImmediateBegin(kPrimitiveQuads);
    // The Begin record is removed here, so an empty call list below means that End itself left no
    // trace: no record, no BeforeDrawCall and no draw.
    device.ClearCalls();
    device.ImmediateEnd();
    EXPECT_TRUE(device.GetCalls().empty());
    EXPECT_EQ(device.GetFrameStats().drawCalls, 0);
}

TEST(GfxDeviceImmediate, TexCoordUnitsAboveSevenAreRefused)
{
    LogCapture log;
    GfxDeviceRecording device;
    device.ImmediateTexCoordAll(0.5F, 0.25F);
    device.ImmediateTexCoord(7, 1.0F, 2.0F);
    // Unit 7 is the last of the eight. The call for unit 8 leaves one message and does not touch
    // the coordinates set just before, which are checked after it.
    device.ImmediateTexCoord(8, 3.0F, 4.0F);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Invalid unit for texcoord"});
    EXPECT_EQ(device.GetCurrentImmediateVertex().texCoords[7].x, 1.0F);
    EXPECT_EQ(device.GetCurrentImmediateVertex().texCoords[0].y, 0.25F);
}

TEST(GfxDeviceImmediate, QuadIndicesAreBuiltOnce)
{
    GfxDeviceRecording device;
    const uint16_t* q = device.GetImmediateQuadIndices();
    // Each quad takes its four vertices as (1, 2, 0) and (2, 3, 0), and the next quad adds 4 to
    // every index. Both triangles end on the quad's first vertex.
    EXPECT_EQ(std::vector<uint16_t>(q, q + 12), (std::vector<uint16_t>{1, 2, 0, 2, 3, 0, 5, 6, 4, 6, 7, 4}));
    // The sixth index of quad 255 is its first vertex, 255 * 4 + 0 = 1020. The list therefore
    // reaches at least 256 quads.
    EXPECT_EQ(q[255 * 6 + 5], 1020);
}

TEST(GfxDeviceTextures, TheFirstTextureIDIsOneAndIDsTakenFromManyThreadsNeverRepeat)
{
    GfxDeviceRecording device;
    // Numbering starts at 1 because 0 means that no texture is bound, as GetBoundTexture reports
    // after a deletion.
    EXPECT_EQ(device.CreateTextureID(), 1);
    EXPECT_EQ(device.CreateTextureID(), 2);
    const int kThreads = 8;
    const int kEach = 2000;
    std::vector<std::vector<TextureID>> taken(kThreads);
    std::vector<std::thread> threads;
    // Each thread writes to its own inner vector, and the outer one has its full size before the
    // first thread starts, so CreateTextureID is the single shared call. t is captured by value
    // because the loop goes on changing it while the threads run.
    for (int t = 0; t < kThreads; t++)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; i++)
                taken[t].push_back(device.CreateTextureID());
        });
    // All threads have to be joined before their vectors are read.
    for (std::thread& thread : threads)
        thread.join();
    std::set<TextureID> all;
    for (const std::vector<TextureID>& ids : taken)
        all.insert(ids.begin(), ids.end());
    // The set drops duplicates, so 16000 entries mean that no ID came twice. With 3 as the
    // smallest and 16002 as the largest there is also no gap.
    EXPECT_EQ(all.size(), static_cast<size_t>(kThreads * kEach));
    EXPECT_EQ(*all.begin(), 3);
    EXPECT_EQ(*all.rbegin(), 2 + kThreads * kEach);
}

TEST(GfxDeviceTextures, BindsAreCountedAndSkippedPerUnitAndDeletedTexturesAreForgotten)
{
    GfxDeviceRecording device;
    device.SetTexture(0, 5, kTexDim2D);
    device.SetTexture(0, 5, kTexDim2D);
    device.SetTexture(1, 5, kTexDim2D);
    // The repeated bind on unit 0 is skipped, but the same texture on unit 1 is a real bind, since
    // the current texture is kept for each unit. This gives 2 binds and 1 skipped.
    EXPECT_EQ(device.GetFrameStats().changes.counters[kStatTextureBinds], 2);
    EXPECT_EQ(device.GetFrameStats().skipped.counters[kStatTextureBinds], 1);
    EXPECT_TRUE(device.GetCallsNamed("SetTexture")[1].skipped);
    // Deleting a texture clears it from the units that held it. Without this the bind of the same
    // ID below would be taken as unchanged and skipped.
    device.DeleteTexture(5);
    EXPECT_EQ(device.GetBoundTexture(0), 0);
    device.SetTexture(0, 5, kTexDim2D);
    EXPECT_FALSE(device.GetCalls().back().skipped);

    TextureSamplingParams sampling;
    sampling.anisoLevel = 4;
    // Setting parameters has a side effect: the texture replaces whatever unit 0 held. A caller
    // that still needs the former texture there has to set it again.
    device.SetTextureParams(9, kTexDim2D, kTexFilterTrilinear, sampling);
    EXPECT_EQ(device.GetCallsNamed("SetTextureParams")[0].args, "9, 2, 2, 0, 4, false");
    EXPECT_EQ(device.GetBoundTexture(0), 9) << "the texture is bound to unit 0 first";

    // Texture 9 has been bound and given parameters, yet the ID is not valid. It becomes so with
    // the first upload and stops being so when the texture is deleted.
    EXPECT_FALSE(device.IsTextureIDValid(9));
    device.UploadTexture2D(9, kTexDim2D, nullptr, 4, 4, kTexFormatRGBA32, 1, 0, 0, 0);
    EXPECT_TRUE(device.IsTextureIDValid(9));
    device.DeleteTexture(9);
    EXPECT_FALSE(device.IsTextureIDValid(9));
}

TEST(GfxDeviceTextures, UnsupportedUploadsAreReported)
{
    LogCapture log;
    GfxDeviceRecording es1(kGfxRendererOpenGLES);
    es1.UploadTextureCube(1, nullptr, 0, 4, kTexFormatRGBA32, 1);
    es1.UploadTexture3D(1, nullptr, 4, 4, 4, kTexFormatRGBA32, 1, 0);
    // The log covers both devices. Exactly two messages, both from the first device, also show
    // that the default device takes the cube upload without complaint.
    GfxDeviceRecording es2;
    es2.UploadTextureCube(1, nullptr, 0, 4, kTexFormatRGBA32, 1);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Cube textures are not supported by OpenGLES!",
                                                        "3D textures are not supported by OpenGLES!"}));
}

TEST(GfxDeviceTexGen, UnitsThatGenerateCoordinatesAskForPositionsOrNormals)
{
    struct Case
    {
        int renderer;
        int texGen;
        bool position;
        bool normal;
    };
    // Object and eye-linear generation work from positions, sphere map and the cube modes from
    // normals. The fixed-function renderer asks for nothing in a cube mode, since it does not
    // generate those coordinates.
    const Case cases[] = {
        {kGfxRendererOpenGLES20, kTexGenNone, false, false},      {kGfxRendererOpenGLES20, kTexGenSphereMap, false, true},
        {kGfxRendererOpenGLES20, kTexGenObject, true, false},     {kGfxRendererOpenGLES20, kTexGenEyeLinear, true, false},
        {kGfxRendererOpenGLES20, kTexGenCubeReflect, false, true}, {kGfxRendererOpenGLES, kTexGenCubeNormal, false, false},
        {kGfxRendererOpenGLES, kTexGenSphereMap, false, true},
    };
    for (const Case& c : cases)
    {
        GfxDeviceRecording device(c.renderer);
        // The mode is set while the unit has no texture, and it is kept: binding a texture later
        // is enough to make the unit ask for its input. Unit 1 is used so that the device-wide
        // queries have to look beyond unit 0.
        device.SetTextureTransform(1, kTexDim2D, c.texGen, true, Matrix4x4f::identity);
        EXPECT_FALSE(device.IsNormalRequiredForTexGen()) << "a unit without a texture generates nothing";
        device.SetTexture(1, 3, kTexDim2D);
        EXPECT_EQ(device.IsPositionRequiredForTexGenUnit(1), c.position) << c.texGen;
        EXPECT_EQ(device.IsNormalRequiredForTexGenUnit(1), c.normal) << c.texGen;
        EXPECT_EQ(device.IsPositionRequiredForTexGen(), c.position) << c.texGen;
        EXPECT_EQ(device.IsNormalRequiredForTexGen(), c.normal) << c.texGen;
    }
}

TEST(GfxDeviceTargets, SurfacesCountTheirMemoryAndAnActiveOneIsLeftForTheBackBuffer)
{
    LogCapture log;
    GfxDeviceRecording device;
    int colorBytes = 0, depthBytes = 0;
    RenderSurface* color = device.CreateRenderColorSurface(7, 32, 16, kRTFormatARGB32, true, false, false, colorBytes);
    RenderSurface* depth = device.CreateRenderDepthSurface(0, 32, 16, kDepthFormat16, true, false, depthBytes);
    // 32 * 16 pixels at 4 bytes make 2048 for the colour surface, and at 2 bytes 1024 for the
    // depth surface. The frame statistics hold the sum, 3072.
    EXPECT_EQ(colorBytes, 32 * 16 * 4);
    EXPECT_EQ(depthBytes, 32 * 16 * 2);
    EXPECT_EQ(device.GetFrameStats().renderTextureBytes, colorBytes + depthBytes);

    EXPECT_TRUE(device.SetRenderTarget(color, depth, -1));
    // The return value tells whether the target changed, so the same pair a second time gives
    // false.
    EXPECT_FALSE(device.SetRenderTarget(color, depth, -1));
    EXPECT_EQ(device.GetActiveRenderColorSurface(), color);

    device.ClearCalls();
    RenderSurface* none = nullptr;
    device.DestroyRenderSurface(none, 0);
    EXPECT_EQ(device.CountCalls("InvalidateState"), 0u) << "a null surface changes nothing";

    // The call takes the pointer by reference and sets it to null. As the surface is active, the
    // device first goes back to the back buffer, which releases the depth surface as a target too,
    // and then invalidates its state once.
    device.DestroyRenderSurface(color, colorBytes);
    EXPECT_EQ(color, nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{
                                  "RenderTexture warning: Destroying active render texture. Switching to main context."});
    EXPECT_EQ(device.GetActiveRenderColorSurface(), nullptr);
    EXPECT_EQ(device.GetActiveRenderDepthSurface(), nullptr);
    EXPECT_EQ(device.CountCalls("InvalidateState"), 1u);
    EXPECT_EQ(device.GetFrameStats().renderTextureBytes, depthBytes);
    // The caller hands back the size it got at creation, and the total is lowered by that figure.
    // Any other number would leave the statistics off for good.
    device.DestroyRenderSurface(depth, depthBytes);
    EXPECT_EQ(device.GetFrameStats().renderTextureBytes, 0);
}

TEST(GfxDeviceTargets, RenderTargetSizesUpToTheCapsMaximumAreSupported)
{
    GfxDeviceRecording device;
    const int limit = GetGraphicsCaps().maxRenderTextureSize;
    EXPECT_TRUE(device.IsRenderTargetSizeSupported(limit, limit, kRTFormatARGB32, kDepthFormat24));
    // Width and height are checked separately, so one step over the limit in either of them is
    // enough for a refusal.
    EXPECT_FALSE(device.IsRenderTargetSizeSupported(limit + 1, limit, kRTFormatARGB32, kDepthFormat24));
    EXPECT_FALSE(device.IsRenderTargetSizeSupported(limit, limit + 1, kRTFormatDepth, kDepthFormatNone));
    // Zero or negative bits mean no depth buffer, and small counts are raised to the 16-bit
    // format. The values between 16 and 24 are not covered here.
    for (int bits : {-8, 0})
        EXPECT_EQ(DepthBitsToFormat(bits), kDepthFormatNone);
    for (int bits : {1, 16})
        EXPECT_EQ(DepthBitsToFormat(bits), kDepthFormat16);
    EXPECT_EQ(DepthBitsToFormat(24), kDepthFormat24);
}

TEST(GfxDeviceCombiners, StagesAreRefusedWhenTheyWouldUseTheLastVertexAttributes)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    // The limit lives in the global capabilities, so it is saved here and written back at the end
    // for the tests that run later in the same process.
    const int attributes = caps.gles20.maxAttributes;
    caps.gles20.maxAttributes = 8;
    GfxDeviceRecording device;
    // A stage count is accepted while count + 3 stays below the number of attributes: 4 + 3 = 7
    // passes with a limit of 8.
    TextureCombiners* four = device.CreateTextureCombiners(4, nullptr, nullptr);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->count, 4);
    EXPECT_EQ(device.CreateTextureCombiners(5, nullptr, nullptr), nullptr) << "5 + 3 reaches 8";
    device.SetTextureCombiners(four, nullptr);
    // Deleting sets the caller's pointer to null, as destroying a surface does.
    device.DeleteTextureCombiners(four);
    EXPECT_EQ(four, nullptr);
    // The refused request is recorded as well, with null as its result, and uses up no combiner
    // number.
    EXPECT_EQ(device.GetCallStrings(),
              (std::vector<std::string>{"CreateTextureCombiners(4) -> combiners#1", "CreateTextureCombiners(5) -> null",
                                        "SetTextureCombiners(combiners#1)", "DeleteTextureCombiners(combiners#1)"}));
    caps.gles20.maxAttributes = attributes;
}

TEST(GfxDevicePrograms, OnlyGLSLProgramsBindAndTheFixedFunctionDeviceRefusesAll)
{
    LogCapture log;
    // The programs are declared before the devices and so outlive them. The devices hold plain
    // pointers to them.
    TestProgram glsl("void main() {}", kGpuProgramGLSL);
    TestProgram other("other", kGpuProgramUnknown);
    GfxDeviceRecording es2;
    es2.SetShaders(&other, nullptr, nullptr);
    EXPECT_FALSE(es2.IsShaderActive());
    // The kind of the first program decides. An unknown kind beside it does not stop the bind, and
    // the first one becomes the current program.
    es2.SetShaders(&glsl, &other, nullptr);
    EXPECT_TRUE(es2.IsShaderActive());
    EXPECT_EQ(es2.GetCurrentProgram(), &glsl);
    // The device is told while the program still exists, because it would otherwise keep a pointer
    // to a deleted object and apply it at a later draw.
    es2.GpuProgramDeleted(&glsl);
    EXPECT_FALSE(es2.IsShaderActive()) << "a deleted program is not applied again";

    GfxDeviceRecording es1(kGfxRendererOpenGLES);
    es1.SetShaders(nullptr, nullptr, nullptr);
    // An empty log at this point covers the calls before it too: the default device turned the
    // unknown program down without a message, unlike the fixed-function one below.
    EXPECT_TRUE(log.Messages().empty());
    es1.SetShaders(&glsl, nullptr, nullptr);
    EXPECT_FALSE(es1.IsShaderActive());
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Shaders are not supported by OpenGLES!"});
}

TEST(GfxDeviceMatrices, ViewResetsTheWorldAndModelViewIsViewTimesWorld)
{
    GfxDeviceRecording device;
    Matrix4x4f world, view;
    world.SetTranslate(1, 2, 3);
    view.SetScale(2, 2, 2);
    device.SetWorldMatrix(world);
    device.SetViewMatrix(view);
    EXPECT_TRUE(device.GetWorldMatrix().IsIdentity());
    // The world has to be set again because SetViewMatrix has just reset it. Without this line the
    // model-view matrix would be the view alone.
    device.SetWorldMatrix(world);
    Matrix4x4f modelView;
    device.GetModelViewMatrix(modelView);
    // The view scales the world's translation, so (1, 2, 3) becomes (2, 4, 6). In the opposite
    // order the translation would stay as it was.
    EXPECT_EQ(modelView.GetPosition(), Vector3f(2, 4, 6));
    Matrix4x4f projection;
    projection.SetPerspective(60, 1.5F, 0.3F, 100);
    device.SetProjectionMatrix(projection);
    // The bytes are compared and not the rounded values: this device passes the projection on
    // without any arithmetic.
    EXPECT_EQ(std::memcmp(&device.GetDeviceProjectionMatrix(), &projection, sizeof(projection)), 0);
}

TEST(GfxDeviceProjection, OpenGLStyleProjectionIsLeftAloneOtherwiseDepthIsHalvedAndYMayFlip)
{
    Matrix4x4f projection;
    projection.SetPerspective(60, 1.5F, 0.3F, 100);
    GfxDeviceRecording device;
    // The flip is asked for here and has no effect, because an OpenGL-style projection is returned
    // before any adjustment.
    const Matrix4x4f same = AdjustProjectionForDevice(projection, device.openGLStyleProjection, true);
    EXPECT_EQ(std::memcmp(&same, &projection, sizeof(projection)), 0);
    const Matrix4x4f adjusted = AdjustProjectionForDevice(projection, false, true);
    for (int column = 0; column < 4; column++)
    {
        EXPECT_FLOAT_EQ(adjusted.Get(1, column), -projection.Get(1, column));
        // Row 2 gives clip z and row 3 gives w, so the new depth is 0.5 * z + 0.5 * w. A point at
        // z = -w lands on 0 and one at z = w stays at w, which turns the range -w..w into 0..w.
        EXPECT_FLOAT_EQ(adjusted.Get(2, column), 0.5F * projection.Get(2, column) + 0.5F * projection.Get(3, column));
        EXPECT_FLOAT_EQ(adjusted.Get(0, column), projection.Get(0, column));
    }
    EXPECT_FLOAT_EQ(AdjustProjectionForDevice(projection, false, false).Get(1, 1), projection.Get(1, 1));
}

TEST(GfxDeviceValues, TheBuiltinValueStoreStartsZeroWithTheLightPositionsOnX)
{
    GfxDeviceRecording device;
    const BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    for (int i = 0; i < kShaderVecCount; i++)
    {
        // Each of the four light positions starts as (1, 0, 0, 0) and all other vectors as zero.
        // Matrices start as zero too, not as identity, so one that is never set collapses whatever
        // it transforms.
        const float x = i >= kShaderVecLightPosition0 && i < kShaderVecLightPosition0 + 4 ? 1.0F : 0.0F;
        EXPECT_EQ(values.GetVectorParam(i), Vector4f(x, 0, 0, 0)) << i;
    }
    for (int i = 0; i < kShaderMatCount; i++)
        for (int e = 0; e < 16; e++)
            EXPECT_EQ(values.GetMatrixParam(i)[e], 0.0F);
    // -1 is the GL location for a uniform that does not exist, and GL ignores uploads to it. An
    // unset binding therefore does no harm.
    for (const GLStateMatrixBinding& binding : device.GetDefaultGLStateMatrixBindings())
        EXPECT_EQ(binding.location, -1);
}

TEST(GfxDeviceStats, DrawsAddTheirFiguresAndResetKeepsTheScreen)
{
    GfxDeviceStats stats;
    // The second bracket is multiplied by the sample count and the first 4 is not. One sample
    // gives 4096 * 12 = 49152 bytes and four give 4096 * 36 = 147456.
    EXPECT_EQ(stats.GetScreenBytes(), 64 * 64 * (4 + 1 * (4 + 4)));
    stats.screenAntiAliasing = 4;
    EXPECT_EQ(stats.GetScreenBytes(), 64 * 64 * (4 + 4 * (4 + 4)));
    stats.AddDrawCall(10, 30, 100, 30, false);
    stats.AddDrawCall(10, 12, 50, 12, true);
    // The short form leaves out the index count, so its primitives are taken from the triangle
    // figure, 7. The calls before it give 30 / 3 = 10 for the list and 12 - 2 = 10 for the strip.
    stats.AddDrawCall(7, 9, 0);
    EXPECT_EQ(stats.drawCalls, 3);
    EXPECT_EQ(stats.triangles, 27);
    EXPECT_EQ(stats.vertices, 51);
    EXPECT_EQ(stats.primitives, 10 + 10 + 7) << "a list by thirds, a strip by two less, else the triangles";
    EXPECT_EQ(stats.drawTicks, 150);
    stats.changes.counters[kStatTextureBinds] = 9;
    stats.renderTextureBytes = 100;
    stats.StartFrameTimer();
    stats.StopFrameTimer();
    EXPECT_FALSE(stats.frameTimerRunning);
    // Two clock readings in quick succession may be equal, so zero has to be accepted.
    EXPECT_GE(stats.frameTimerSeconds, 0.0F);
    stats.ResetFrame();
    EXPECT_EQ(stats.drawCalls, 0);
    EXPECT_EQ(stats.changes.counters[kStatTextureBinds], 0);
    // Render textures live longer than a frame, so their total must survive the reset. Clearing it
    // would send the figure below zero when the surfaces are destroyed.
    EXPECT_EQ(stats.renderTextureBytes, 100);
}

TEST(GfxDeviceBuffers, InterleavingPacksThePresentChannelsInChannelOrder)
{
    struct Case
    {
        uint32_t channels;
        int stride;
        std::vector<int> offsets; // of the present channels, in channel order
    };
    // The rows fix the size of each channel: 12 bytes for bits 1 and 2, 4 for bit 4, 8 for bit 8
    // and 16 for bit 32. Adding bit 4 in the second row moves the channel of bit 8 from 24 to 28.
    const Case cases[] = {
        {1u | 2u | 8u, 32, {0, 12, 24}},
        {1u | 2u | 4u | 8u, 36, {0, 12, 24, 28}},
        {1u | 32u, 28, {0, 12}},
    };
    for (const Case& c : cases)
    {
        // All channels read from the same bytes, so the buffer needs room for three vertices of
        // the widest channel, which is 16 bytes.
        std::vector<uint8_t> source(16 * 3, 0x11);
        MeshBufferData data;
        data.vertexCount = 3;
        for (int channel = 0; channel < kShaderChannelCount; channel++)
            if (c.channels & (1u << channel))
                data.channelData[channel] = source.data();
        std::vector<uint8_t> out(static_cast<size_t>(GetVertexDataSize(data)));
        // Besides returning the stride, the call redirects the channel pointers in data into the
        // output buffer. The offsets below are taken from those new pointers.
        EXPECT_EQ(CopyVertexChannelsInterleaved(data, out.data()), c.stride);
        EXPECT_EQ(GetVertexStrideForChannels(c.channels), c.stride);
        std::vector<int> offsets;
        for (void* channel : data.channelData)
            if (channel)
                offsets.push_back(static_cast<int>(static_cast<uint8_t*>(channel) - out.data()));
        EXPECT_EQ(offsets, c.offsets) << c.channels;
    }
}

TEST(GfxDeviceBuffers, DynamicChunksDrawWhatWasCommittedAndQuadChunksStayWithinTheQuadIndices)
{
    GfxDeviceRecording device;
    DynamicVBO* dynamic = device.GetDynamicVBO();
    ASSERT_EQ(device.GetDynamicVBO(), dynamic) << "one per device";
    const ShaderChannelBinding channels;
    void* vertices = nullptr;
    void* indices = nullptr;

    // An indexed list without indices draws nothing; a strip needs none.
    ASSERT_TRUE(dynamic->AcquireChunk(1u, 3, 3, kDynamicVBOTriangles, &vertices, &indices));
    EXPECT_NE(indices, nullptr);
    dynamic->CommitChunk(3, 0);
    // Three vertices but no indices were committed for an indexed list. The draw is still
    // recorded, marked as skipped, and the statistics stay untouched.
    dynamic->DrawChunk(channels, 1);
    EXPECT_TRUE(device.GetCalls().back().skipped);
    EXPECT_EQ(device.GetFrameStats().drawCalls, 0);
    ASSERT_TRUE(dynamic->AcquireChunk(1u, 3, 0, kDynamicVBOTriangleStrip, &vertices, &indices));
    // Three vertices with a position of 12 bytes each make 36. The strip is committed without
    // index data and is drawn all the same.
    std::memset(vertices, 0, 36);
    dynamic->CommitChunk(3, 0);
    dynamic->DrawChunk(channels, 1);
    EXPECT_EQ(device.GetFrameStats().drawCalls, 1);

    // A quad chunk of 8 vertices draws 12 indices.
    ASSERT_TRUE(dynamic->AcquireChunk(1u | 4u, 8, 0, kDynamicVBOQuads, &vertices, &indices));
    // A 12-byte position plus the 4-byte channel of bit 4 make 16.
    EXPECT_EQ(dynamic->GetChunkStride(), 16u);
    dynamic->CommitChunk(8, 0);
    dynamic->DrawChunk(channels, 4);
    // Eight vertices are two quads of six indices each, and 12 / 3 = 4 triangles. The 1 in front
    // comes from the strip drawn before.
    EXPECT_EQ(device.GetFrameStats().primitives, 1 + 4) << "12 indices make 4 triangles";
    auto* recording = static_cast<RecordingDynamicVBO*>(dynamic);
    EXPECT_EQ(recording->GetLastDrawnChunk().vertices.size(), 8u * 16);

    // The mend: more quads than the quad index list covers are refused.
    EXPECT_TRUE(dynamic->AcquireChunk(1u, kDynamicVBOMaxQuadVertices, 0, kDynamicVBOQuads, &vertices, &indices));
    // The largest allowed chunk is closed with nothing in it, so that it is not still open when
    // the next one is requested.
    dynamic->CommitChunk(0, 0);
    EXPECT_FALSE(
        dynamic->AcquireChunk(1u, kDynamicVBOMaxQuadVertices + 4, 0, kDynamicVBOQuads, &vertices, &indices));
}

TEST(GfxDeviceBuffers, StaticBuffersRecordUploadsAndDrawsAndCountThem)
{
    GfxDeviceRecording device;
    VBO* vbo = device.CreateVBO();
    EXPECT_TRUE(vbo->NeedsReupload());
    std::vector<Vector3f> positions(4);
    std::vector<uint16_t> indices = {0, 1, 2, 2, 1, 3};
    MeshBufferData data;
    // The descriptor merely points at the two vectors, so both have to stay alive and unchanged
    // until the uploads are done.
    data.channelData[kShaderChannelVertex] = positions.data();
    data.vertexCount = 4;
    data.indices = indices.data();
    data.indexCount = 6;
    vbo->UploadVertices(data);
    vbo->UploadIndices(data);
    EXPECT_FALSE(vbo->NeedsReupload());
    EXPECT_EQ(vbo->GetVertexStride(), 12);
    ShaderChannelBinding channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    vbo->DrawIndexedRange(channels, 0, 6, false, 2, 0, 4, 0);
    EXPECT_EQ(device.GetFrameStats().drawCalls, 1);
    EXPECT_EQ(device.GetFrameStats().primitives, 2);
    // No device is passed, so this function finds the buffer through a list of its own. The buffer
    // therefore has to be deleted through the device before it goes, or it would stay reachable
    // from there.
    RecreateAllVertexBuffers();
    vbo->ReleaseGLBuffers();
    // Once the GL buffers are released the content has to be uploaded again before the next draw,
    // just as for a new buffer.
    EXPECT_TRUE(vbo->NeedsReupload());
    device.DeleteVBO(vbo);
    const std::vector<std::string> calls = device.GetCallStrings();
    EXPECT_EQ(calls.front(), "CreateVBO() -> vbo#1");
    // Entries 1 and 2 are the two uploads. The draw is entered before its BeforeDrawCall, so code
    // that looks for the prepared state has to read the record after it. Six list indices make 2
    // triangles, and "missing 0" says that each bound channel was found in the buffer.
    EXPECT_EQ(calls[3], "DrawIndexedRange(vbo#1, sources 1, 6 indices, list, 2 triangles, missing 0)");
    EXPECT_EQ(calls[4], "BeforeDrawCall(false)");
    EXPECT_EQ(calls[5], "RecreateGLBuffers(vbo#1)");
    EXPECT_EQ(calls.back(), "DeleteVBO(vbo#1)");
}
