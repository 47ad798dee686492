// Texture: the abstract base of every texture the engine samples (2D, cube, volume, render
// texture): its device texture ID, sampling settings, texel and UV-scale publication to the texture
// environments bound to it, and the process-wide anisotropy mode and master texture limit.
#pragma once

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Graphics/TextureSettings.h"
#include "Runtime/Utilities/LinkedList.h"

class ImageReference;
namespace Lumenform
{
class TexEnv;
}

// How a texture's changes reach the texture environments in its texEnvUsers list. The module of
// the environments installs the two functions; until it does, no environment links itself to a
// texture and the notifications have nobody to reach.
struct TexEnvNotifications
{
    // Writes the texture's mip bias into the environment.
    void (*mipBiasChanged)(Lumenform::TexEnv& environment, float mipBias) = nullptr;
    // Stores the texture's UV scale into the environment (and rewrites its _ST vector).
    void (*uvScaleChanged)(Lumenform::TexEnv& environment, float uvScaleX, float uvScaleY) = nullptr;
};

class Texture : public NamedObject
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Texture, NamedObject)
public:
    // Asks the device for the texture's ID (no ID, 0, when no device exists, as in the data builder).
    Texture(BaseAllocator* allocator, ObjectCreationMode mode);
    // Unlinks the environments still bound (their nodes belong to them).
    ~Texture() override;

    static void InitializeClass();
    static void CleanupClass();

    // ---- Object. ----
    void CheckConsistency() override;
    void Reset() override;
    bool IsExcludedFromAssetGarbageScan() override { return true; }

    // ---- The texture's own operations, in slot order. ----
    virtual int GetDimension() const = 0;
    // Copies image imageIndex into the caller's reference, scaled to its size.
    virtual bool ExtractImage(ImageReference* image, int imageIndex = 0) const = 0;
    virtual int GetUnscaledTextureID() const { return textureID; }
    virtual int GetDataWidth() const = 0;
    virtual int GetDataHeight() const = 0;
    virtual int GetGLWidth() const { return GetDataWidth(); }
    virtual int GetGLHeight() const { return GetDataHeight(); }
    virtual bool HasMipMap() const = 0;
    // Applies the settings to the device texture, then publishes the mip bias.
    virtual void ApplySettings();
    // Re-creates the device texture from the object's data.
    virtual void Reload() = 0;

    int GetTextureID() const { return textureID; }
    const TextureSettings& GetSettings() const { return m_TextureSettings; }
    TextureSettings& GetSettings() { return m_TextureSettings; }
    int GetLightmapFormat() const { return m_LightmapFormat; }
    float GetUVScaleX() const { return uvScaleX; }
    float GetUVScaleY() const { return uvScaleY; }
    float GetTexelSizeX() const { return texelSizeX; }
    float GetTexelSizeY() const { return texelSizeY; }

    // Each setter stores the value and applies the settings only when it changed.
    int GetFilterMode() const { return m_TextureSettings.m_FilterMode; }
    void SetFilterMode(int mode);
    int GetAnisoLevel() const { return m_TextureSettings.m_Aniso; }
    void SetAnisoLevel(int level);
    float GetMipMapBias() const { return m_TextureSettings.m_MipBias; }
    void SetMipMapBias(float bias);
    int GetWrapMode() const { return m_TextureSettings.m_WrapMode; }
    void SetWrapMode(int mode);

    // The texture environments that reference this texture; each links its own node here.
    ListNode<Lumenform::TexEnv>& GetTexEnvUsers() { return texEnvUsers; }
    // Writes m_MipBias into every environment of texEnvUsers.
    void NotifyMipBiasChanged();
    // Stores (uvScaleX, uvScaleY) into every environment of texEnvUsers.
    void NotifyUVScaleChanged();
    static void SetTexEnvNotifications(const TexEnvNotifications& notifications);

    // ---- Process-wide controls (main thread). ----
    // Anisotropic filtering: 0 disabled (limits 1..1), 1 per texture (1..16), 2 forced on (9..16).
    // A change re-applies the settings of every loaded texture.
    static void SetAnisoLimit(int mode);
    static int GetAnisoLimit();
    // How many top mip levels every 2D upload skips; a change reloads every loaded texture when
    // reload is set.
    static void SetMasterTextureLimit(int limit, bool reload = true);
    static int GetMasterTextureLimit();
    // Reload on every loaded texture, in ascending instance-ID order (after a lost device).
    static void ReloadAll();

protected:
    // For subclasses once they know their device size.
    void SetUVScale(float x, float y);
    void SetTexelSize(float x, float y);

    TextureSettings m_TextureSettings;
    int textureID = 0;
    int m_LightmapFormat = 0;
    float uvScaleX = 1.0F, uvScaleY = 1.0F;
    float texelSizeX = 1.0F, texelSizeY = 1.0F;
    ListNode<Lumenform::TexEnv> texEnvUsers;
};
