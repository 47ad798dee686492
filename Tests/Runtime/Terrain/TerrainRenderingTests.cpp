// Terrain rendering: the shared patch strips, the splat materials over the built-in terrain shaders,
// and the patch renderer's level of detail, neighbour stitching, meshes and submitted draws.
#include "Tests/Runtime/Camera/CameraTestSupport.h"
#include "Tests/Support/HeadlessGfxDevice.h"

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/IntermediateRenderers.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/Rendering/MeshRenderer.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TriangleStrips.h"
#include "Runtime/Misc/ScriptMapper.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/DetailRenderer.h"
#include "Runtime/Terrain/ImposterRenderTexture.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Terrain/SplatMaterials.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainDrawSubmit.h"
#include "Runtime/Terrain/TerrainIndexGenerator.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "Runtime/Terrain/TreeRenderer.h"
#include "Runtime/Terrain/Wind.h"
#include "Runtime/Camera/Light.h"
#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "Runtime/Utilities/LogCapture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace
{
// Splits each index into its row and column on the 17 x 17 vertex grid (index = i * 17 + j) and
// returns twice the signed area of the triangle. The sign gives the winding: vertices 0, 1, 17 are
// (0, 0), (0, 1), (1, 0) and give -1, while swapping the last two gives +1. A triangle that spans
// two cells of an edge gives -2 instead of -1.
int Cross(UInt32 a, UInt32 b, UInt32 c)
{
    const int ai = (int)a / 17, aj = (int)a % 17, bi = (int)b / 17, bj = (int)b % 17, ci = (int)c / 17, cj = (int)c % 17;
    return (bi - ai) * (cj - aj) - (bj - aj) * (ci - ai);
}

// A triangle with its corners rotated so the smallest comes first (winding kept).
std::array<UInt32, 3> Canonical(UInt32 a, UInt32 b, UInt32 c)
{
    // Only rotations are used, never a swap, because a swap would reverse the winding and hide a
    // flipped triangle. (5, 3, 9) becomes (3, 9, 5). The comparisons are strict, so the result is
    // a unique form only for three different corners.
    if (b < a && b < c)
        return {b, c, a};
    if (c < a && c < b)
        return {c, a, b};
    return {a, b, c};
}
} // namespace

TEST(TerrainIndexGenerator, EveryMaskCoversThePatchOnceWithOneWindingAndStitchesItsClearEdges)
{
    for (int mask = 0; mask < 16; ++mask)
    {
        // Adds the mask to each failure message inside the loop, since the same expectations run
        // for 16 masks.
        SCOPED_TRACE(mask);
        unsigned int count = 0;
        std::unique_ptr<UInt32[]> list = TerrainIndexGenerator::BuildTriangleList(mask, count);
        int stitched = 0;
        // A clear bit means that edge is stitched to a coarser neighbour, so the loop counts
        // zeros, not ones.
        for (int bit = 0; bit < 4; ++bit)
            stitched += (mask & (1 << bit)) == 0 ? 1 : 0;
        // A full patch has 16 x 16 cells of two triangles, which is 512, and each stitched edge
        // merges its border triangles and loses 8. Mask 15 therefore needs 1536 indices and mask 0
        // needs (512 - 32) * 3 = 1440. It is an ASSERT because the loop below reads the list in
        // threes up to count.
        ASSERT_EQ((unsigned)(512 - 8 * stitched) * 3, count);
        int area2 = 0;
        std::set<UInt32> used;
        std::multiset<std::array<UInt32, 3>> triangles;
        for (unsigned int t = 0; t < count; t += 3)
        {
            const int cross = Cross(list[t], list[t + 1], list[t + 2]);
            // A strictly negative value rules out degenerate triangles as well as flipped ones. It
            // also makes the area sum below meaningful, since no positive area can cancel a
            // negative one.
            EXPECT_LT(cross, 0) << "triangle " << t / 3;
            area2 -= cross;
            used.insert({list[t], list[t + 1], list[t + 2]});
            triangles.insert(Canonical(list[t], list[t + 1], list[t + 2]));
        }
        // Twice the area of the 16 x 16 patch is 512. As every term has the same sign, an overlap
        // could only reach this total if an equally large hole existed elsewhere.
        EXPECT_EQ(2 * 16 * 16, area2);
        // Border vertices: every one on a full edge, the even ones only on a stitched edge.
        for (int k = 0; k <= 16; ++k)
        {
            // Odd border vertices lie between the vertices of a neighbour with half the
            // resolution, so using one on a stitched edge would open a crack. Each expectation
            // reads: an even vertex is in use whatever the mask, an odd one exactly when the bit
            // of its edge is set. The corners, k = 0 and k = 16, are even and so belong to every
            // mask.
            const bool odd = (k % 2) == 1;
            EXPECT_EQ(!odd || (mask & kTerrainEdgeMinusX) != 0, used.count(17 * 0 + k) != 0) << "i=0 j=" << k;
            EXPECT_EQ(!odd || (mask & kTerrainEdgePlusX) != 0, used.count(17 * 16 + k) != 0) << "i=16 j=" << k;
            EXPECT_EQ(!odd || (mask & kTerrainEdgePlusZ) != 0, used.count(17 * k + 16) != 0) << "j=16 i=" << k;
            EXPECT_EQ(!odd || (mask & kTerrainEdgeMinusZ) != 0, used.count(17 * k + 0) != 0) << "j=0 i=" << k;
        }

        // The shared strip holds the same triangles with the same winding; bit 4 changes nothing.
        unsigned int stripCount = 0;
        const UInt16* strip = TerrainIndexGenerator::GetIndexStrip(mask, stripCount);
        ASSERT_NE(nullptr, strip);
        std::vector<UInt32> unrolled;
        // The strip is turned back into a triangle list before comparing. Order and starting
        // corner may differ between the two forms, which is why both sides are kept as multisets
        // of canonical triangles; a multiset also notices a triangle that occurs twice.
        Destripify(strip, (int)stripCount, unrolled);
        std::multiset<std::array<UInt32, 3>> fromStrip;
        for (size_t t = 0; t < unrolled.size(); t += 3)
            fromStrip.insert(Canonical(unrolled[t], unrolled[t + 1], unrolled[t + 2]));
        EXPECT_EQ(triangles, fromStrip);
        unsigned int again = 0;
        // Comparing the pointers, not the contents, shows that both calls hand out one shared
        // strip, so callers hold a view of it and must not free it.
        EXPECT_EQ(strip, TerrainIndexGenerator::GetIndexStrip(mask | 16, again));
        EXPECT_EQ(stripCount, again);
    }
}

