// Texture3D: a Texture2D whose data holds the slices of a volume texture (class 117).
#pragma once

#include "Runtime/Graphics/Texture2D.h"

class Texture3D : public Texture2D
{
    REGISTER_DERIVED_CLASS(Texture3D, Texture2D)
  public:
    Texture3D(BaseAllocator* allocator, ObjectCreationMode mode) : Texture2D(allocator, mode) {}

    int GetDimension() const override { return kTexDim3D; }
    // The mip count takes the depth into account.
    void UploadTexture(bool forceFull) override;
    // depth slices of width x height; every side must be a power of two.
    bool InitTexture(int width, int height, TextureFormat format, int flags = 0, int depth = 1) override;

  protected:
    std::string CheckStoredShape() const override;
};

Texture3D* CreateTexture3DObject(AwakeFromLoadMode awakeMode = kInstantiateOrCreateFromCodeAwakeFromLoad);
