// Fuzz entry of the stored GUI elements: the first byte picks a GUI text (0) or a GUI texture (else),
// the rest is read as that element and awakened as the loader does. The element is measured and
// drawn for a 480 x 320 camera into the recording device, with a font (and a texture) of its own
// attached as a script would, and without (there are no built-in resources here): whatever it drew must stay within its chunk, with indices
// naming written vertices. It is then written back and read again. The input is copied into a block
// of exactly its size, so AddressSanitizer reports any read past it.
#include "Runtime/Camera/RenderLayers/GUIText.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/GfxDevice/recording/RecordingDynamicVBO.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"
#include "fuzz/GUIElement/GUIElementFuzzSeeds.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>

namespace
{
GfxDeviceRecording* gDevice = nullptr;
Font* gFont = nullptr;
Texture2D* gTexture = nullptr;

void Prepare()
{
    static bool prepared = [] {
        PrepareGUIElementClasses();
        AddLogEntryHandler([](const LogEntry&) { return false; });
        auto device = std::make_unique<GfxDeviceRecording>();
        gDevice = device.get();
        SetGfxDevice(std::move(device));
        gFont = NewObject<Font>();
        gFont->Reset();
        for (unsigned int c = 32; c < 127; ++c)
        {
            CharacterInfo glyph;
            glyph.index = c;
            glyph.vert = Rectf(0.0F, 0.0F, 8.0F, -12.0F);
            glyph.uv = Rectf(0.0F, 0.0F, 0.05F, 0.05F);
            glyph.width = 8.0F;
            gFont->GetCharacterRects().push_back(glyph);
        }
        gFont->AwakeAfterLoad(kDidLoadFromDisk);
        gFont->SetMaterial(Talmar::Material::CreateMaterialFromSource(
            "Shader \"Fuzz/Text\" { SubShader { Pass { SetTexture [_MainTex] { combine texture } } } }", 0));
        gTexture = NewObject<Texture2D>();
        gTexture->Reset();
        gTexture->InitTexture(24, 24, kTexFormatARGB32);
        return true;
    }();
    (void)prepared;
}

// Whatever the element drew stays inside its chunk.
void CheckDrawn(GUIElement& element)
{
    gDevice->ClearCalls();
    const Rectf camera(0, 0, 480, 320);
    (void)element.GetScreenRect(camera);
    (void)element.HitTest(Vector2f(240, 160), camera);
    element.Draw(camera);
    // A texture element always commits its sixteen vertices (drawn only with the built-in shader).
    for (const GfxRecordedCall& call : gDevice->GetCallsNamed("CommitChunk"))
        if (dynamic_cast<GUITexture*>(&element) != nullptr && call.args != "16, 54")
            std::abort();
    if (gDevice->CountCalls("DrawChunk") == 0)
        return;
    const RecordedDynamicChunk& chunk = static_cast<RecordingDynamicVBO*>(gDevice->GetDynamicVBO())->GetLastDrawnChunk();
    for (uint16_t index : chunk.indices)
        if (index >= chunk.vertexCount)
            std::abort();
}

template <class T> T* Read(const std::uint8_t* data, size_t size)
{
    T* element = NewObject<T>();
    element->Reset();
    BinaryReadTransfer reader(data, data + size);
    element->VirtualRedirectTransfer(reader);
    if (reader.HasError())
    {
        DestroyObject(element);
        return nullptr;
    }
    return element;
}

template <class T> void Run(const std::uint8_t* data, size_t size)
{
    T* element = Read<T>(data, size);
    if (element == nullptr)
        return;
    element->AwakeAfterLoad(kDidLoadFromDisk);
    CheckDrawn(*element);
    if constexpr (std::is_same_v<T, GUIText>)
        element->SetFont(gFont);
    else
        element->SetTexture(gTexture);
    CheckDrawn(*element);
    std::vector<std::uint8_t> written;
    BinaryWriteTransfer writer(written);
    element->VirtualRedirectTransfer(writer);
    writer.Flush();
    DestroyObject(element);
    T* again = Read<T>(written.data(), written.size());
    if (again == nullptr)
        std::abort(); // what the element wrote it must read
    DestroyObject(again);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Prepare();
    if (size == 0)
        return 0;
    std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[size - 1 > 0 ? size - 1 : 1]);
    if (size > 1)
        std::memcpy(copy.get(), data + 1, size - 1);
    if (data[0] == 0)
        Run<GUIText>(copy.get(), size - 1);
    else
        Run<GUITexture>(copy.get(), size - 1);
    return 0;
}