namespace
{
std::string ReadDefaultResource(const char* name)
{
    // A file that cannot be opened leaves the stream without characters, and the function then
    // returns an empty string without reporting an error itself.
    std::ifstream in(std::string(TALMAR_DEFAULT_RESOURCES_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps instance IDs instead of pointers, so a record stays usable after its mesh or material was
// destroyed: looking the ID up then gives null instead of a dangling pointer. It is filled by
// position in RecordDraw, so the order of the fields must match the order of the values there.
struct RecordedDraw
{
    int meshID;
    int materialID;
    int layer;
    bool castShadows;
    bool receiveShadows = true;
    int subMesh = 0;
    int lightmapIndex = 255;
    int propertiesSize = -1; // -1: no per-draw values
    Vector3f position{0, 0, 0};
};

std::vector<RecordedDraw>& Draws()
{
    // One list for the whole test program, because the receiver is a plain function pointer and
    // cannot carry a fixture along. SetUp empties it, and tests clear it between frames when they
    // want the draws of one frame only.
    static std::vector<RecordedDraw> draws;
    return draws;
}

void RecordDraw(Camera&, const TerrainDraw& draw)
{
    // The property block belongs to the submitter, so only its size is copied during the call. A
    // size of 0 would mean an empty block, whereas -1 marks a draw that had no block.
    Draws().push_back({draw.mesh->GetInstanceID(), draw.material->GetInstanceID(), draw.layer, draw.castShadows,
                       draw.receiveShadows, draw.subMesh, draw.lightmapIndex,
                       draw.properties != nullptr ? draw.properties->GetSize() : -1, draw.matrix.GetPosition()});
}

// The built-in terrain shaders on a headless OpenGL ES 2.0 device, a script mapper that knows them,
// a camera's render manager, and every draw the terrain submits recorded.
class TerrainRenderingTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { EnsureCameraTestEngine(); }
    // The steps depend on one another: the device exists before the shaders are initialized, and
    // the script mapper is installed before any shader is registered with it. The log capture
    // starts before the shader files are loaded, so a test that expects an empty log also covers
    // messages from loading them.
    void SetUp() override
    {
        ASSERT_TRUE(MakeGlobalHeadlessGfxDeviceOfVersion(2, 64, 64));
        InitializeShaders();
        m_Mapper = NewObject<ScriptMapper>();
        SetManagerInContext(ManagerContext::kScriptMapper, m_Mapper);
        ResetTestScene();
        TestRenderManager(200, 100);
        m_Log = std::make_unique<LogCapture>();
        for (const char* file : {"Diffuse.shader", "TerrainSplatFirstPass.shader", "TerrainSplatAddPass.shader"})
            MakeShader(ReadDefaultResource(file));
        Draws().clear();
        // The receiver installed before is remembered so that TearDown can put it back. One test
        // also compares it with the engine's own receiver.
        m_PreviousDraw = SetTerrainDrawFunction(&RecordDraw);
    }
    // Runs the set-up backwards. The terrain renderers go first because they were built on terrain
    // data that is destroyed further down, and shaders are cleaned up while the graphics device
    // still exists.
    void TearDown() override
    {
        SetTerrainDrawFunction(m_PreviousDraw);
        m_Renderers.clear();
        DestroyCameraTestObjects();
        m_Log.reset();
        // IDs are looked up only now, so an object that a test already destroyed itself appears as
        // null and not as a stale pointer. Objects must be listed here by whoever creates them, or
        // they outlive the test.
        for (int id : m_Objects)
            DestroyObject(Object::IDToPointer(id));
        m_Objects.clear();
        DestroyObject(Talmar::GetDefaultMaterial());
        SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
        DestroyObject(m_Mapper);
        m_Mapper = nullptr;
        CleanupShaders();
        DestroyGfxDevice();
    }

    Shader& MakeShader(const std::string& text)
    {
        Shader* shader = NewObject<Shader>();
        m_Objects.push_back(shader->GetInstanceID());
        shader->SetScriptDontDirty(text);
        shader->AwakeAfterLoad(kDidLoadFromDisk);
        // The name is read after the text has been set and the shader awakened, because it comes
        // from the shader text. Later lookups through the mapper, such as the terrain code asking
        // for its splat shaders, find the shader under that name.
        m_Mapper->AddShader(shader->GetName(), shader);
        return *shader;
    }
    TerrainData& MakeTerrainData(int resolution, const Vector3f& size)
    {
        // The resolution counts height samples per side, one more than the number of cells. With
        // 16 cells per patch side, 129 samples give 8 x 8 patches and levels 0 to 3, and 33
        // samples give 2 x 2 patches. The object is listed for destruction in TearDown, so callers
        // only borrow the reference.
        TerrainData* data = TerrainData::CreateForScript();
        data->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        data->GetHeightmap().SetResolution(resolution);
        data->GetHeightmap().SetSize(size);
        data->GetSplatDatabase().SetBaseMapResolution(16);
        data->GetSplatDatabase().SetAlphamapResolution(16);
        m_Objects.push_back(data->GetInstanceID());
        return *data;
    }
    // Rough heights (a different value at every sample), so every patch has an error.
    static void Roughen(TerrainData& data)
    {
        // The heights take the values 0/40 to 10/40. One step in i moves the remainder by 7 and
        // one step in j by 2, both modulo 11, so neighbouring samples always differ. Along j = 0
        // the first three are 0, 0.175 and 0.075; skipping the middle one would put it at 0.0375,
        // which gives the coarser level a measurable error.
        Heightmap& h = data.GetHeightmap();
        const int n = h.GetHeightmapWidth();
        std::vector<float> heights((size_t)n * n);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                heights[(size_t)j * n + i] = (float)((i * 7 + j * 13) % 11) / 40.0F;
        h.SetHeights(0, 0, n, n, heights.data(), false);
    }
    Texture2D& MakeTexture()
    {
        Texture2D* texture = CreateTexture2DObject();
        m_Objects.push_back(texture->GetInstanceID());
        texture->InitTexture(4, 4, kTexFormatRGBA32, kTextureInitMipMap);
        return *texture;
    }
    void SetLayers(TerrainData& data, int count)
    {
        // Each layer gets a texture of its own, so a test can tell from the texture which layer
        // ended up in a material slot. The number of layers decides the number of splat materials:
        // one for each started group of four.
        std::vector<SplatPrototype> splats((size_t)count);
        for (SplatPrototype& s : splats)
            s.texture = &MakeTexture();
        data.GetSplatDatabase().SetSplatPrototypes(splats);
    }
    TerrainRenderer& MakeRenderer(TerrainData& data, const Vector3f& position)
    {
        // The renderers are held through unique_ptr, so a reference returned earlier stays valid
        // when a second renderer makes the vector grow. The final 3 is the lightmap index that the
        // submitted draws carry.
        m_Renderers.push_back(std::make_unique<TerrainRenderer>(0, &data, position, 3));
        return *m_Renderers.back();
    }
    static void Frame(const std::vector<TerrainRenderer*>& terrains, Camera& camera, float pixelError,
                      float basemapDistance = 10000, int maxLod = 0)
    {
        // Each step finishes for all terrains before the next one starts. Step 1 chooses levels
        // for a terrain on its own, step 2 evens them out across linked terrains and so needs the
        // neighbours' choices, and step 3 builds meshes and submits draws from the final levels.
        // Running all three terrain by terrain would let an early one draw against levels that
        // still change. The layer is 5 and shadows are on.
        for (TerrainRenderer* t : terrains)
            t->RenderStep1(camera, maxLod, pixelError, basemapDistance);
        for (TerrainRenderer* t : terrains)
            t->RenderStep2();
        for (TerrainRenderer* t : terrains)
            t->RenderStep3(camera, 5, true);
    }
    static int Drawn(const TerrainRenderer& t, int level = -1)
    {
        // A negative level counts the drawn patches of every level. Split patches and patches
        // covered by a coarser one are not counted.
        int n = 0;
        for (const TerrainPatch& p : t.GetPatches())
            n += p.state == TerrainPatch::kDrawn && (level < 0 || p.level == level) ? 1 : 0;
        return n;
    }

    ScriptMapper* m_Mapper = nullptr;
    TerrainDrawFunction m_PreviousDraw = nullptr;
    std::vector<int> m_Objects;
    std::unique_ptr<LogCapture> m_Log;
    std::vector<std::unique_ptr<TerrainRenderer>> m_Renderers;
};

Talmar::Material* Resolve(int id)
{
    // Gives null both for an ID whose object is gone and for an object that is not a material.
    return dynamic_cast<Talmar::Material*>(Object::IDToPointer(id));
}
} // namespace

TEST_F(TerrainRenderingTest, SplatMaterialsMakeOneMaterialPerFourLayers)
{
    TerrainData& data = MakeTerrainData(33, Vector3f(600, 50, 600));
    SplatMaterials materials(&data);
    int count = 0;
    Talmar::Material** list = materials.GetSplatMaterials(count);
    // Without any layer there is still one material, so the terrain can be drawn; it has no
    // control or splat textures and shows the base map as its main texture.
    ASSERT_EQ(1, count);
    ASSERT_NE(nullptr, list[0]);
    EXPECT_STREQ("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", list[0]->GetShader()->GetName());
    EXPECT_EQ(nullptr, list[0]->GetTexture(FastPropertyName("_Control")));
    for (const char* name : {"_Splat0", "_Splat1", "_Splat2", "_Splat3"})
        EXPECT_EQ(nullptr, list[0]->GetTexture(FastPropertyName(name))) << name;
    EXPECT_EQ(data.GetSplatDatabase().GetBasemap(), list[0]->GetTexture(FastPropertyName("_MainTex")));

    // Five layers need two materials: layers 0 to 3 go to the first pass and layer 4 to slot 0 of
    // the add pass.
    SetLayers(data, 5);
    data.GetSplatDatabase().GetSplatPrototypes()[4].tileSize = Vector2f(15, 15);
    data.GetSplatDatabase().GetSplatPrototypes()[4].tileOffset = Vector2f(7.5F, 0);
    // The pointer is saved before the next call because that call returns its list anew. Finding
    // the same object in it afterwards shows that the first material was updated and not
    // recreated.
    Talmar::Material* first = list[0];
    list = materials.GetSplatMaterials(count);
    ASSERT_EQ(2, count);
    EXPECT_EQ(first, list[0]);
    Talmar::Material& second = *list[1];
    EXPECT_STREQ("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass", second.GetShader()->GetName());
    // The add pass is blended over the first pass, so it must come later in the queue; one step is
    // enough to order the two.
    EXPECT_EQ(first->GetActualRenderQueue() + 1, second.GetActualRenderQueue());
    // Each alphamap holds the weights of four layers, so the second material needs alphamap 1.
    EXPECT_EQ(data.GetSplatDatabase().GetAlphamapTexture(1), second.GetTexture(FastPropertyName("_Control")));
    EXPECT_EQ(data.GetSplatDatabase().GetSplatPrototypes()[4].texture.Deref(),
              second.GetTexture(FastPropertyName("_Splat0")));
    // The scale is the terrain size over the tile size, 600 / 15 = 40 repeats, and the offset is
    // given in tiles, 7.5 / 15 = 0.5.
    EXPECT_EQ(Vector2f(40, 40), second.GetTextureScale(FastPropertyName("_Splat0")));
    EXPECT_EQ(Vector2f(0.5F, 0), second.GetTextureOffset(FastPropertyName("_Splat0")));
    for (const char* name : {"_Splat1", "_Splat2", "_Splat3"})
        EXPECT_EQ(nullptr, second.GetTexture(FastPropertyName(name))) << name;

    // The base-map material is kept while it has its base map and rebuilt once it lost it.
    Talmar::Material* base = materials.GetBaseMapMaterial();
    ASSERT_NE(nullptr, base);
    EXPECT_STREQ("Diffuse", base->GetShader()->GetName());
    EXPECT_EQ(base, materials.GetBaseMapMaterial());
    // The ID is taken beforehand because the next request destroys this material and leaves the
    // pointer base dangling.
    const int oldID = base->GetInstanceID();
    base->SetTexture(FastPropertyName("_MainTex"), nullptr);
    Talmar::Material* rebuilt = materials.GetBaseMapMaterial();
    EXPECT_EQ(nullptr, Object::IDToPointer(oldID));
    EXPECT_EQ(data.GetSplatDatabase().GetBasemap(), rebuilt->GetTexture(FastPropertyName("_MainTex")));
    const int ids[3] = {first->GetInstanceID(), second.GetInstanceID(), rebuilt->GetInstanceID()};
    materials.DestroyMaterials();
    for (int id : ids)
        EXPECT_EQ(nullptr, Object::IDToPointer(id));
}

TEST_F(TerrainRenderingTest, AFirstPassThatDoesNotBlendFourLayersEndsTheList)
{
    // A stand-in first pass without the "SplatCount" tag of four layers.
    m_Mapper->AddShader("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass",
                        &MakeShader("Shader \"Test/NoSplat\" { SubShader { Pass { } } }"));
    TerrainData& data = MakeTerrainData(33, Vector3f(600, 50, 600));
    // Six layers would need two materials, so a count of 1 can only come from the first pass
    // ending the list.
    SetLayers(data, 6);
    SplatMaterials materials(&data);
    int count = 0;
    Talmar::Material** list = materials.GetSplatMaterials(count);
    ASSERT_EQ(1, count);
    EXPECT_EQ(nullptr, list[0]->GetTexture(FastPropertyName("_Control")));
}

TEST_F(TerrainRenderingTest, ACoarseErrorBoundDrawsTheRootWithEverySplatMaterialOrTheBaseMap)
{
    TerrainData& data = MakeTerrainData(129, Vector3f(512, 50, 512));
    Roughen(data);
    SetLayers(data, 5);
    TerrainRenderer& terrain = MakeRenderer(data, Vector3f(0, 0, 0));
    ASSERT_EQ(3, terrain.GetLevels());
    Camera& camera = MakeCamera("camera", Vector3f(256, 100, -50));

    // A pixel error this large lets even the root pass the error test, so nothing is split and the
    // single level 3 patch covers the terrain.
    Frame({&terrain}, camera, 1e9F);
    EXPECT_EQ(1, Drawn(terrain));
    EXPECT_EQ(1, Drawn(terrain, 3));
    ASSERT_EQ(2u, Draws().size());
    // A copy and not a reference, because the list is cleared further down while the mesh ID in
    // this record is still needed for comparison.
    const RecordedDraw d = Draws()[0];
    EXPECT_EQ(5, d.layer);
    EXPECT_TRUE(d.castShadows);
    EXPECT_STREQ("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", Resolve(d.materialID)->GetShader()->GetName());
    EXPECT_STREQ("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass", Resolve(Draws()[1].materialID)->GetShader()->GetName());
    // The patch mesh: 289 vertices over the whole terrain, the plain strip, kept from frame to frame.
    Mesh* mesh = dynamic_cast<Mesh*>(Object::IDToPointer(d.meshID));
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(289, mesh->GetVertexCount());
    // Vertex 288 is the last of the 17 x 17 grid and lies at the far corner. Its height is
    // compared with itself, so only x and z are really checked; the rough heights make y an
    // unimportant value here.
    EXPECT_EQ(Vector3f(512, mesh->GetVertices()[16 * 17 + 16].y, 512), mesh->GetVertices()[16 * 17 + 16]);
    EXPECT_EQ(Vector2f(1, 1), mesh->GetUV()[16 * 17 + 16]);
    std::vector<UInt32> triangles;
    mesh->GetTriangles(triangles);
    // A terrain without neighbours keeps all four edge bits, so its patch uses the full 512
    // triangles and no stitched edge.
    EXPECT_EQ(512u * 3, triangles.size());

    // Beyond the base-map distance: one draw with the base-map material, on the same mesh.
    Draws().clear();
    Frame({&terrain}, camera, 1e9F, 1.0F);
    ASSERT_EQ(1u, Draws().size());
    // Only the material changes with distance. The mesh ID is the same as in the first frame, so
    // switching to the base map does not cost a rebuild.
    EXPECT_EQ(d.meshID, Draws()[0].meshID);
    EXPECT_STREQ("Diffuse", Resolve(Draws()[0].materialID)->GetShader()->GetName());

    // A maximum level above the levels acts as the root's level.
    Frame({&terrain}, camera, 1e-6F, 1.0F, 99);
    // The tiny pixel error would split every patch, so the root can only be drawn because the
    // maximum level of 99 was limited to 3.
    EXPECT_EQ(1, Drawn(terrain, 3));
    EXPECT_TRUE(m_Log->Entries().empty());
}

TEST_F(TerrainRenderingTest, APatchExactlyAtItsErrorDistanceIsSplit)
{
    TerrainData& data = MakeTerrainData(129, Vector3f(512, 50, 512));
    Roughen(data);
    TerrainRenderer& terrain = MakeRenderer(data, Vector3f(0, 0, 0));
    // This is the error of the root, patch (0, 0) at level 3. A patch is split while the viewer is
    // no farther away than this error times the level-of-detail scale, and the test looks at the
    // equality case.
    const float error = data.GetHeightmap().GetPrecomputedError(0, 0, 3);
    ASSERT_GT(error, 0.0F);
    // Beside the terrain along +x, level with its bounds: the distance is the x offset alone.
    const AABB root = terrain.GetPatches().back().bounds;
    Camera& camera = MakeCamera("camera", Vector3f(1e6F, root.GetCenter().y, 256));
    // A pixel error whose bound is a multiple of 1/1024 m near 64 m: the camera then stands at
    // exactly that distance (the x offset is exact in floats).
    float pixelError = 100.0F / (2.0F * std::tan(30.0F * 3.14159265F / 180.0F)) * error / 64.0F;
    float bound = 0.0F;
    bool exact = false;
    // The starting value comes from a view 100 pixels high with a 60 degree field of view: the
    // scale is about 86.6 / pixelError, and solving scale * error = 64 gives the estimate. The
    // loop then raises the pixel error one float at a time until the bound computed by the
    // renderer itself is a multiple of 1/1024.
    for (int tries = 0; tries < 100000 && !exact; ++tries)
    {
        pixelError = std::nextafter(pixelError, 1e30F);
        // Called only so that the renderer computes its scale for this pixel error. The camera's
        // place does not matter yet, and the maximum level of 3 leaves the root as the only
        // candidate.
        terrain.RenderStep1(camera, 3, pixelError, 0);
        bound = terrain.GetLodScale() * error;
        exact = bound == std::round(bound * 1024.0F) / 1024.0F;
    }
    ASSERT_TRUE(exact);
    // Between 512 and 1024 floats are 1/16384 apart, so 512 + bound holds a multiple of 1/1024
    // without rounding, and subtracting the terrain's edge at x = 512 gives back exactly the
    // bound.
    camera.GetTransformPtr()->SetPosition(Vector3f(512 + bound, root.GetCenter().y, 256));
    terrain.RenderStep1(camera, 0, pixelError, 0);
    EXPECT_EQ(TerrainPatch::kSplit, terrain.GetPatches().back().state);
    // One float step farther, 1/16384 m, must already flip the result. The pair of checks pins the
    // comparison: at the bound the patch is split, beyond it the patch is drawn.
    camera.GetTransformPtr()->SetPosition(Vector3f(std::nextafter(512 + bound, 1e9F), root.GetCenter().y, 256));
    terrain.RenderStep1(camera, 0, pixelError, 0);
    EXPECT_EQ(TerrainPatch::kDrawn, terrain.GetPatches().back().state);
}

namespace
{
// The level of the drawn patch that covers the area of patch (x, y, level) of the terrain, or -1.
int CoveringLevel(TerrainRenderer& t, int x, int y, int level)
{
    // Climbs from the patch to its ancestors by halving the coordinates at every level, for
    // example (5, 3, 0), (2, 1, 1), (1, 0, 2), (0, 0, 3). A result of -1 means that neither the
    // patch nor an ancestor is drawn, as happens where the area is split into finer patches.
    for (int l = level; l <= t.GetLevels(); ++l, x /= 2, y /= 2)
        if (const TerrainPatch* p = t.GetPatch(x, y, l))
            if (p->state == TerrainPatch::kDrawn)
                return l;
    return -1;
}
} // namespace

TEST_F(TerrainRenderingTest, LinkedTerrainsEndAtMostOneLevelApartAndTheFinerEdgeIsStitched)
{
    // A rough terrain with the camera at its +x border, a flat one beyond it whose root alone would
    // pass the error test.
    TerrainData& rough = MakeTerrainData(129, Vector3f(512, 50, 512));
    Roughen(rough);
    TerrainData& flat = MakeTerrainData(129, Vector3f(512, 50, 512));
    TerrainRenderer& a = MakeRenderer(rough, Vector3f(0, 0, 0));
    TerrainRenderer& b = MakeRenderer(flat, Vector3f(512, 0, 0));
    // The arguments run left, top, right, bottom. The link has to be set from both sides, since
    // each terrain looks up patches beyond its border through its own neighbours only.
    a.SetNeighbors(nullptr, nullptr, &b, nullptr);
    b.SetNeighbors(&a, nullptr, nullptr, nullptr);
    Camera& camera = MakeCamera("camera", Vector3f(500, 30, 250));

    // Without step 2 the flat terrain would be its root next to level-0 patches: three levels.
    for (TerrainRenderer* t : {&a, &b})
        t->RenderStep1(camera, 0, 0.01F, 10000);
    // The flat terrain has no error at any level, so its own test always chooses the root. These
    // two checks make sure that step 1 really leaves a gap wider than one level, otherwise the
    // evening out in step 2 would not be exercised.
    ASSERT_EQ(1, Drawn(b, 3));
    ASSERT_GT(Drawn(a, 0), 0);
    Frame({&a, &b}, camera, 0.01F);
    EXPECT_EQ(0, Drawn(b, 3));

    int stitchedBorderPatches = 0;
    for (TerrainRenderer* t : {&a, &b})
        for (const TerrainPatch& p : t->GetPatches())
        {
            if (p.state != TerrainPatch::kDrawn)
                continue;
            // The order must match the bits of the edge mask: -x, +x, +z, -z for bits 0 to 3,
            // because d serves both as the index here and as the shift below.
            const int offsets[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
            const int mask = t->NeighbourMask(p);
            for (int d = 0; d < 4; ++d)
            {
                TerrainRenderer* owner = nullptr;
                // Coordinates one step outside the grid lead into the linked terrain. The owner
                // says which terrain the returned patch belongs to, and CoveringLevel must then
                // search that terrain, as the patch's coordinates are its own.
                TerrainPatch* n = t->GetPatch(p.x + offsets[d][0], p.y + offsets[d][1], p.level, &owner);
                if (n == nullptr)
                {
                    EXPECT_NE(0, mask & (1 << d)) << "a border without a neighbour keeps its bit";
                    continue;
                }
                // A neighbour that is not drawn is covered by a coarser ancestor, so its covering
                // level is looked up. A drawn neighbour has the same level, and a split one is
                // finer; in that case the finer side does the stitching and this patch keeps its
                // full edge.
                const int covering = n->state == TerrainPatch::kNotDrawn ? CoveringLevel(*owner, n->x, n->y, n->level) : p.level;
                if (n->state == TerrainPatch::kNotDrawn)
                {
                    EXPECT_EQ(p.level + 1, covering) << "patch (" << p.x << ", " << p.y << ", " << p.level << ")";
                    EXPECT_EQ(0, mask & (1 << d));
                    if (t == &a && d == TerrainRenderer::kRight)
                        ++stitchedBorderPatches;
                }
                else
                    EXPECT_NE(0, mask & (1 << d));
            }
            // The mesh was built for the final mask.
            EXPECT_EQ(mask, p.mask);
            EXPECT_NE(nullptr, p.mesh.Deref());
        }
    EXPECT_GT(stitchedBorderPatches, 0);
}

TEST_F(TerrainRenderingTest, PatchMeshesLiveExactlyWhileTheirPatchIsDrawn)
{
    TerrainData& data = MakeTerrainData(129, Vector3f(512, 50, 512));
    Roughen(data);
    TerrainRenderer& terrain = MakeRenderer(data, Vector3f(10, 0, 20));
    Camera& camera = MakeCamera("camera", Vector3f(20, 30, 30));
    Frame({&terrain}, camera, 0.5F);
    std::vector<int> first;
    for (const TerrainPatch& p : terrain.GetPatches())
    {
        // Checked in both directions: a drawn patch without a mesh would be missing, and a mesh on
        // a patch that is not drawn would be a leftover.
        EXPECT_EQ(p.state == TerrainPatch::kDrawn, p.mesh.Deref() != nullptr);
        if (p.mesh.Deref() != nullptr)
            first.push_back(p.mesh.GetInstanceID());
    }
    // With a single patch the first frame could already be the root alone, and the later check
    // that the old meshes are gone would then have nothing to test.
    ASSERT_GT(first.size(), 1u);
    Frame({&terrain}, camera, 0.5F);
    std::vector<int> second;
    for (const TerrainPatch& p : terrain.GetPatches())
        if (p.mesh.Deref() != nullptr)
            second.push_back(p.mesh.GetInstanceID());
    // Equal IDs mean that an unchanged view keeps its meshes instead of destroying and rebuilding
    // them each frame.
    EXPECT_EQ(first, second);

    // Far away the root alone is drawn: every other mesh is gone.
    camera.GetTransformPtr()->SetPosition(Vector3f(1e5F, 30, 1e5F));
    Frame({&terrain}, camera, 0.5F);
    for (int id : first)
        EXPECT_EQ(nullptr, Object::IDToPointer(id));
    EXPECT_EQ(1, Drawn(terrain, 3));
    EXPECT_NE(nullptr, terrain.GetPatches().back().mesh.Deref());
    // The bounds are in world space: the terrain's position is added.
    EXPECT_EQ(Vector3f(266, terrain.GetPatches().back().bounds.GetCenter().y, 276),
              terrain.GetPatches().back().bounds.GetCenter());

    // The patch list survives Dispose and only its meshes go, so the loop afterwards may still
    // walk it.
    terrain.Dispose();
    for (const TerrainPatch& p : terrain.GetPatches())
        EXPECT_EQ(nullptr, p.mesh.Deref());
}

namespace
{
// A terrain whose detail grid is 4 x 4 patches of 8 x 8 cells, with one billboard prototype.
class DetailRenderingTest : public TerrainRenderingTest
{
protected:
    void SetUp() override
    {
        TerrainRenderingTest::SetUp();
        for (const char* file : {"TerrainDetailBillboard.shader", "TerrainDetailVertexLit.shader", "TerrainDetailWaving.shader"})
            EXPECT_TRUE(MakeShader(ReadDefaultResource(file)).IsSupported()) << file;
        // 64 m with 32 detail cells makes a cell 2 m wide, and 8 cells per patch make a patch 16 m
        // wide. The position checks of the tests below rest on these two sizes.
        m_Data = &MakeTerrainData(33, Vector3f(64, 10, 64));
        Roughen(*m_Data);
        DetailPrototype grass;
        grass.renderMode = kDetailBillboard;
        grass.prototypeTexture = &MakeTexture();
        Details().SetDetailResolution(32, 8);
        Details().SetDetailPrototypes({grass});
    }
    DetailDatabase& Details() { return m_Data->GetDetailDatabase(); }
    void Fill(int x, int y, int width, int height, int count, int layer = 0)
    {
        // Writes the same count into every cell of the rectangle. The layer is the index of the
        // detail prototype, so prototypes have to be set before a layer is filled.
        std::vector<int> map((size_t)width * height, count);
        Details().SetLayer(x, y, width, height, layer, map.data());
    }
    // The mesh of patch (0, 0), owned by the test.
    Mesh* PatchMesh(int mode, float density)
    {
        Mesh* mesh = Details().CreatePatchMesh(0, 0, m_Data->GetHeightmap().GetSize(), mode, density);
        // A null result is an expected outcome, for a patch with nothing to show in this mode or
        // at this density, so only real meshes are listed for destruction.
        if (mesh != nullptr)
            m_Objects.push_back(mesh->GetInstanceID());
        return mesh;
    }

    TerrainData* m_Data = nullptr;
};
} // namespace

TEST_F(DetailRenderingTest, PatchMeshesHoldTheDitheredCountsAndAreRebuiltIdentically)
{
    Fill(2, 3, 1, 1, 3);
    Mesh* three = PatchMesh(kDetailBillboard, 1.0F);
    ASSERT_NE(nullptr, three);
    // Three instances of a billboard with four vertices each. The counts were set in cell (2, 3)
    // alone, so with 2 m cells every base point must lie in x from 4 to 6 and z from 6 to 8.
    EXPECT_EQ(3 * 4, three->GetVertexCount());
    EXPECT_EQ(nullptr, PatchMesh(kDetailMeshGrass, 1.0F)) << "no prototype of that mode";
    // Every corner of a billboard sits at its base point inside its cell; the tangent spans the quad.
    const Vector3f p = three->GetVertices()[0];
    EXPECT_GE(p.x, 2 * 2.0F);
    EXPECT_LT(p.x, 3 * 2.0F);
    EXPECT_GE(p.z, 3 * 2.0F);
    EXPECT_LT(p.z, 4 * 2.0F);
    // Two corners of one quad have the same position, since the quad has no extent until the
    // shader moves its corners. The offsets for that are in the tangents, negative x for the first
    // corner and positive y for the second.
    EXPECT_EQ(p, three->GetVertices()[2]);
    EXPECT_LT(three->GetTangents()[0].x, 0.0F);
    EXPECT_GT(three->GetTangents()[1].y, 0.0F);

    // Density 0.5 on a count of 1 everywhere: an instance exactly where the dither is 32 or more.
    Fill(0, 0, 8, 8, 1);
    Mesh* half = PatchMesh(kDetailBillboard, 0.5F);
    ASSERT_NE(nullptr, half);
    // Half of the 64 cells pass the dither, which gives 32 quads. The pattern is fixed, so the
    // number is exact and not just likely.
    EXPECT_EQ(32 * 4, half->GetVertexCount());
    Mesh* full = PatchMesh(kDetailBillboard, 1.0F);
    EXPECT_EQ(64 * 4, full->GetVertexCount());
    Mesh* again = PatchMesh(kDetailBillboard, 1.0F);
    // Patches are dropped and rebuilt as the camera moves. Positions, colours and offsets must
    // therefore follow from the data alone, or the grass would jump when a patch comes back.
    EXPECT_EQ(full->GetVertices(), again->GetVertices());
    EXPECT_EQ(full->GetColors(), again->GetColors());
    EXPECT_EQ(full->GetUV1(), again->GetUV1());
    EXPECT_EQ(nullptr, PatchMesh(kDetailBillboard, 0.0F));

    // 255 in every cell would be 16,320 quads: the mesh stops at 50,000 vertices.
    Fill(0, 0, 8, 8, 255);
    Mesh* capped = PatchMesh(kDetailBillboard, 1.0F);
    ASSERT_NE(nullptr, capped);
    // 64 cells of 255 would need 65,280 vertices. The limit of 50,000 is reached after 12,500
    // whole quads, and the remaining instances are left out without a log message.
    EXPECT_EQ(50000, capped->GetVertexCount());
    EXPECT_TRUE(m_Log->Entries().empty());
}

TEST_F(DetailRenderingTest, BrokenPrototypesProduceNothing)
{
    Talmar::GameObject& object = CreateGameObject("prototype", "Transform", nullptr);
    DetailPrototype withoutTexture, withoutMesh;
    withoutTexture.renderMode = kDetailBillboard;
    withoutMesh.usePrototypeMesh = 1;
    withoutMesh.renderMode = kDetailMeshLit;
    withoutMesh.prototype = &object;
    // One prototype is a billboard without a texture, the other a mesh prototype whose object has
    // only a transform. Both keep their place in the list with empty geometry, and their filled
    // layers then produce no patch mesh.
    Details().SetDetailPrototypes({withoutTexture, withoutMesh});
    Fill(0, 0, 8, 8, 4, 0);
    Fill(0, 0, 8, 8, 4, 1);
    EXPECT_TRUE(Details().GetDetailPrototypes()[0].vertices.empty());
    EXPECT_TRUE(Details().GetDetailPrototypes()[1].vertices.empty());
    EXPECT_EQ(nullptr, PatchMesh(kDetailBillboard, 1.0F));
    EXPECT_EQ(nullptr, PatchMesh(kDetailMeshLit, 1.0F));
}

TEST_F(DetailRenderingTest, TheRendererKeepsThePatchesAroundTheCameraAndDrawsTheVisibleOnes)
{
    Fill(0, 0, 32, 32, 2);
    DetailRenderer renderer(m_Data, Vector3f(0, 0, 0), 7);
    // Above patch (0, 0) looking down -z over the terrain: a reach of one patch and one more.
    Camera& camera = MakeCamera("camera", Vector3f(4, 5, 40));
    // The arguments after the camera are the view distance, the layer of the draws and the
    // density. The camera at z = 40 is 2.5 patches in, which rounds to 3, and the clamped ranges
    // of three by three patches make the nine cached entries.
    renderer.Render(camera, 10.0F, 4, 1.0F);
    const std::map<int, DetailRenderer::PatchRenderData>& cache = renderer.GetPatchCache(kDetailBillboard);
    // Camera patch (0, 3) (rounded), reach ceil(10 * 4 / 64) + 1 = 2: x 0 ... 2, z 1 ... 3.
    EXPECT_EQ(9u, cache.size());
    EXPECT_EQ(0u, cache.count(0));
    // The key of a patch is x + z * 4 on the 4 x 4 grid, so 13 is patch (1, 3), and key 0 is patch
    // (0, 0), which lies outside z 1 to 3.
    ASSERT_EQ(1u, cache.count(1 + 3 * 4));
    EXPECT_FALSE(cache.at(1 + 3 * 4).isEmpty);
    int visible = 0;
    for (const auto& entry : cache)
        visible += entry.second.visible ? 1 : 0;
    EXPECT_GT(visible, 0);
    // The cache holds every patch in reach, but only visible ones are submitted. With a single
    // prototype there is one draw for each of them.
    EXPECT_EQ((size_t)visible, Draws().size());
    for (const RecordedDraw& d : Draws())
    {
        EXPECT_EQ(4, d.layer);
        EXPECT_FALSE(d.castShadows);
        EXPECT_STREQ("Hidden/TerrainEngine/Details/BillboardWavingDoublePass", Resolve(d.materialID)->GetShader()->GetName());
    }
    EXPECT_EQ(Details().GetAtlasTexture(), Resolve(Draws()[0].materialID)->GetTexture(FastPropertyName("_MainTex")));

    // Far outside the terrain the rectangle is clamped to the grid's edge: built, but out of reach.
    const int meshID = cache.at(1 + 3 * 4).mesh.GetInstanceID();
    Draws().clear();
    // Clamping the rectangle leaves patch (0, 0) alone, key 0. It is about 700 m away with a view
    // distance of 10, so it is cached but not visible, and the nine earlier entries are released.
    camera.GetTransformPtr()->SetPosition(Vector3f(-500, 5, -500));
    renderer.Render(camera, 10.0F, 4, 1.0F);
    EXPECT_EQ(nullptr, Object::IDToPointer(meshID)) << "a patch outside the rectangle loses its mesh";
    ASSERT_EQ(1u, renderer.GetPatchCache(kDetailBillboard).size());
    EXPECT_FALSE(renderer.GetPatchCache(kDetailBillboard).at(0).visible);
    EXPECT_TRUE(Draws().empty()) << "the patches that left the rectangle are not drawn once more";
    // Counts the calls of Render, also those that draw nothing.
    EXPECT_EQ(2, renderer.GetFrameIndex());

    renderer.ReloadAllDetails();
    EXPECT_TRUE(renderer.GetPatchCache(kDetailBillboard).empty());
    EXPECT_TRUE(m_Log->Entries().empty());
}

namespace
{
// A tree shader with a colour, an alpha cutoff and a billboard shader; and one with neither.
const char* const kTreeShader = "Shader \"Test/Tree\" { Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) "
                                "_Cutoff (\"Cutoff\", Range(0, 1)) = 0.5 } "
                                "SubShader { Tags { \"BillboardShader\" = \"Diffuse\" } Pass { } } }";
// Has no colour, cutoff or billboard tag, so a material made from it shows the fallback values of
// the tree render data.
const char* const kPlainShader = "Shader \"Test/Plain\" { SubShader { Pass { } } }";

class TreeRenderDataTest : public TerrainRenderingTest
{
protected:
    // A prefab with a mesh filter (a mesh of the bounds) and a mesh renderer of the materials.
    Talmar::GameObject& Prefab(const char* name, const AABB& bounds, const std::vector<Talmar::Material*>& materials)
    {
        Talmar::GameObject& go = CreateGameObject(name, "Transform", "MeshFilter", "MeshRenderer", nullptr);
        m_Objects.push_back(go.GetInstanceID());
        Mesh* mesh = NewObject<Mesh>();
        m_Objects.push_back(mesh->GetInstanceID());
        // The mesh has bounds but no vertices, which is enough for the sizes computed from a
        // prefab. Tests that draw trees add geometry themselves.
        mesh->SetBounds(bounds);
        go.QueryComponent<MeshFilter>()->SetSharedMesh(mesh);
        Renderer& renderer = *go.QueryComponent<Renderer>();
        // The slots must exist before they are filled. A null material is allowed and makes the
        // prefab a broken one.
        renderer.SetMaterialCount((int)materials.size());
        for (size_t j = 0; j < materials.size(); ++j)
            renderer.SetMaterial(materials[j], (int)j);
        return go;
    }
    Talmar::Material& MaterialOf(Shader& shader)
    {
        Talmar::Material* material = Talmar::Material::CreateMaterial(shader, 0);
        m_Objects.push_back(material->GetInstanceID());
        return *material;
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> out;
        for (const CapturedLogEntry& e : m_Log->Entries())
            out.push_back(e.message);
        return out;
    }
};
} // namespace

TEST_F(TreeRenderDataTest, APrototypeTakesItsMeshSizesAndMaterialCopiesFromThePrefab)
{
    // Looked up by name because the tree shader names Diffuse in its BillboardShader tag, and the
    // imposter copy is expected to use exactly that shader.
    Shader& diffuse = *m_Mapper->FindShader("Diffuse");
    Talmar::Material& leaves = MaterialOf(MakeShader(kTreeShader));
    leaves.SetColor(FastPropertyName("_Color"), ColorRGBAf(0.5F, 1, 0.25F, 1));
    leaves.SetFloat(FastPropertyName("_Cutoff"), 0.25F);
    Talmar::Material& bark = MaterialOf(MakeShader(kPlainShader));
    // x from -2 to 1, y from -0.5 to 3.5, z from -1.5 to 1.5.
    Talmar::GameObject& prefab =
        Prefab("Oak", AABB(Vector3f(-0.5F, 1.5F, 0), Vector3f(1.5F, 2, 1.5F)), {&leaves, &bark});
    TerrainData& data = MakeTerrainData(33, Vector3f(100, 20, 100));
    TreePrototype prototype;
    prototype.prefab = &prefab;
    prototype.bendFactor = 0.75F;
    data.GetTreeDatabase().SetTreePrototypes({prototype});

    ASSERT_EQ(1u, data.GetTreeDatabase().GetRenderData().size());
    // The height is the extent in y, 3.5 + 0.5 = 4, and the top is the highest point above the
    // root. The width of 3.8 agrees with 0.95 of twice the farthest reach from the trunk axis, 2 m
    // at x = -2, and not with the 3 m extent in x. The aspect is 3.8 / 4 = 0.95.
    const TreePrototypeRenderData& r = *data.GetTreeDatabase().GetRenderData()[0];
    EXPECT_EQ(prefab.QueryComponent<MeshFilter>()->GetSharedMesh(), r.mesh);
    EXPECT_FLOAT_EQ(3.8F, r.width);
    EXPECT_FLOAT_EQ(4.0F, r.height);
    EXPECT_FLOAT_EQ(3.5F, r.top);
    EXPECT_FLOAT_EQ(0.95F, r.aspect);
    EXPECT_EQ(0.75F, r.bendFactor);
    ASSERT_EQ(2u, r.materials.size());
    // For a cutoff of 0.25 the value is 2, which matches 0.5 / 0.25 and not a plain reciprocal of
    // 4. The second material has no cutoff property and gets 1.
    EXPECT_EQ((std::vector<float>{2.0F, 1.0F}), r.inverseAlphaCutoff);
    EXPECT_EQ(ColorRGBAf(0.5F, 1, 0.25F, 1), r.materialColors[0]);
    EXPECT_EQ(ColorRGBAf(1, 1, 1, 1), r.materialColors[1]);
    for (size_t j = 0; j < 2; ++j)
    {
        const Talmar::Material* copy = r.materials[j];
        const Talmar::Material* imposter = r.imposterMaterials[j];
        ASSERT_NE(nullptr, copy);
        ASSERT_NE(nullptr, imposter);
        // Two separate copies per material, one for the tree itself and one for drawing its
        // imposter, so changing one cannot affect the other or the prefab's own material.
        EXPECT_NE(copy, imposter);
        EXPECT_EQ(kHideAndDontSave, copy->GetHideFlags());
        EXPECT_EQ((j == 0 ? leaves : bark).GetShader(), copy->GetShader());
    }
    EXPECT_EQ(&diffuse, r.imposterMaterials[0]->GetShader());
    // Without a billboard tag the imposter copy keeps the shader of the original material.
    EXPECT_EQ(bark.GetShader(), r.imposterMaterials[1]->GetShader());
    EXPECT_EQ((std::vector<std::string>{"The tree Oak must use the Nature/Soft Occlusion shader. Otherwise "
                                        "billboarding/lighting will not work correctly."}),
              Messages());
    EXPECT_EQ(prefab.GetInstanceID(), m_Log->Entries()[0].instanceID);

    // Refreshing makes new copies and destroys the old ones; so does destroying the terrain data.
    const int oldIDs[2] = {r.materials[0].GetInstanceID(), r.imposterMaterials[1].GetInstanceID()};
    // After this call the reference r points to an entry that was replaced, so the IDs are saved
    // first and the render data is fetched again.
    data.GetTreeDatabase().RefreshPrototypes();
    const TreePrototypeRenderData& again = *data.GetTreeDatabase().GetRenderData()[0];
    for (int id : oldIDs)
        EXPECT_EQ(nullptr, Object::IDToPointer(id));
    const int newID = again.materials[0].GetInstanceID();
    EXPECT_NE(nullptr, Object::IDToPointer(newID));
    // The data's ID is still in the list of TearDown; it is resolved there again and no longer
    // finds an object.
    DestroyObject(&data);
    EXPECT_EQ(nullptr, Object::IDToPointer(newID));
}

TEST_F(TreeRenderDataTest, BrokenPrototypesKeepAnEmptyEntryAndSayWhy)
{
    Talmar::Material& plain = MaterialOf(MakeShader(kTreeShader));
    const AABB box(Vector3f(0, 1, 0), Vector3f(1, 1, 1));
    Talmar::GameObject& bare = CreateGameObject("Bare", "Transform", nullptr);
    m_Objects.push_back(bare.GetInstanceID());
    Talmar::GameObject& noMesh = Prefab("NoMesh", box, {&plain});
    noMesh.QueryComponent<MeshFilter>()->SetSharedMesh(nullptr);
    Talmar::GameObject& holes = Prefab("Holes", box, {&plain, nullptr});
    // The first prototype is left without a prefab. The others fail one step later each: no mesh
    // renderer, no mesh in the filter, and a null in the second material slot.
    std::vector<TreePrototype> prototypes(4);
    prototypes[1].prefab = &bare;
    prototypes[2].prefab = &noMesh;
    prototypes[3].prefab = &holes;
    TerrainData& data = MakeTerrainData(33, Vector3f(100, 20, 100));
    data.GetTreeDatabase().SetTreePrototypes(prototypes);

    // Every prototype keeps an entry, even a broken one, so the render data can still be indexed
    // by prototype. An entry is either complete or empty: the prefab with one missing material
    // gets nothing, although its mesh and first material are valid.
    ASSERT_EQ(4u, data.GetTreeDatabase().GetRenderData().size());
    for (const auto& r : data.GetTreeDatabase().GetRenderData())
    {
        EXPECT_EQ(nullptr, r->mesh.Deref());
        EXPECT_TRUE(r->materials.empty());
        EXPECT_TRUE(r->imposterMaterials.empty());
    }
    EXPECT_EQ((std::vector<std::string>{
                  "A tree couldn't be loaded because the prefab is missing",
                  "The tree Bare couldn't be instanced because the prefab contains no valid mesh renderer",
                  "The tree NoMesh couldn't be instanced because the prefab contains no valid mesh renderer",
                  "The tree Holes couldn't be instanced because one of the materials is missing",
              }),
              Messages());
    // The messages are plain log entries, neither warnings nor errors, and each names the prefab
    // where there is one.
    for (const CapturedLogEntry& e : m_Log->Entries())
        EXPECT_EQ(kLog, e.mode) << e.message;
    EXPECT_EQ(holes.GetInstanceID(), m_Log->Entries()[3].instanceID);
}

namespace
{
class WindTest : public TerrainRenderingTest
{
protected:
    void TearDown() override
    {
        // The base class destroys the game objects first, and only then may the global zone list
        // be expected to be empty. A zone left in it would add its wind to the next test.
        TerrainRenderingTest::TearDown();
        ASSERT_TRUE(GetWindZones().empty()) << "every zone leaves the list with its game object";
    }
    WindZone& Zone(const Vector3f& position, int mode)
    {
        Talmar::GameObject& go = CreateGameObject("zone", "Transform", "WindZone", nullptr);
        go.GetTransformPtr()->SetPosition(position);
        WindZone& zone = *go.QueryComponent<WindZone>();
        zone.SetMode(mode);
        return zone;
    }
    // Works on the global zone list, so every zone a test has created counts until it is disabled,
    // deactivated or destroyed.
    static Vector4f Wind(const AABB& box, float t = 0.0F) { return ComputeWindVector(GetWindZones(), box, t); }
};

void ExpectVector(const Vector4f& expected, const Vector4f& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-5F);
    EXPECT_NEAR(expected.y, actual.y, 1e-5F);
    EXPECT_NEAR(expected.z, actual.z, 1e-5F);
    EXPECT_NEAR(expected.w, actual.w, 1e-5F);
}
} // namespace

TEST_F(WindTest, ADirectionalZoneBlowsAlongItsForwardAxisWithThePulse)
{
    const AABB atOrigin(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    // Without zones the wind is zero, which also shows that no zone from an earlier test is left.
    ExpectVector(Vector4f(0, 0, 0, 0), Wind(atOrigin));
    WindZone& zone = Zone(Vector3f(50, 3, -7), WindZone::kDirectional);
    EXPECT_EQ(20.0F, zone.GetRadius());
    EXPECT_EQ(1.0F, zone.GetWindMain());
    EXPECT_EQ(1.0F, zone.GetWindTurbulence());
    EXPECT_EQ(0.5F, zone.GetWindPulseMagnitude());
    EXPECT_EQ(0.01F, zone.GetWindPulseFrequency());
    // A quarter turn about y takes the forward axis from +z to +x. The zone's position plays no
    // part for a directional zone, so the distant place given above has no effect on the result.
    zone.GetGameObject().GetTransformPtr()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 3.14159265F / 2));
    // Phase 0: the pulse is 1 + 3 x 0.333 x 0.5.
    ExpectVector(Vector4f(1.4995F, 0, 0, 1.4995F), Wind(atOrigin));
    // Elsewhere and later the phase moves on: x 10 and z 20 give 3, and t = 100 adds pi.
    const float phase = 3.0F + 3.1415927F;
    // The phase is a tenth of the box centre's x plus z, here 30 / 10 = 3, plus time * frequency *
    // pi = 100 * 0.01 * pi. The centre's height of 40 does not enter. Three cosines of different
    // speed are summed and scaled by 0.333 and the pulse magnitude of 0.5.
    const float pulse = 1.0F + (std::cos(phase) + std::cos(0.375F * phase) + std::cos(0.05F * phase)) * 0.333F * 0.5F;
    zone.SetWindMain(2.0F);
    zone.SetWindTurbulence(0.5F);
    // The direction is scaled by the main strength and the fourth component by the turbulence,
    // both with the same pulse. Using 2 and 0.5 shows that the two are not mixed up.
    ExpectVector(Vector4f(2.0F * pulse, 0, 0, 0.5F * pulse), Wind(AABB(Vector3f(10, 40, 20), Vector3f(3, 3, 3)), 100.0F));
}

TEST_F(WindTest, ASphericalZoneFadesToNothingAtItsRadiusAndZonesAddUp)
{
    WindZone& zone = Zone(Vector3f(0, 0, 0), 1);
    // The box holds the zone: the aim point a quarter of the box's height above its centre is
    // straight up, at full strength.
    const AABB around(Vector3f(0, 1, 0), Vector3f(1, 2, 1));
    // The box is 4 m high with its centre at y = 1, so the aim point is (0, 2, 0), straight above
    // the zone. The nearest point of the box is the zone itself, distance 0, and nothing is lost.
    ExpectVector(Vector4f(0, 1.4995F, 0, 1.4995F), Wind(around));
    // Nearest point 20 m away: nothing; 10 m away: three quarters of the pulse. The phase follows
    // the box's x, so the pulse is taken from the zone at that place.
    ExpectVector(Vector4f(0, 0, 0, 0), Wind(AABB(Vector3f(21, 0, 0), Vector3f(1, 1, 1))));
    // The strength falls with the square of the distance: 1 - (10 / 20)^2 = 0.75. The aim point is
    // (11, 0.5, 0), whose direction is (22, 1, 0) / sqrt(485). The fourth component gets the
    // fading but no direction.
    const Vector4f far = Wind(AABB(Vector3f(11, 0, 0), Vector3f(1, 1, 1)));
    const float phase = 1.1F;
    const float pulse = 1.0F + (std::cos(phase) + std::cos(0.375F * phase) + std::cos(0.05F * phase)) * 0.333F * 0.5F;
    ExpectVector(Vector4f(0.75F * pulse * 22.0F / std::sqrt(22.0F * 22.0F + 1.0F), 0.75F * pulse / std::sqrt(485.0F),
                          0, 0.75F * pulse),
                 far);
    // A script's new radius counts at once.
    zone.SetRadius(10.0F);
    // The nearest point is 10 m away, which is now the full radius, so the same box that had wind
    // a moment ago gets none.
    ExpectVector(Vector4f(0, 0, 0, 0), Wind(AABB(Vector3f(11, 0, 0), Vector3f(1, 1, 1))));
    zone.SetRadius(20.0F);

    // A second zone adds; one on an inactive game object or disabled adds nothing.
    WindZone& second = Zone(Vector3f(5, 0, 0), WindZone::kDirectional);
    second.GetGameObject().GetTransformPtr()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 3.14159265F / 2));
    // The spherical zone blows up and the directional one along +x. The vectors are added by
    // component, and so are the turbulence values in the fourth.
    ExpectVector(Vector4f(1.4995F, 1.4995F, 0, 2 * 1.4995F), Wind(around));
    second.GetGameObject().Deactivate(kNormalDeactivate);
    ExpectVector(Vector4f(0, 1.4995F, 0, 1.4995F), Wind(around));
    second.GetGameObject().Activate();
    ExpectVector(Vector4f(1.4995F, 1.4995F, 0, 2 * 1.4995F), Wind(around));
    zone.SetEnabled(false);
    ExpectVector(Vector4f(1.4995F, 0, 0, 1.4995F), Wind(around));
    // A spherical zone at the very point it aims at has no direction and adds nothing.
    zone.SetEnabled(true);
    zone.GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 2, 0));
    // Only the directional zone is left in the sum. The spherical one drops out completely, its
    // turbulence included, instead of dividing by a length of zero.
    ExpectVector(Vector4f(1.4995F, 0, 0, 1.4995F), Wind(around));
    DestroyObjectImmediate(&second.GetGameObject());
    int zones = 0;
    // The expected zone adds 1 and any other node 100, so the sum is 1 only if the list holds this
    // one zone exactly once. After the destruction above the reference named second must not be
    // used any more.
    for (ListNode<WindZone>& node : GetWindZones())
        zones += &*node == &zone ? 1 : 100;
    EXPECT_EQ(1, zones);
}

