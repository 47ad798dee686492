// ImageFilters: the ordered filter list, the camera's intermediate texture, the filter run and the
// blit quads.
#include "Runtime/Camera/ImageFilters.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Camera/BuiltinShader.h"
#include "Runtime/Camera/DeviceHelpers.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>
#include <vector>

namespace
{
const FastPropertyName& MainTexName()
{
    static const FastPropertyName name("_MainTex");
    return name;
}

const FastPropertyName& BlurOffsetsName()
{
    static const FastPropertyName name("_BlurOffsets");
    return name;
}

bool gWarnedNoRenderTextures = false;
int gBlitCopyMaterialID = 0;

int IDOf(const Object* object) { return object != nullptr ? object->GetInstanceID() : 0; }

RenderTexture* TextureOf(int instanceID)
{
    return instanceID != 0 ? dynamic_pptr_cast<RenderTexture>(Object::IDToPointer(instanceID)) : nullptr;
}

// A temporary the chain held goes back to the pool, or is forgotten by it when a script destroyed it.
void ReleaseTemporary(int instanceID)
{
    if (RenderBufferManager* pool = GetRenderBufferManagerPtr())
        pool->ReleaseTempBufferID(instanceID);
}

bool CanUseImageFilters() { return RenderTexture::IsEnabled() && GetGraphicsCaps().npot != 0; }

// A texture whose texel height is negative holds its image upside down.
bool IsFlipped(const RenderTexture* texture) { return texture != nullptr && texture->GetTexelSizeY() < 0.0F; }

// Devices that keep render targets upright never hand out a flipped temporary.
void ApplyFlipRule(RenderTexture* texture)
{
    if (texture == nullptr || GetGfxDevice().GetRenderTargetFlip())
        return;
    texture->SetTexelSize(texture->GetTexelSizeX(), std::fabs(texture->GetTexelSizeY()));
}

// Target and "_MainTex"; answers whether the source is flipped.
bool BeginBlit(Texture* source, RenderTexture* destination, Talmar::Material& material)
{
    RenderTexture::SetActive(destination);
    if (source == nullptr)
        return false;
    if (material.HasProperty(MainTexName()))
        material.SetTexture(MainTexName(), source);
    // Only a render texture can be stored upside down.
    return IsFlipped(dynamic_pptr_cast<RenderTexture>(source));
}

void DrawBlitQuad(GfxDevice& device, bool flipped)
{
    const float bottom = flipped ? 1.0F : 0.0F;
    const float top = 1.0F - bottom;
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateColor(1, 1, 1, 1);
    device.ImmediateTexCoordAll(0, bottom);
    device.ImmediateVertex(0, 0, 0.1F);
    device.ImmediateTexCoordAll(0, top);
    device.ImmediateVertex(0, 1, 0.1F);
    device.ImmediateTexCoordAll(1, top);
    device.ImmediateVertex(1, 1, 0.1F);
    device.ImmediateTexCoordAll(1, bottom);
    device.ImmediateVertex(1, 0, 0.1F);
    device.ImmediateEnd();
}
} // namespace

ImageFilters::~ImageFilters()
{
    if (m_FirstSource != nullptr)
        if (RenderBufferManager* pool = GetRenderBufferManagerPtr())
            pool->ReleaseTempBuffer(m_FirstSource);
}

void ImageFilters::AddImageFilter(const ImageFilter& filter)
{
    const int order = filter.order != nullptr ? filter.order(filter.object) : 0;
    size_t at = m_Filters.size();
    while (at > 0)
    {
        const ImageFilter& previous = m_Filters[at - 1];
        const int previousOrder = previous.order != nullptr ? previous.order(previous.object) : 0;
        if (previousOrder <= order)
            break;
        --at;
    }
    m_Filters.insert(m_Filters.begin() + at, filter);
}

void ImageFilters::RemoveImageFilter(const ImageFilter& filter)
{
    size_t kept = 0;
    for (size_t i = 0; i < m_Filters.size(); ++i)
        if (!(m_Filters[i] == filter))
            m_Filters[kept++] = m_Filters[i];
    m_Filters.resize_uninitialized(kept);
}

