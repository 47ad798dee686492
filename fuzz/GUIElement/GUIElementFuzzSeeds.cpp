// The GUI element fuzz seeds: a text with settings and references, a long text, a nine-slice texture
// with an inset and a texture without borders.
#include "fuzz/GUIElement/GUIElementFuzzSeeds.h"

#include "Runtime/Camera/RenderLayers/GUIText.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
// Builds four stored GUI elements in memory, two texts and two textures, and returns them as named
// byte strings. Each element is created, reset, adjusted through its setters and handed to Stored,
// which serializes it, destroys it and puts the class byte in front. The classes have to be
// registered before the first NewObject, so MakeGUIElementSeeds calls PrepareGUIElementClasses
// itself; the check in Register lets that call be repeated.
template <class T> void Register()
{
    if (!ObjectIsClassRegistered(T::GetClassIDStatic()))
        T::RegisterClass(); // and the classes below it
}

// Takes the element over: it is destroyed here, so the caller's pointer must not be used
// afterwards.
std::vector<std::uint8_t> Stored(Object& element, std::uint8_t kind)
{
    std::vector<std::uint8_t> bytes;
    BinaryWriteTransfer writer(bytes);
    element.VirtualRedirectTransfer(writer);
    writer.Flush();
    DestroyObject(&element);
    bytes.insert(bytes.begin(), kind);
    return bytes;
}
} // namespace

void PrepareGUIElementClasses()
{
    Register<Texture2D>();
    Register<Shader>();
    Register<Talmar::Material>();
    Register<Font>();
    Register<GUIText>();
    Register<GUITexture>();
}

FuzzSeeds MakeGUIElementSeeds()
{
    PrepareGUIElementClasses();
    FuzzSeeds seeds;
    {
        GUIText* text = NewObject<GUIText>();
        text->Reset();
        // A tab, a line break and U+0141 in UTF-8. The literal is split because the A would
        // otherwise be read as another hex digit of \x81.
        text->SetText("Score: 12\tLives\n\xC5\x81" "A");
        text->SetAnchor(4);
        text->SetAlignment(1);
        text->SetPixelOffset(Vector2f(0.4F, -0.4F));
        text->SetFontSize(14);
        seeds.push_back({"guitext-settings", Stored(*text, 0)});
    }
    {
        GUIText* text = NewObject<GUIText>();
        text->Reset();
        text->SetText(std::string(300, 'x'));
        text->SetPixelCorrect(false);
        seeds.push_back({"guitext-scaled", Stored(*text, 0)});
    }
    {
        GUITexture* texture = NewObject<GUITexture>();
        texture->Reset();
        texture->SetPixelInset(Rectf(-32, -32, 64, 64));
        texture->SetBorders(8, 8, 4, 2);
        seeds.push_back({"guitexture-nine-slice", Stored(*texture, 1)});
    }
    {
        GUITexture* texture = NewObject<GUITexture>();
        texture->Reset();
        seeds.push_back({"guitexture-plain", Stored(*texture, 1)});
    }
    return seeds;
}