TEST_F(WindTest, ATreeReplacesItsRendererBlockWithTheWindBeforeItIsDrawn)
{
    Talmar::GameObject& tree = CreateGameObject("tree", "Transform", "MeshFilter", "MeshRenderer", "Tree", nullptr);
    MessageData none;
    // The game object collects the messages its components handle. Without this flag the tree
    // would never be told that it is about to be drawn.
    EXPECT_EQ(kSupportsWillRenderObject, tree.GetSupportedMessages() & kSupportsWillRenderObject);
    MeshRenderer& renderer = *tree.QueryComponent<MeshRenderer>();
    // A value placed in the block beforehand, so that replacing the block can be told apart from
    // adding to it.
    renderer.GetPropertyBlock().AddFloat(FastPropertyName("_Other"), 3.0F);
    tree.SendMessageAny(kWillRenderObject, none);
    // No zone: the block holds one vector, all zero, and nothing else.
    MaterialPropertyBlock expected;
    expected.AddVector(FastPropertyName("_Wind"), Vector4f(0, 0, 0, 0));
    // Only the sizes are compared here: a block that still held the extra float would be larger.
    // The content is checked further down by applying the block to a material.
    EXPECT_EQ(expected.GetSize(), renderer.GetPropertyBlock().GetSize());

    WindZone& zone = Zone(Vector3f(0, 0, 0), WindZone::kDirectional);
    zone.GetGameObject().GetTransformPtr()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 3.14159265F / 2));
    tree.SendMessageAny(kWillRenderObject, none);
    EXPECT_EQ(expected.GetSize(), renderer.GetPropertyBlock().GetSize());
    Talmar::Material& material = *Talmar::Material::CreateMaterial(*m_Mapper->FindShader("Diffuse"), 0);
    m_Objects.push_back(material.GetInstanceID());
    MaterialPropertyBlock::ApplyToPropertySheet(renderer.GetPropertyBlock(), material);
    // The vector is read back as a colour, so r, g and a stand for x, y and w of the wind.
    const ColorRGBAf wind = material.GetColor(FastPropertyName("_Wind"));
    EXPECT_NEAR(1.4995F, wind.r, 1e-5F);
    EXPECT_NEAR(0.0F, wind.g, 1e-5F);
    EXPECT_NEAR(1.4995F, wind.a, 1e-5F);

    // Without a mesh renderer a tree does nothing and says nothing.
    Talmar::GameObject& bare = CreateGameObject("bare", "Transform", "Tree", nullptr);
    bare.SendMessageAny(kWillRenderObject, none);
    EXPECT_TRUE(m_Log->Entries().empty());
}

