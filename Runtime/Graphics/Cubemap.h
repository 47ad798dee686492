// Cubemap: a Texture2D whose data holds the six square faces of a cube map (class 89), uploaded to
// the device unchanged when it has cube maps.
#pragma once

#include "Runtime/Graphics/Texture2D.h"

class Cubemap : public Texture2D
{
    REGISTER_DERIVED_CLASS(Cubemap, Texture2D)
  public:
    Cubemap(BaseAllocator* allocator, ObjectCreationMode mode) : Texture2D(allocator, mode) {}

    int GetDimension() const override { return kTexDimCube; }
    // Keeps the data in memory even when the cube map is not readable; ends with clamp wrapping.
    void UploadTexture(bool forceFull) override;
    // Six faces of width x width; the sides must be equal powers of two (imageCount is ignored).
    bool InitTexture(int width, int height, TextureFormat format, int flags = 0, int imageCount = 6) override;

  protected:
    std::string CheckStoredShape() const override;
};

Cubemap* CreateCubemapObject(AwakeFromLoadMode awakeMode = kInstantiateOrCreateFromCodeAwakeFromLoad);
