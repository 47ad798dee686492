// DrawGUITexture: a texture rectangle with optional pixel borders (nine-slice) drawn through the
// device's dynamic vertex buffer with the built-in "Internal-GUITexture.shader"; shared by the GUI
// texture element, the immediate-mode GUI and the script's texture drawing. Also the pieces both
// drawing paths share: the vertex layout, the index tables, pixel rounding and the scale of a
// texture padded to power-of-two sides.
#pragma once

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"


#include <cstdint>

class Shader;
class Texture;
namespace Talmar
{
class Material;
}
namespace Lumenform
{
class PropertySheet;
}

// Position, colour, first texture coordinate: 24 bytes.
struct GUITextureVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(GUITextureVertex) == 24, "GUI texture vertices are 24 bytes");

// Position, colour and first texture coordinate.
constexpr uint32_t kGUITextureChannels = (1u << 0) | (1u << 2) | (1u << 3);

// Two triangles over a 2 x 2 grid; eighteen over a 4 x 4 grid (row-major, vertex = row * 4 + column).
extern const uint16_t kGUIQuadIndices[6];
extern const uint16_t kGUINineSliceIndices[54];

// floor(v + 0.5): halves round up, below zero too (a truncation after subtracting 0.99999994 from
// negative values would send exact negative integers one pixel down).
float RoundGUIPixel(float v);

// The shared material made from "Internal-GUITexture.shader" (hide flags 13) and its shader, loaded
// on first need and kept; null when the built-in resources have no such shader.
Talmar::Material* GetGUITextureMaterial();
Shader* GetGUITextureShader();
// Forgets both (at shutdown).
void ForgetGUITextureMaterial();

// Sets "_MainTex" of the sheet to the texture. A 2D texture whose image side is not a power of two
// is bound with the ratio of its image to its device size (at the mip skip in force) times its
// coordinate scale, and that ratio becomes the property's scale; otherwise the scale is
// `otherwiseScale` and the offset 0.
void SetGUITextureOnSheet(Lumenform::PropertySheet& sheet, Texture& texture, int imageWidth, int imageHeight,
                          const Vector2f& otherwiseScale);

// Draws in the current projection and view. The top border applies at the rectangle's y edge and the
// bottom border at its y + height edge (a y-down GUI space). A null material draws with the shared
// GUI texture material, whose "_MainTex" then changes.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int leftBorder,
                    int rightBorder, int topBorder, int bottomBorder, ColorRGBA32 color, Talmar::Material* material);
void DrawGUITexture(const Rectf& screenRect, Texture* texture, int leftBorder, int rightBorder, int topBorder,
                    int bottomBorder, ColorRGBA32 color, Talmar::Material* material);
void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Talmar::Material* material);