TEST_F(TerrainRenderingTest, TheInstalledReceiverQueuesEveryDrawAsAnIntermediateRendererOnTheCamera)
{
    ASSERT_EQ(&DrawTerrainAsIntermediateRenderer, m_PreviousDraw);
    // Replaces the recording function of the fixture, so the draws reach the camera and Draws()
    // stays empty in this test. TearDown restores the earlier receiver in any case.
    SetTerrainDrawFunction(&DrawTerrainAsIntermediateRenderer);
    TerrainData& data = MakeTerrainData(129, Vector3f(512, 50, 512));
    Roughen(data);
    SetLayers(data, 5);
    TerrainRenderer& terrain = MakeRenderer(data, Vector3f(10, 0, 20));
    Camera& camera = MakeCamera("camera", Vector3f(256, 100, -50));
    Frame({&terrain}, camera, 1e9F);
    // The root patch with the first-pass and add-pass materials, at the terrain's place.
    IntermediateRenderers& list = camera.GetIntermediateRenderers();
    // Five layers give two materials, and so two intermediate renderers for the one root patch, in
    // drawing order.
    ASSERT_EQ(2u, list.size());
    const char* const shaders[2] = {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass",
                                    "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass"};
    for (size_t i = 0; i < 2; ++i)
    {
        const IntermediateRenderer& r = *list[i];
        ASSERT_NE(nullptr, r.GetMesh());
        EXPECT_EQ(289, r.GetMesh()->GetVertexCount());
        EXPECT_STREQ(shaders[i], r.GetMaterial(0)->GetShader()->GetName());
        EXPECT_EQ(5, r.GetLayer());
        // The index given to the terrain renderer in MakeRenderer travels with each draw up to the
        // intermediate renderer.
        EXPECT_EQ(3, r.GetLightmapIndexInt());
        EXPECT_TRUE(r.GetCastShadows());
        Matrix4x4f world;
        r.GetWorldMatrix(world);
        EXPECT_EQ(Vector3f(10, 0, 20), world.GetPosition());
        EXPECT_FALSE(r.HasCustomProperties());
    }

    // A draw with per-draw values hands a copy of them on; without a mesh nothing is queued.
    MaterialPropertyBlock values;
    values.AddFloat(FastPropertyName("_Value"), 2.0F);
    TerrainDraw draw;
    draw.mesh = list[0]->GetMesh();
    draw.material = list[0]->GetMaterial(0);
    draw.properties = &values;
    SubmitTerrainDraw(camera, draw);
    ASSERT_EQ(3u, list.size());
    EXPECT_TRUE(list[2]->HasCustomProperties());
    // This draw never set a lightmap index, so it carries the default of TerrainDraw, which means
    // no lightmap.
    EXPECT_EQ(-1, list[2]->GetLightmapIndexInt());
    draw.mesh = nullptr;
    SubmitTerrainDraw(camera, draw);
    EXPECT_EQ(3u, list.size());
    EXPECT_TRUE(m_Log->Entries().empty());
}