RenderTexture* ImageFilters::GetTemporaryTexture(bool withDepth)
{
    RenderBufferManager* pool = GetRenderBufferManagerPtr();
    if (pool == nullptr)
        return nullptr;
    RenderTexture* texture = pool->GetTempBuffer(-1, -1, withDepth ? 2 : 0, 0, false, false);
    ApplyFlipRule(texture);
    return texture;
}

void ImageFilters::Prepare(bool force)
{
    if (m_Filters.empty() && !force)
        return;
    if (!CanUseImageFilters())
    {
        if (!gWarnedNoRenderTextures)
        {
            gWarnedNoRenderTextures = true;
            ErrorString("can't use image filters (npot-RT are not supported or RT are disabled completely)");
        }
        return;
    }
    if (m_FirstSource != nullptr)
        GetRenderBufferManager().ReleaseTempBuffer(m_FirstSource);
    m_FirstSource = GetTemporaryTexture(true);
}

bool ImageFilters::DoRender(RenderTexture* destination, bool blitAtEnd, int ownerID)
{
    if (!CanUseImageFilters())
        return true;
    // Filters are scripts: they may add or remove filters, or destroy textures, components, the
    // camera that owns this list (and with it this list) or everything. Run a copy, each entry
    // checked by instance ID first; hold the textures by instance ID and look each up again after
    // every filter. Nothing below the loop touches this object.
    struct Step
    {
        ImageFilter filter;
        int instanceID;
    };
    std::vector<Step> steps;
    steps.reserve(m_Filters.size());
    for (const ImageFilter& filter : m_Filters)
        steps.push_back({filter, filter.object != nullptr ? filter.object->GetInstanceID() : 0});

    int sourceID = IDOf(m_FirstSource);
    m_FirstSource = nullptr;
    int spareID = 0;
    const int destinationID = IDOf(destination);
    bool ownerStands = true;
    // The chain ends early when a texture it holds is gone; the last image that stands is then
    // copied to the destination, so that the frame still reaches it.
    bool broken = false;
    for (size_t i = 0; i < steps.size(); ++i)
    {
        const bool last = i + 1 == steps.size();
        int targetID = 0;
        if (last)
            targetID = destinationID;
        else
        {
            if (TextureOf(spareID) == nullptr)
            {
                ReleaseTemporary(spareID);
                spareID = IDOf(GetTemporaryTexture(false));
            }
            targetID = spareID;
        }
        RenderTexture* source = TextureOf(sourceID);
        RenderTexture* target = TextureOf(targetID);
        if ((sourceID != 0 && source == nullptr) || (targetID != 0 && target == nullptr))
        {
            broken = true;
            break;
        }
        const Step& step = steps[i];
        if (step.filter.render != nullptr && Object::IDToPointer(step.instanceID) == step.filter.object)
            step.filter.render(step.filter.object, source, target);
        ownerStands = ownerID == 0 || Object::IDToPointer(ownerID) != nullptr;
        if (RenderTexture* stillSource = TextureOf(sourceID))
            ApplyFlipRule(stillSource);
        // With three textures in play (first source, spare, destination) the one that leaves the
        // rotation goes back to the pool at once, so the first source is never lost.
        const int leavingID = spareID;
        spareID = sourceID;
        sourceID = targetID;
        if (leavingID != 0 && leavingID != spareID && leavingID != sourceID)
            ReleaseTemporary(leavingID);
        if (!ownerStands)
            break;
        if (!last && ((spareID != 0 && TextureOf(spareID) == nullptr) || (targetID != 0 && TextureOf(targetID) == nullptr)))
        {
            broken = true;
            break;
        }
    }
    if ((blitAtEnd && steps.empty()) || (broken && ownerStands))
    {
        // The image in hand, else the one before it; a destination that is gone leaves the back buffer.
        RenderTexture* image = TextureOf(sourceID) != nullptr && sourceID != destinationID ? TextureOf(sourceID)
                                                                                           : TextureOf(spareID);
        RenderTexture* target = TextureOf(destinationID);
        RenderTexture::SetActive(target);
        if (image != nullptr)
            BlitCopy(image, target);
    }

    // After the last filter the source is the caller's destination, which is not the pool's.
    if (sourceID != destinationID)
        ReleaseTemporary(sourceID);
    if (spareID != destinationID)
        ReleaseTemporary(spareID);
    return ownerStands;
}

