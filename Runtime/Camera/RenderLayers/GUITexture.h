// GUITexture: a screen-space image element: a texture drawn as a rectangle over every GUI layer's
// camera, placed and sized by its Transform in viewport units plus a pixel inset, tinted, with
// optional borders that keep their pixel size (nine-slice). It keeps its own property sheet for the
// GUI texture shader, rebuilt when the texture, colour, image size or mip skip changes.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/RenderLayers/GUIElement.h"
#include "Runtime/Math/Color.h"

#include <memory>

class Texture;
namespace Lumenform
{
class PropertySheet;
}

class GUITexture : public GUIElement
{
    REGISTER_DERIVED_CLASS(GUITexture, GUIElement)
    DECLARE_OBJECT_SERIALIZE(GUITexture)
public:
    GUITexture(BaseAllocator* allocator, ObjectCreationMode mode);
    ~GUITexture() override;

    // Forgets the shared GUI texture material and shader.
    static void InitializeClass() {}
    static void CleanupClass();

    void Reset() override;
    // The behaviour's awake, then the sheet.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    void Draw(const Rectf& cameraRect) override;
    Rectf GetScreenRect(const Rectf& cameraRect) override;

    // Recreates the sheet for the current texture; without a texture the old sheet stays.
    void RebuildSheet();

    Texture* GetTexture() const;
    // Stores the reference and caches the image size and mip skip, then rebuilds the sheet.
    void SetTexture(Texture* texture);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color);
    const Rectf& GetPixelInset() const { return m_PixelInset; }
    void SetPixelInset(const Rectf& inset) { m_PixelInset = inset; }
    void SetBorders(int left, int right, int top, int bottom)
    {
        m_LeftBorder = left, m_RightBorder = right, m_TopBorder = top, m_BottomBorder = bottom;
    }
    int GetLeftBorder() const { return m_LeftBorder; }
    int GetRightBorder() const { return m_RightBorder; }
    int GetTopBorder() const { return m_TopBorder; }
    int GetBottomBorder() const { return m_BottomBorder; }

    // The element's own sheet (null before the first rebuild with a texture).
    const Lumenform::PropertySheet* GetSheet() const { return m_Sheet.get(); }

private:
    PPtr<Texture> m_Texture;
    ColorRGBAf m_Color = ColorRGBAf(0.5F, 0.5F, 0.5F, 0.5F);
    Rectf m_PixelInset;
    int m_LeftBorder = 0;
    int m_RightBorder = 0;
    int m_TopBorder = 0;
    int m_BottomBorder = 0;

    std::unique_ptr<Lumenform::PropertySheet> m_Sheet;
    int m_CachedWidth = 0;
    int m_CachedHeight = 0;
    int m_CachedSkip = 0;
};