namespace
{
class TreeRendererTest : public TreeRenderDataTest
{
protected:
    TerrainData& ForestData()
    {
        Talmar::GameObject& prefab = Prefab("Pine", AABB(Vector3f(0, 2, 0), Vector3f(1, 2, 1)),
                                            {&MaterialOf(*m_Mapper->FindShader("Diffuse"))});
        TerrainData& data = MakeTerrainData(33, Vector3f(100, 20, 100));
        TreePrototype prototype;
        prototype.prefab = &prefab;
        // The prototype is set before the tree is added, because a tree refers to its prototype by
        // index and the new instance uses the first one. The position is normalized, so 0.5 is the
        // middle of the terrain.
        data.GetTreeDatabase().SetTreePrototypes({prototype});
        TreeInstance tree;
        tree.position = Vector3f(0.5F, 0, 0.5F);
        data.GetTreeDatabase().AddTree(tree);
        return data;
    }

    Light& MakeLight(const ColorRGBAf& color, float intensity, const Quaternionf& rotation)
    {
        Talmar::GameObject& go = CreateGameObject("Light", "Transform", "Light", nullptr);
        m_Objects.push_back(go.GetInstanceID());
        go.QueryComponent<Transform>()->SetRotation(rotation);
        Light& light = *go.QueryComponent<Light>();
        light.SetColor(color);
        light.SetIntensity(intensity);
        return light;
    }
};

Vector4f Global(const char* name)
{
    // Reads the global shader properties, the place where the tree light values are published for
    // the tree shaders.
    return Lumenform::GetGlobalProperties().GetVector(FastPropertyName(name));
}
} // namespace

