// Test support of the screen-space GUI: a texture whose image and device sizes a test sets, the
// built-in GUI texture shader registered as a built-in resource from its source, and a fixture
// with a recording device, a 480 x 320 camera with a GUI layer and elements placed in viewport units.
#pragma once

#include "Runtime/Graphics/Texture.h"
#include "Tests/Runtime/Filters/Misc/CameraGeometryTestSupport.h"

#include <string>

class Camera;
class GUILayer;
class GUIText;
class GUITexture;
class Font;

enum
{
    CLASS_GUITestTexture = 190, // a class ID no engine class uses
};

class GUITestTexture : public Texture
{
    REGISTER_DERIVED_CLASS(GUITestTexture, Texture)
public:
    GUITestTexture(BaseAllocator* allocator, ObjectCreationMode mode) : Texture(allocator, mode) {}

    int GetDimension() const override { return m_Dimension; }
    bool ExtractImage(ImageReference*, int) const override { return false; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    int GetGLWidth() const override { return m_DeviceWidth; }
    int GetGLHeight() const override { return m_DeviceHeight; }
    bool HasMipMap() const override { return m_Mips; }
    void Reload() override {}
    // The padded copy of an image whose sides are not powers of two, apart from the stretched one.
    int GetUnscaledTextureID() const override { return GetTextureID() + 1000; }

    // The image's size, and the device texture's (padded) size, 0 for the image's.
    void SetSizes(int width, int height, int deviceWidth = 0, int deviceHeight = 0)
    {
        m_Width = width;
        m_Height = height;
        m_DeviceWidth = deviceWidth != 0 ? deviceWidth : width;
        m_DeviceHeight = deviceHeight != 0 ? deviceHeight : height;
    }
    void SetHasMips(bool mips) { m_Mips = mips; }
    void SetCoordinateScale(float x, float y) { SetUVScale(x, y); }

private:
    int m_Dimension = 2;
    int m_Width = 32;
    int m_Height = 32;
    int m_DeviceWidth = 32;
    int m_DeviceHeight = 32;
    bool m_Mips = false;
};

class GUITest : public CameraGeometryTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A camera at the origin with a GUI layer, its window and pixel rectangle width x height.
    Camera& MakeGUICamera(float width = 480, float height = 320);
    GUILayer& LayerOf(Camera& camera);
    // An element on a game object at the viewport position (z orders the elements), on the layer.
    GUITexture& MakeGUITexture(const std::string& name, const Vector3f& position, int layer = 0);
    GUIText& MakeGUIText(const std::string& name, const Vector3f& position, const std::string& text);
    GUITestTexture& MakeTexture(int width, int height, int deviceWidth = 0, int deviceHeight = 0);
};
