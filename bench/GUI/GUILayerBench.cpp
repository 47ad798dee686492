// Screen-space GUI: one GUI layer draw of 1,000 elements (500 nine-slice textures, 500 four-letter
// texts) into the recording device, next to a plain loop writing the same quads (16 vertices per
// texture, 16 per text) into an array. After the table the program prints the time per element next
// to the plain loop's and their ratio. Most of the layer's time is the recording device writing
// down every call with its arguments as text.
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLayers/DrawGUITexture.h"
#include "Runtime/Camera/RenderLayers/GUILayer.h"
#include "Runtime/Camera/RenderLayers/GUIText.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/TempArena.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace
{
const int kElementCount = 1000;

// The scene of the layer benchmark, built whole by the constructor: shader, camera with its GUI
// layer, font, texture and the 1,000 elements.
struct Setup
{
    GUILayer* layer = nullptr;
    GfxDeviceRecording* device = nullptr;

    Setup()
    {
        InitializeEngineNoGraphics();
        auto recording = std::make_unique<GfxDeviceRecording>();
        // The raw pointer is taken before ownership moves to the engine, because the benchmark
        // needs the recorder's own ClearCalls.
        device = recording.get();
        SetGfxDevice(std::move(recording));

        // The built-in GUI texture shader, from its shipped text.
        std::ifstream in(TALMAR_GUI_TEXTURE_SHADER);
        std::stringstream source;
        source << in.rdbuf();
        Shader* shader = NewObject<Shader>();
        shader->Reset();
        shader->SetScript(source.str(), false);
        shader->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // Found through the persistent manager, as the built-in resources file's objects are; kept for the run.
        static std::unique_ptr<PersistentManager> persistent;
        // Created only when the engine has none yet. The static owner lets it outlive this
        // constructor.
        if (GetPersistentManagerPtr() == nullptr)
            persistent = std::make_unique<PathNamePersistentManager>(0, 2);
        const SInt32 local =
            GetPersistentManager().MakeObjectPersistent(shader->GetInstanceID(), kDefaultResourcesPathName);
        // Ties the shader's name to the ID it was just given under the default resources path, so
        // that a lookup of the built-in by name ends at the object made here.
        GetBuiltinResourceManager().RegisterResource("Internal-GUITexture.shader", CLASS_Shader, local);

        RenderManager* manager = CreateObjectFromCode<RenderManager>();
        SetManagerInContext(ManagerContext::kRenderManager, manager);
        manager->SetWindowRect(Rectf(0, 0, 480, 320));
        Talmar::GameObject& eye = CreateGameObject("Eye", "Transform", "Camera", "GUILayer", nullptr);
        layer = eye.QueryComponent<GUILayer>();

        Texture2D* texture = CreateObjectFromCode<Texture2D>();
        texture->InitTexture(32, 32, kTexFormatARGB32);
        Font* font = NewObject<Font>();
        font->Reset();
        font->SetGridFont(false);
        font->SetLineSpacing(12.0F);
        // One glyph for each printable ASCII character, 95 in all, with the same box: 8 wide and
        // 12 high, the height negative. "Gold" comes out as four quads, 32 units wide.
        for (unsigned int c = 32; c < 127; ++c)
        {
            CharacterInfo glyph;
            glyph.index = c;
            glyph.vert = Rectf(0.0F, 0.0F, 8.0F, -12.0F);
            glyph.uv = Rectf(0.0F, 0.0F, 0.05F, 0.05F);
            glyph.width = 8.0F;
            font->GetCharacterRects().push_back(glyph);
        }
        // Called once the glyph list is complete, so the font wakes with all its characters.
        font->AwakeAfterLoad(kDidLoadFromDisk);
        font->SetMaterial(Talmar::Material::CreateMaterial(*shader, 0));

        for (int i = 0; i < kElementCount; ++i)
        {
            // Spreads the elements over 40 columns and 25 rows of the unit square: element 999
            // lands at x 0.975, y 0.96. The depth cycles through 0 to 6, so creation order is not
            // depth order.
            const Vector3f at((float)(i % 40) / 40.0F, (float)(i / 40) / 25.0F, (float)(i % 7));
            if (i % 2 == 0)
            {
                Talmar::GameObject& go = CreateGameObject("Image", "Transform", "GUITexture", nullptr);
                go.QueryComponent<Transform>()->SetLocalPosition(at);
                // With no scale in x and y, the size comes from the pixel inset alone: 12 by 12
                // pixels centred on the position. Borders of 2 leave a middle slice of 8 by 8.
                go.QueryComponent<Transform>()->SetLocalScale(Vector3f(0, 0, 1));
                GUITexture* image = go.QueryComponent<GUITexture>();
                image->SetPixelInset(Rectf(-6, -6, 12, 12));
                image->SetBorders(2, 2, 2, 2);
                image->SetTexture(texture);
            }
            else
            {
                Talmar::GameObject& go = CreateGameObject("Label", "Transform", "GUIText", nullptr);
                go.QueryComponent<Transform>()->SetLocalPosition(at);
                GUIText* text = go.QueryComponent<GUIText>();
                text->SetText("Gold");
                text->SetFont(font);
            }
        }
        layer->DrawElements(); // applies the registrations
        // Drops what the setup and the first draw recorded, so the timed draws start with an empty
        // log.
        device->ClearCalls();
    }
};

// Built on first use, which falls before the timed loop, and shared by every later entry into the
// benchmark.
Setup& Data()
{
    static Setup setup;
    return setup;
}

void BM_GUILayerDraw(benchmark::State& state)
{
    Setup& data = Data();
    for (auto _ : state)
    {
        data.layer->DrawElements();
        // The recorder's log and the frame's scratch would grow without end: drop them as a frame would.
        state.PauseTiming();
        data.device->ClearCalls();
        GetTempArena().Release(true);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kElementCount);
}

// The same amount of vertex data without layer, sorting or device. One 4 by 4 grid serves for both
// kinds of element, since a nine-slice texture and four letters of four corners each come to 16
// vertices.
void BM_PlainQuadLoop(benchmark::State& state)
{
    std::vector<GUITextureVertex> vertices((size_t)kElementCount * 16);
    // Nine quads of two triangles each take 9 * 6 = 54 indices.
    std::vector<uint16_t> indices((size_t)kElementCount * 54);
    for (auto _ : state)
    {
        GUITextureVertex* v = vertices.data();
        uint16_t* index = indices.data();
        for (int i = 0; i < kElementCount; ++i)
        {
            // The cell size is that of the layer's scene in its 480 by 320 window: 480 / 40 = 12
            // and 320 / 25 = 12.8.
            const float x = (float)(i % 40) * 12.0F, y = (float)(i / 40) * 12.8F;
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 4; ++column, ++v)
                {
                    // Four columns 4 units apart span 12, the width of the textures in the layer.
                    v->position = Vector3f(x + column * 4.0F, y + row * 4.0F, 0.0F);
                    v->color = ColorRGBA32(128, 128, 128, 128);
                    v->uv = Vector2f(column * 0.33F, row * 0.33F);
                }
            for (int k = 0; k < 54; ++k)
                *index++ = kGUINineSliceIndices[k];
        }
        // Keeps the compiler from dropping writes to arrays that nothing reads.
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(indices.data());
    }
    state.SetItemsProcessed(state.iterations() * kElementCount);
}
} // namespace

BENCHMARK(BM_GUILayerDraw);
BENCHMARK(BM_PlainQuadLoop);

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("GUI layer draw", "BM_GUILayerDraw", "BM_PlainQuadLoop", ReferenceReporter::kPerItem,
                         "element");
    });
}