TEST_F(TreeRendererTest, ThreeLightsFillThreeSlotsAndClearTheFourth)
{
    TerrainData& data = ForestData();
    TreeRenderer renderer(&data, Vector3f(0, 0, 0), -1);
    ASSERT_TRUE(renderer.IsActive()) << "a prototype with a material";
    ASSERT_NE(nullptr, renderer.GetRoot());
    // Slot 3 is filled with recognizable values first. Otherwise a slot that was cleared could not
    // be told from one that nobody had ever written.
    Lumenform::GetGlobalProperties().SetVector(FastPropertyName("_TerrainTreeLightColors3"), Vector4f(9, 9, 9, 9));
    Lumenform::GetGlobalProperties().SetVector(FastPropertyName("_TerrainTreeLightDirections3"), Vector4f(7, 7, 7, 7));
    // A quarter turn about x points the light's forward axis straight down. The stored direction
    // points towards the light and is therefore up. The colour is multiplied by the intensity,
    // alpha too: (1, 0.5, 0.25, 1) * 2 = (2, 1, 0.5, 2).
    Light& down = MakeLight(ColorRGBAf(1, 0.5F, 0.25F, 1), 2.0F, AxisAngleToQuaternion(Vector3f(1, 0, 0), kPI / 2));
    Light& plain = MakeLight(ColorRGBAf(1, 1, 1, 1), 1.0F, Quaternionf::identity());
    std::vector<Light*> lights = {&down, &plain, &plain};
    SetTreeLightValues(lights);
    const Vector4f d0 = Global("_TerrainTreeLightDirections0");
    EXPECT_NEAR(0.0F, d0.x, 1e-5F);
    EXPECT_NEAR(1.0F, d0.y, 1e-5F) << "a light shining down lights from above";
    EXPECT_NEAR(0.0F, d0.z, 1e-5F);
    EXPECT_EQ(0.0F, d0.w);
    EXPECT_EQ(Vector4f(2, 1, 0.5F, 2), Global("_TerrainTreeLightColors0"));
    // An unrotated light shines along +z, so the direction towards it is -z.
    EXPECT_EQ(Vector4f(0, 0, -1, 0), Global("_TerrainTreeLightDirections2"));
    EXPECT_EQ(Vector4f(0, 0, 0, 0), Global("_TerrainTreeLightColors3")) << "the fourth slot is cleared";
    EXPECT_EQ(Vector4f(7, 7, 7, 7), Global("_TerrainTreeLightDirections3")) << "its direction is left";

    // Six lights use the first four; a renderer without prototype materials ignores everything.
    std::vector<Light*> six = {&plain, &plain, &plain, &down, &plain, &plain};
    // The fourth light is the only different one, so its colour in slot 3 shows that the lights
    // are taken in the order of the list.
    SetTreeLightValues(six);
    EXPECT_EQ(Vector4f(2, 1, 0.5F, 2), Global("_TerrainTreeLightColors3"));
    TerrainData& bare = MakeTerrainData(33, Vector3f(100, 20, 100));
    TreeRenderer inactive(&bare, Vector3f(0, 0, 0), -1);
    EXPECT_FALSE(inactive.IsActive());
    // These calls must return without building anything, since there is no prototype to take a
    // mesh or material from; the root stays null.
    inactive.ReloadTrees();
    inactive.InjectTree(TreeInstance());
    EXPECT_EQ(nullptr, inactive.GetRoot());
}