Talmar::Material* ImageFilters::GetBlitCopyMaterial()
{
    if (Talmar::Material* material = dynamic_pptr_cast<Talmar::Material>(Object::IDToPointer(gBlitCopyMaterialID)))
        return material;
    Shader* shader = GetBuiltinShader("Internal-BlitCopy.shader");
    if (shader == nullptr)
        return nullptr;
    Talmar::Material* material = Talmar::Material::CreateMaterial(*shader, 13);
    gBlitCopyMaterialID = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}

void ImageFilters::Blit(Texture* source, RenderTexture* destination, Talmar::Material* material, int pass)
{
    if (material == nullptr)
        return;
    const bool flipped = BeginBlit(source, destination, *material);
    GfxDevice& device = GetGfxDevice();
    DeviceMatricesState matrices;
    matrices.Save();
    LoadFullScreenOrthoMatrix(-1.0F, 100.0F);
    const int passCount = material->GetPassCount();
    if (pass == -1)
    {
        for (int i = 0; i < passCount; ++i)
            if (material->SetPass(i) != nullptr)
                DrawBlitQuad(device, flipped);
    }
    else if (pass < 0 || pass >= passCount)
        ErrorString("Invalid pass number for Graphics.Blit");
    else if (material->SetPass(pass) != nullptr)
        DrawBlitQuad(device, flipped);
    matrices.Restore();
}

void ImageFilters::BlitCopy(Texture* source, RenderTexture* destination)
{
    Blit(source, destination, GetBlitCopyMaterial(), -1);
}

void ImageFilters::BlitMultiTap(Texture* source, RenderTexture* destination, Talmar::Material* material,
                                const Vector2f* offsets, int count)
{
    if (material == nullptr)
        return;
    if (offsets == nullptr)
        count = 0;
    const bool flipped = BeginBlit(source, destination, *material);
    const int width = source != nullptr ? source->GetDataWidth() : 0;
    const int height = source != nullptr ? source->GetDataHeight() : 0;
    const float tx = width != 0 ? 1.0F / static_cast<float>(width) : 0.0F;
    const float ty = height != 0 ? 1.0F / static_cast<float>(height) : 0.0F;
    GfxDevice& device = GetGfxDevice();
    DeviceMatricesState matrices;
    matrices.Save();
    LoadFullScreenOrthoMatrix(-1.0F, 100.0F);

    const float c = flipped ? 1.0F : 0.0F;
    const float d = 1.0F - c;
    const float corners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const float bases[4][2] = {{0, c}, {0, d}, {1, d}, {1, c}};
    const float vSign = flipped ? -1.0F : 1.0F;
    const int passCount = material->GetPassCount();
    for (int pass = 0; pass < passCount; ++pass)
    {
        const float firstX = count > 0 ? offsets[0].x : 0.0F;
        const float firstY = count > 0 ? offsets[0].y : 0.0F;
        material->SetColor(BlurOffsetsName(), ColorRGBAf(firstX, firstY, 0.0F, flipped ? 1.0F : 0.0F));
        if (material->SetPass(pass) == nullptr)
            continue;
        device.ImmediateBegin(kPrimitiveQuads);
        for (int corner = 0; corner < 4; ++corner)
        {
            for (int tap = 0; tap < count; ++tap)
                device.ImmediateTexCoord(tap, bases[corner][0] + tx * offsets[tap].x,
                                         bases[corner][1] + ty * offsets[tap].y * vSign);
            device.ImmediateVertex(corners[corner][0], corners[corner][1], 0.1F);
        }
        device.ImmediateEnd();
    }
    matrices.Restore();
}
