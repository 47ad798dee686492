// Texture: ID, settings setters, publication to texture environments and the global controls.
#include "Runtime/Graphics/Texture.h"

#include "Runtime/GfxDevice/GfxDevice.h"

#include <vector>

// Holds what all textures share: a device ID, sampling settings, and the list of texture
// environments that use the texture. Setters store a changed value and call the virtual
// ApplySettings, which sends the settings to the device and tells the environments the mip bias.
// The anisotropy mode and master limit are process-wide, and changing them walks the loaded
// textures to apply settings or reload.
IMPLEMENT_CLASS_HAS_INIT(Texture)

namespace
{
int gAnisoLimitMode = 1;
int gMasterTextureLimit = 0;
TexEnvNotifications gTexEnvNotifications;

// Collects the pointers before the callers act on them; the vector does not own the textures.
std::vector<Texture*> LoadedTextures()
{
    std::vector<Texture*> textures;
    Object::FindObjectsOfType(&textures, true);
    return textures;
}
} // namespace

Texture::Texture(BaseAllocator* allocator, ObjectCreationMode mode) : NamedObject(allocator, mode)
{
    // The device counter is atomic: textures may be made on the loading thread.
    if (GfxDevice* device = GetGfxDevicePtr())
        textureID = device->CreateTextureID();
}

// Unlinks the environments still using this texture, so none stays chained to a list head that is
// gone.
Texture::~Texture() { ListNode<Lumenform::TexEnv>::ClearList(texEnvUsers); }

void Texture::InitializeClass() { GetGraphicsResourceReloaders().reloadTextures = &Texture::ReloadAll; }

void Texture::CleanupClass()
{
    // Leaves a hook that another owner has installed since.
    if (GetGraphicsResourceReloaders().reloadTextures == &Texture::ReloadAll)
        GetGraphicsResourceReloaders().reloadTextures = nullptr;
}

void Texture::CheckConsistency()
{
    Super::CheckConsistency();
    m_TextureSettings.CheckConsistency();
}

void Texture::Reset()
{
    Super::Reset();
    m_LightmapFormat = 0;
}

void Texture::ApplySettings()
{
    m_TextureSettings.Apply(textureID, GetDimension(), HasMipMap());
    NotifyMipBiasChanged();
}

// An unchanged value returns early, which spares the device call and the notifications; the other
// setters work the same way.
void Texture::SetFilterMode(int mode)
{
    if (m_TextureSettings.m_FilterMode == mode)
        return;
    m_TextureSettings.m_FilterMode = mode;
    ApplySettings();
}

void Texture::SetAnisoLevel(int level)
{
    if (m_TextureSettings.m_Aniso == level)
        return;
    m_TextureSettings.m_Aniso = level;
    ApplySettings();
}

void Texture::SetMipMapBias(float bias)
{
    if (m_TextureSettings.m_MipBias == bias)
        return;
    m_TextureSettings.m_MipBias = bias;
    ApplySettings();
}

void Texture::SetWrapMode(int mode)
{
    if (m_TextureSettings.m_WrapMode == mode)
        return;
    m_TextureSettings.m_WrapMode = mode;
    ApplySettings();
}

void Texture::NotifyMipBiasChanged()
{
    // The list is circular with texEnvUsers as its head, so reaching the head ends the walk. A
    // callback may unlink its own environment, but not the following one, which is already held as
    // the next step.
    if (gTexEnvNotifications.mipBiasChanged == nullptr)
        return;
    // The successor is read first, so an environment may unlink itself while it is told.
    for (ListNode<Lumenform::TexEnv>* node = texEnvUsers.GetNext(); node != nullptr && node != &texEnvUsers;)
    {
        ListNode<Lumenform::TexEnv>* next = node->GetNext();
        gTexEnvNotifications.mipBiasChanged(**node, m_TextureSettings.m_MipBias);
        node = next;
    }
}

void Texture::NotifyUVScaleChanged()
{
    if (gTexEnvNotifications.uvScaleChanged == nullptr)
        return;
    // The successor is read first, so an environment may unlink itself while it is told.
    for (ListNode<Lumenform::TexEnv>* node = texEnvUsers.GetNext(); node != nullptr && node != &texEnvUsers;)
    {
        ListNode<Lumenform::TexEnv>* next = node->GetNext();
        gTexEnvNotifications.uvScaleChanged(**node, uvScaleX, uvScaleY);
        node = next;
    }
}

void Texture::SetTexEnvNotifications(const TexEnvNotifications& notifications) { gTexEnvNotifications = notifications; }

// Notifies even when the scale is unchanged, unlike the settings setters. SetTexelSize notifies
// nobody.
void Texture::SetUVScale(float x, float y)
{
    uvScaleX = x;
    uvScaleY = y;
    NotifyUVScaleChanged();
}

void Texture::SetTexelSize(float x, float y)
{
    texelSizeX = x;
    texelSizeY = y;
}

void Texture::SetAnisoLimit(int mode)
{
    if (mode == gAnisoLimitMode)
        return;
    gAnisoLimitMode = mode;
    // Mode 0 passes 1 and 1, mode 2 passes 9 and 16, and any other mode passes 1 and 16. The
    // limits are set before the loop so that each texture is applied under the new ones.
    TextureSettings::SetAnisoLimits(mode == 2 ? 9 : 1, mode == 0 ? 1 : 16);
    for (Texture* texture : LoadedTextures())
        texture->ApplySettings();
}

int Texture::GetAnisoLimit() { return gAnisoLimitMode; }

// Without reload the limit is only stored. A later call with the same limit returns early even if
// it asks for a reload, so ReloadAll must then be called directly.
void Texture::SetMasterTextureLimit(int limit, bool reload)
{
    if (limit == gMasterTextureLimit)
        return;
    gMasterTextureLimit = limit;
    if (reload)
        ReloadAll();
}

int Texture::GetMasterTextureLimit() { return gMasterTextureLimit; }

// Reload is virtual, so each kind of texture decides what it does; render textures do nothing
// here.
void Texture::ReloadAll()
{
    for (Texture* texture : LoadedTextures())
        texture->Reload();
}