namespace
{
// Trees with meshes that draw: a box mesh of one submesh per material, the prototypes' billboard
// shader known to the mapper, a camera that sees far.
class TreeDrawingTest : public TreeRendererTest
{
protected:
    void SetUp() override
    {
        TreeRendererTest::SetUp();
        Shader& billboard = MakeShader(ReadDefaultResource("TerrainBillboardTree.shader"));
        ASSERT_TRUE(billboard.IsSupported());
        ASSERT_STREQ("Hidden/TerrainEngine/BillboardTree", billboard.GetName());
        m_TreeShader = &MakeShader(kTreeShader);
    }
    // A prefab whose mesh is the box of the bounds, with a tree material.
    Talmar::GameObject& BoxPrefab(const char* name, const AABB& bounds)
    {
        Talmar::GameObject& go = Prefab(name, bounds, {&MaterialOf(*m_TreeShader)});
        Mesh& mesh = *go.QueryComponent<MeshFilter>()->GetSharedMesh();
        const Vector3f lo = bounds.GetMin(), hi = bounds.GetMax();
        std::vector<Vector3f> corners;
        // Each bit of i picks the low or high side of one axis: bit 0 for x, bit 1 for y, bit 2
        // for z. Corner 5 is (hi.x, lo.y, hi.z). The triangle table below relies on this
        // numbering.
        for (int i = 0; i < 8; ++i)
            corners.push_back(Vector3f(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z));
        const UInt32 triangles[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                      2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
        mesh.SetVertices(corners.data(), 8);
        mesh.SetSubMeshCount(1);
        mesh.SetTriangles(triangles, 36, 0, false);
        mesh.SetBounds(bounds);
        return go;
    }
    // A 2 x 4 x 2 tree prototype over a 2000 m terrain.
    TerrainData& Terrain(const std::vector<TreeInstance>& trees)
    {
        TerrainData& data = MakeTerrainData(33, Vector3f(2000, 20, 2000));
        TreePrototype prototype;
        prototype.prefab = &BoxPrefab("Pine", AABB(Vector3f(0, 2, 0), Vector3f(1, 2, 1)));
        data.GetTreeDatabase().SetTreePrototypes({prototype});
        // Writes the instances directly into the database, so a TreeRenderer has to be created
        // afterwards to build its partition from them.
        data.GetTreeDatabase().GetInstances() = trees;
        return data;
    }
    // count trees spread over the normalized square [from, to]^2.
    static void Square(std::vector<TreeInstance>& trees, int count, float from, float to)
    {
        // The grid is the smallest square that holds all trees: 300 trees give a side of 18, so 17
        // rows are used and the last is not full. Steps are a fraction of the side, so no tree
        // reaches the upper limit itself.
        const int side = (int)std::ceil(std::sqrt((float)count));
        for (int i = 0; i < count; ++i)
        {
            TreeInstance tree;
            tree.position = Vector3f(from + (to - from) * (float)(i % side) / (float)side, 0,
                                     from + (to - from) * (float)(i / side) / (float)side);
            trees.push_back(tree);
        }
    }
    Camera& Eye(const Vector3f& position, const Vector3f& eulerDegrees)
    {
        Camera& camera = MakeCamera("eye", position);
        camera.GetTransformPtr()->SetLocalEulerAngles(eulerDegrees);
        // The far trees stand up to about 2.6 km away along the diagonal, so the far plane has to
        // lie well behind them.
        camera.SetFar(5000);
        return camera;
    }
    static bool Alive(int id) { return Object::IDToPointer(id) != nullptr; }

    Shader* m_TreeShader = nullptr;
};
} // namespace

TEST_F(TreeDrawingTest, NearTreesAreMeshesAFarLeafIsACellAndTheRestLooseBillboards)
{
    // 300 trees 20 to 30 m from the origin and 300 about 1.8 km away: a partition of two leaves.
    std::vector<TreeInstance> trees;
    Square(trees, 300, 0.01F, 0.015F);
    Square(trees, 300, 0.9F, 0.92F);
    TerrainData& data = Terrain(trees);
    TreeRenderer renderer(&data, Vector3f(0, 0, 0), -1);
    ASSERT_TRUE(renderer.IsActive());
    Camera& camera = Eye(Vector3f(0, 10, 0), Vector3f(5, 45, 0));
    // After the lights come the mesh distance of 50 m, the billboard distance of 5000 m, a fixed
    // 5, at most 2 mesh trees, and layer 3. The near leaf is handled tree by tree, while the far
    // one is beyond the mesh distance and small enough to become one cell.
    renderer.Render(camera, {}, 50, 5000, 5, 2, 3);

    ASSERT_EQ(1U, renderer.GetVisibleCells().size());
    const TreePartitionNode& cell = *renderer.GetVisibleCells()[0];
    ASSERT_EQ(300U, cell.instances.size());
    EXPECT_GT(cell.instances[0].position.x, 0.5F) << "the far leaf";
    Mesh* cellMesh = cell.cellMesh;
    ASSERT_NE(nullptr, cellMesh);
    // Each tree is a quad of 4 vertices and 6 indices, so 300 trees make 1200 and 1800.
    EXPECT_EQ(1200, cellMesh->GetVertexCount());
    EXPECT_EQ(1800, cellMesh->GetTotalIndexCount());
    EXPECT_STREQ("tree billboard", cellMesh->GetName());
    ASSERT_EQ(1U, renderer.GetBillboardMeshes().size());
    Mesh* loose = renderer.GetBillboardMeshes()[0];
    ASSERT_NE(nullptr, loose);
    EXPECT_EQ(298 * 4, loose->GetVertexCount()) << "all near trees but the two nearest";
    EXPECT_EQ(298 * 6, loose->GetTotalIndexCount());

    // The cell, the loose billboards, then the two mesh trees, farther first.
    const int billboardID = renderer.GetBillboardMaterial()->GetInstanceID();
    const TreePrototypeRenderData& pine = *data.GetTreeDatabase().GetRenderData()[0];
    // Far things come first: the transparent billboards must be blended back to front, so the cell
    // is submitted before the nearer loose billboards.
    ASSERT_EQ(4U, Draws().size());
    EXPECT_EQ(cellMesh->GetInstanceID(), Draws()[0].meshID);
    EXPECT_EQ(loose->GetInstanceID(), Draws()[1].meshID);
    for (int i : {0, 1})
    {
        EXPECT_EQ(billboardID, Draws()[i].materialID);
        EXPECT_EQ(3, Draws()[i].layer);
        EXPECT_EQ(5 * 24, Draws()[i].propertiesSize) << "the five billboard vectors";
    }
    for (int i : {2, 3})
    {
        const RecordedDraw& d = Draws()[i];
        EXPECT_EQ(pine.mesh.GetInstanceID(), d.meshID);
        EXPECT_EQ(pine.materials[0].GetInstanceID(), d.materialID);
        EXPECT_TRUE(d.castShadows && d.receiveShadows) << "full meshes within the mesh distance";
        EXPECT_EQ(-1, d.lightmapIndex);
        EXPECT_EQ(192, d.propertiesSize) << "all seven tree values fit the block";
    }
    EXPECT_GT(Magnitude(Draws()[2].position), Magnitude(Draws()[3].position));
    // The nearest tree stands at (20, 0, 20), 28.28 m from the origin, so the last draw must be
    // this one.
    EXPECT_LT(Magnitude(Draws()[3].position), 28.3F);

    // A loose billboard: four corners at the tree's root, the picture's strip and the corner offsets.
    const Rectf strip = renderer.GetImposter()->GetRect(0);
    // For this tree the width is 1.9 and the height 4, so halfWidth is 0.95 and radius 2. The
    // second texture coordinate holds plus or minus the radius and not a place in the texture,
    // while the corner offsets run from (-0.95, 0) at the root to (0.95, 4) at the top.
    const float halfWidth = pine.width / 2, radius = std::max(pine.width, pine.height) / 2;
    const std::vector<Vector2f>& uv = loose->GetUV();
    const std::vector<Vector2f>& corners = loose->GetUV1();
    EXPECT_EQ(loose->GetVertices()[0], loose->GetVertices()[3]);
    EXPECT_EQ(Vector2f(strip.x, -radius), uv[0]);
    EXPECT_EQ(Vector2f(strip.x + strip.width, radius), uv[3]);
    EXPECT_EQ(Vector2f(-halfWidth, -(pine.height - pine.top)), corners[0]);
    EXPECT_EQ(Vector2f(halfWidth, pine.top), corners[3]);

    // Lights in the lightmap: mesh trees draw with index 254.
    renderer.SetLightmapIndex(2);
    Draws().clear();
    renderer.Render(camera, {}, 50, 5000, 5, 2, 3);
    ASSERT_EQ(4U, Draws().size());
    EXPECT_EQ(cellMesh->GetInstanceID(), Draws()[0].meshID) << "the cell keeps its mesh";
    // The lightmap index of 2 given to the renderer is not passed on to the mesh trees; they carry
    // 254 in its place.
    EXPECT_EQ(254, Draws()[3].lightmapIndex);

    // Turned away from the far leaf, its cell mesh goes.
    const int cellMeshID = cellMesh->GetInstanceID();
    camera.GetTransformPtr()->SetLocalEulerAngles(Vector3f(5, 225, 0));
    // A cell mesh lives only while its leaf is visible, so a single frame looking away is enough
    // to free it.
    renderer.Render(camera, {}, 50, 5000, 5, 2, 3);
    EXPECT_TRUE(renderer.GetVisibleCells().empty());
    EXPECT_FALSE(Alive(cellMeshID));

    // A rebuild frees the partition the cells belonged to: the next renders start from the new one.
    camera.GetTransformPtr()->SetLocalEulerAngles(Vector3f(5, 45, 0));
    renderer.Render(camera, {}, 50, 5000, 5, 2, 3);
    ASSERT_EQ(1U, renderer.GetVisibleCells().size());
    // Taken before the reload, since the node that holds the mesh is freed with the old partition.
    const int rebuiltCellID = renderer.GetVisibleCells()[0]->cellMesh.GetInstanceID();
    renderer.ReloadTrees();
    EXPECT_TRUE(renderer.GetVisibleCells().empty());
    EXPECT_FALSE(Alive(rebuiltCellID)) << "the old leaf took its mesh along";
    renderer.Render(camera, {}, 50, 5000, 5, 2, 3);
    renderer.Render(camera, {}, 50, 5000, 5, 2, 3);
    EXPECT_EQ(1U, renderer.GetVisibleCells().size());

    // Cleanup destroys every mesh and material the renderer made.
    const int ids[3] = {renderer.GetVisibleCells()[0]->cellMesh.GetInstanceID(),
                        renderer.GetBillboardMeshes()[0].GetInstanceID(), billboardID};
    const int textureID = renderer.GetImposter()->GetTexture()->GetInstanceID();
    renderer.Cleanup();
    for (int id : ids)
        EXPECT_FALSE(Alive(id));
    EXPECT_FALSE(Alive(textureID));
    EXPECT_TRUE(m_Log->Entries().empty());
}

TEST_F(TreeDrawingTest, LooseBillboardsGoInMeshesOfFewerThan16384Trees)
{
    // 20,000 trees within 30 m below a camera looking straight down, none of them a mesh.
    std::vector<TreeInstance> trees;
    Square(trees, 20000, 0.005F, 0.025F);
    TerrainData& data = Terrain(trees);
    TreeRenderer renderer(&data, Vector3f(0, 0, 0), -1);
    Camera& camera = Eye(Vector3f(30, 100, 30), Vector3f(90, 0, 0));
    renderer.Render(camera, {}, 50, 5000, 5, 0, 0);
    ASSERT_EQ(2U, renderer.GetBillboardMeshes().size());
    Mesh* first = renderer.GetBillboardMeshes()[0];
    Mesh* second = renderer.GetBillboardMeshes()[1];
    // 16,383 trees make 65,532 vertices, so the highest index still fits into 16 bits. The
    // remaining 3617 trees go into a second mesh of 14,468 vertices and 21,702 indices.
    EXPECT_EQ(16383 * 4, first->GetVertexCount());
    EXPECT_EQ((20000 - 16383) * 4, second->GetVertexCount());
    EXPECT_EQ((20000 - 16383) * 6, second->GetTotalIndexCount());
    EXPECT_EQ(2U, Draws().size());
    // The message after the check is evaluated only if the check fails, so the first entry is read
    // only when there is one.
    EXPECT_TRUE(m_Log->Entries().empty()) << m_Log->Entries()[0].message;

    // Fewer trees in reach: the second mesh goes.
    const int secondID = second->GetInstanceID();
    // Up to 19,000 trees may now be drawn as meshes, which leaves few enough billboards for one
    // mesh. Meshes that are no longer needed are destroyed and not kept for later, so the ID is
    // taken before the call.
    renderer.Render(camera, {}, 50, 5000, 5, 19000, 0);
    EXPECT_EQ(1U, renderer.GetBillboardMeshes().size());
    EXPECT_FALSE(Alive(secondID));
}

TEST_F(TreeDrawingTest, AFarLeafTooLargeForOneMeshIsDrawnAsLooseBillboards)
{
    // 20,000 trees at one place far away: one leaf (no plane parts them) beyond the mesh distance.
    std::vector<TreeInstance> trees(20000);
    for (TreeInstance& tree : trees)
        tree.position = Vector3f(0.9F, 0, 0.9F);
    TerrainData& data = Terrain(trees);
    TreeRenderer renderer(&data, Vector3f(0, 0, 0), -1);
    // Precondition of the test: as all trees share one place, the partition cannot split them, and
    // the single leaf holds all 20,000.
    ASSERT_TRUE(renderer.GetRoot()->IsLeaf());
    Camera& camera = Eye(Vector3f(0, 10, 0), Vector3f(0, 45, 0));
    renderer.Render(camera, {}, 50, 5000, 5, 50, 0);
    // A cell is one mesh for the whole leaf, and 80,000 vertices are too many for 16-bit indices.
    // The leaf then goes through the loose billboards, which can be spread over several meshes.
    EXPECT_TRUE(renderer.GetVisibleCells().empty());
    ASSERT_EQ(2U, renderer.GetBillboardMeshes().size());
    EXPECT_EQ(16383 * 4, ((Mesh*)renderer.GetBillboardMeshes()[0])->GetVertexCount());
    EXPECT_EQ(2U, Draws().size());
    EXPECT_TRUE(m_Log->Entries().empty()) << m_Log->Entries()[0].message;
}

TEST_F(TreeDrawingTest, TheImposterRedrawsOnATurnOfATenthOfADegreeOrAfterInvalidation)
{
    // Two prototypes of aspect 1 (1.9 m wide and high).
    TerrainData& data = MakeTerrainData(33, Vector3f(100, 20, 100));
    std::vector<TreePrototype> prototypes(2);
    for (TreePrototype& p : prototypes)
        p.prefab = &BoxPrefab("Bush", AABB(Vector3f(0, 0.95F, 0), Vector3f(1, 0.95F, 1)));
    data.GetTreeDatabase().SetTreePrototypes(prototypes);
    ASSERT_FLOAT_EQ(1.0F, data.GetTreeDatabase().GetRenderData()[0]->aspect);
    TreeInstance tree;
    tree.position = Vector3f(0.5F, 0, 0.5F);
    data.GetTreeDatabase().AddTree(tree);
    TreeRenderer renderer(&data, Vector3f(0, 0, 0), -1);
    ImposterRenderTexture& imposter = *renderer.GetImposter();
    ASSERT_TRUE(imposter.IsSupported());
    RenderTexture& texture = *imposter.GetTexture();
    // The pictures of all prototypes lie side by side. Two of aspect 1 at a height of 256 need a
    // width of 512.
    EXPECT_EQ(512, texture.GetWidth());
    EXPECT_EQ(256, texture.GetHeight());
    EXPECT_STREQ("Tree Imposter Texture", texture.GetName());
    // The strip starts one texel inside its picture and ends short of it, about 253 of 512 texels
    // wide, so that filtering does not pick up the neighbouring tree.
    EXPECT_FLOAT_EQ(1.0F / 512, imposter.GetRect(0).x);
    EXPECT_FLOAT_EQ(256.0F / 514 - 2.0F / 512, imposter.GetRect(0).width);
    EXPECT_EQ(&texture, renderer.GetBillboardMaterial()->GetTexture(FastPropertyName("_MainTex")));
    Camera& hidden = *imposter.GetCamera();
    EXPECT_STREQ("Imposter Camera", hidden.GetGameObject().GetName());
    EXPECT_TRUE(hidden.GetOrthographic());
    // The hidden camera sees no layer and is disabled, so it never draws the scene on its own; it
    // only supplies the view and the target texture while the imposters are drawn.
    EXPECT_EQ(0U, hidden.GetCullingMask());
    EXPECT_FALSE(hidden.GetEnabled());
    EXPECT_EQ(texture.GetInstanceID(), hidden.GetTargetTexture().GetInstanceID());
    // With an infinite last angle every real angle counts as a large turn, so the first update is
    // certain to draw.
    EXPECT_TRUE(std::isinf(imposter.GetLastYaw()));

    Camera& camera = Eye(Vector3f(50, 10, -50), Vector3f(10, 20, 0));
    RenderManager& manager = GetRenderManager();
    // The update makes the hidden camera current while it draws. A known current camera is set
    // here so that the test can see it being restored.
    manager.SetCurrentCamera(&camera);
    imposter.UpdateImposters(camera);
    EXPECT_TRUE(texture.IsCreated());
    EXPECT_EQ(&camera, manager.GetCurrentCamera()) << "the current camera is put back";
    const float yaw = imposter.GetLastYaw();
    EXPECT_NEAR(20.0F * kPI / 180, yaw, 1e-4F);
    // The hidden camera took the viewer's angles.
    const Matrix4x4f& m = imposter.GetCameraToWorld();
    const Vector3f forward = camera.GetTransformPtr()->TransformDirection(Vector3f(0, 0, 1));
    // The absolute value is taken because the camera's z axis may point against the viewing
    // direction, depending on the convention of the matrix.
    EXPECT_NEAR(1.0F, std::fabs(Dot(m.GetAxisZ(), forward)), 1e-4F);

    // The steps build on one another, as the turn is measured from the last drawn angle and not
    // from the previous step. From 20 degrees, 20.05 is too small a turn; invalidating draws at
    // 20.05; 20.2 is then 0.15 away and draws again; the same angle once more does not.
    const struct
    {
        float yawDegrees;
        bool invalidate;
        bool redraws;
    } steps[] = {
        {20.05F, false, false},
        {20.0F, false, false},
        {20.05F, true, true},
        {20.2F, false, true},
        {20.2F, false, false},
    };
    for (const auto& step : steps)
    {
        const float before = imposter.GetLastYaw();
        camera.GetTransformPtr()->SetLocalEulerAngles(Vector3f(10, step.yawDegrees, 0));
        if (step.invalidate)
            renderer.InvalidateImposters();
        imposter.UpdateImposters(camera);
        if (step.redraws)
            EXPECT_NEAR(step.yawDegrees * kPI / 180, imposter.GetLastYaw(), 1e-4F) << step.yawDegrees;
        else
            EXPECT_EQ(before, imposter.GetLastYaw()) << step.yawDegrees;
    }

    // Straight down: the billboards lie flat.
    camera.GetTransformPtr()->SetLocalEulerAngles(Vector3f(90, 0, 0));
    imposter.UpdateImposters(camera);
    float planeOffset = 0, squashFloor = 0;
    // Both values are results of the last update, so it has to run after the camera was turned.
    imposter.GetSquashValues(planeOffset, squashFloor);
    EXPECT_NEAR(1.0F, planeOffset, 1e-4F);
    EXPECT_NEAR(1.0F, squashFloor, 1e-4F);

    // The hidden camera belongs to the imposter texture, which belongs to the renderer, so Cleanup
    // has to destroy its game object along with the rest.
    const int hiddenID = hidden.GetGameObject().GetInstanceID();
    renderer.Cleanup();
    EXPECT_FALSE(Alive(hiddenID));
    EXPECT_TRUE(m_Log->Entries().empty()) << m_Log->Entries()[0].message;
}
