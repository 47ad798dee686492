// SplatDatabase: the stored form, the alpha-map textures and their weights, and the base map
// blended from every layer in 16.16 fixed point.
#include "Runtime/Terrain/SplatDatabase.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Allocator.h"
#include "Runtime/BaseClasses/ClassIDs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Keeps terrain layer weights four to a texture, one per channel, and turns them with the layers'
// own textures into a single base map. Changing the layers or a resolution blends the base map at
// once, while writing weights or waking after a load only sets m_BasemapDirty, which
// RecalculateBasemapIfDirty acts on later. Blending reads the weights through GetAlphamapPixels
// and walks each layer's texture with a SplatSampler. It can run without uploading;
// m_BasemapPrepared then records that the pixels are ready, and UploadBasemap must follow on its
// own.
template <class TransferFunction> void SplatPrototype::Transfer(TransferFunction& transfer)
{
    TRANSFER(texture);
    TRANSFER(tileSize);
    TRANSFER(tileOffset);
}

// The base map and m_MadeAlphaTextures are not stored. The base map can be blended again from
// these members, and alpha maps read from a file count as given rather than made here.
template <class TransferFunction> void SplatDatabase::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Splats);
    TRANSFER(m_AlphaTextures);
    TRANSFER(m_AlphamapResolution);
    TRANSFER(m_BaseMapResolution);
}

INSTANTIATE_TEMPLATE_TRANSFER(SplatPrototype)
INSTANTIATE_TEMPLATE_TRANSFER(SplatDatabase)

namespace
{
const int kWrapClamp = 1;
// The alpha channel is the weight of a map's fourth layer, not opacity, so it is 0 here too.
const ColorRGBAf kFirstLayer(1.0F, 0.0F, 0.0F, 0.0F);
const ColorRGBAf kNoLayer(0.0F, 0.0F, 0.0F, 0.0F);

// A texture by instance ID, live or loaded, from whichever thread asks.
Texture2D* FindTextureAnyThread(int instanceID)
{
    // An object of another type under this ID gives null, just as a missing one does.
    return dynamic_cast<Texture2D*>(FindOrLoadObjectAnyThread(instanceID));
}

int ClampResolution(int value)
{
    return std::clamp(value, SplatDatabase::kMinResolution, SplatDatabase::kMaxResolution);
}

// Reads one splat texture for the base map: nearest texel, wrapping, 16.16 steps.
struct SplatSampler
{
    // One mip level of the layer's texture. The row pointer below points into this vector, so it
    // must not be resized while a row is being blended.
    std::vector<ColorRGBA32> texels;
    int width = 1;
    // The zero defaults matter: a sampler given a single texel and nothing else stays on that
    // texel, because its masks and steps are 0.
    UInt32 maskX = 0, maskY = 0, stepX = 0, stepY = 0, offsetX = 0, startY = 0;
    UInt32 x = 0, y = 0;
    const ColorRGBA32* row = nullptr;
};

// A 16.16 value truncated toward zero; values that are not finite (a zero tile size or terrain
// size in loaded data) count as 0 and huge ones are held within 32 bits.
UInt32 ToFixed(float value)
{
    const double v = (double)value * 65536.0;
    if (!std::isfinite(v))
        return 0;
    // The step through SInt64 makes a negative value wrap modulo 2^32, so that masking it later
    // lands at the far end of the texture. For example -0.25 becomes 0xFFFFC000, and under the
    // mask of a 64-texel side 0x3FC000, which is 63.75.
    return (UInt32)(SInt64)std::clamp(v, -2147483648.0, 4294967295.0);
}

// A count truncated toward zero, 0 when not finite.
int Truncate(float value)
{
    // The upper bound is the largest float below 2^31; 2147483647 would round up to 2^31 as a
    // float and overflow the cast.
    return std::isfinite(value) ? (int)std::clamp(value, -2147483648.0F, 2147483520.0F) : 0;
}

// Calls f(channel, index) for every channel of alpha texture t's block colours that holds a layer,
// with the index of that layer's weight in the script array ((cell * n) + layer).
template <class F> void ForEachBlockWeight(size_t cells, int n, int t, F f, std::vector<ColorRGBAf>& block)
{
    // Zero or negative for a map past the last layer, so f is then not called. With n = 6 and t =
    // 1 there are 2 channels, and channel 1 of cell 3 goes with index 3 * 6 + 5 = 23.
    const int channels = std::min(4, n - 4 * t);
    for (size_t cell = 0; cell < cells; ++cell)
    {
        float* colour = &block[cell].r;
        for (int c = 0; c < channels; ++c)
            f(colour[c], cell * (size_t)n + (size_t)(4 * t + c));
    }
}

// The four bytes of a texel, each multiplied by the weight and shifted right by 8, as one value.
UInt32 Weighted(const ColorRGBA32& c, UInt32 w)
{
    // Full weight is 255, not 256, so a 255 byte comes out as 65025 >> 8 = 254.
    return ((c.r * w) >> 8) | (((c.g * w) >> 8) << 8) | (((c.b * w) >> 8) << 16) | (((c.a * w) >> 8) << 24);
}
} // namespace

SplatDatabase::~SplatDatabase()
{
    // RecalculateBasemap made this texture for this object alone, so it needs no ownership check
    // as the alpha maps do.
    DestroyObject(m_BaseMap);
    m_BaseMap = nullptr;
    // The alpha maps made here (at load, or for new layers) belong to this terrain data alone; those
    // it was given (read from a file, or another data's shared by a copy) go with their owner.
    for (int instanceID : m_MadeAlphaTextures)
        DestroyObject(FindTextureAnyThread(instanceID));
    m_MadeAlphaTextures.clear();
}

// Answers false when layers had to be dropped; clamping a resolution alone still answers true.
bool SplatDatabase::CheckConsistency()
{
    ClampResolutions();
    if ((int)m_Splats.size() <= kMaxLayers)
        return true;
    const std::string name = m_Owner != nullptr ? m_Owner->GetName() : std::string();
    ReportLogEntryString(FormatString("TerrainData '%s': %zu splat layers are more than the %d a terrain draws; the "
                                      "layers from %d on are dropped",
                                      name.c_str(), m_Splats.size(), kMaxLayers, kMaxLayers),
                         0, __FILE__, __LINE__, kError, m_Owner != nullptr ? m_Owner->GetInstanceID() : 0);
    m_Splats.resize((size_t)kMaxLayers);
    return false;
}

// Loaded values have not passed through the setters, and the base map size is a divisor when
// blending, so both are brought into range before use.
void SplatDatabase::ClampResolutions()
{
    m_AlphamapResolution = ClampResolution(m_AlphamapResolution);
    m_BaseMapResolution = ClampResolution(m_BaseMapResolution);
}

// Fills the top level only and derives the others from it. The texture must already be ARGB32,
// since the bytes are laid down in that order, four to a texel.
void SplatDatabase::InitializeAlphamap(Texture2D& texture, const ColorRGBAf& color)
{
    ImageReference image;
    if (!texture.GetImageReference(&image, 0, 0))
    {
        ErrorString("Unable to retrieve image reference");
        return;
    }
    const ColorRGBA32 c = ColorRGBA32::FromColorRGBAf(color);
    const UInt8 argb[4] = {c.a, c.r, c.g, c.b};
    for (int y = 0; y < image.GetHeight(); ++y)
    {
        UInt8* row = image.GetRowPtr(y);
        for (int x = 0; x < image.GetWidth(); ++x)
            std::memcpy(row + (size_t)x * 4, argb, 4);
    }
    texture.ApplyRebuildingMipmaps();
}

Texture2D* SplatDatabase::CreateAlphamapTexture(const ColorRGBAf& color)
{
    Texture2D* texture = CreateTexture2DObject();
    if (texture == nullptr)
        return nullptr;
    // The storage has to exist before InitializeAlphamap can fill it.
    texture->InitTexture(m_AlphamapResolution, m_AlphamapResolution, kTexFormatARGB32, kTextureInitMipMap);
    texture->SetWrapMode(kWrapClamp);
    InitializeAlphamap(*texture, color);
    texture->SetName(FormatString("SplatAlpha %u", (unsigned)m_AlphaTextures.size()).c_str());
    // Recorded so that the destructor knows this map is ours to destroy.
    m_MadeAlphaTextures.push_back(texture->GetInstanceID());
    return texture;
}

void SplatDatabase::AwakeFromLoad(int mode)
{
    if ((mode & kDidLoadThreaded) != 0)
        return;
    ClampResolutions();
    // Data that lists fewer alpha maps than its layers need gets the missing entries.
    if ((int)m_AlphaTextures.size() < AlphaTexturesNeeded())
        m_AlphaTextures.resize((size_t)AlphaTexturesNeeded());
    bool created = false;
    // Looks each map up by ID, so an entry whose texture no longer exists counts as missing too.
    // Only map 0 is filled with the first layer; giving later maps a weight as well would push a
    // texel's total past one full layer.
    for (int t = 0; t < AlphaTexturesNeeded(); ++t)
        if (FindTextureAnyThread(m_AlphaTextures[(size_t)t].GetInstanceID()) == nullptr)
        {
            m_AlphaTextures[(size_t)t] = CreateAlphamapTexture(t == 0 ? kFirstLayer : kNoLayer);
            created = true;
        }
    // The persistent manager prepares objects it reads on the main thread too: a base map blended
    // then from the same textures is kept (blending it again would say every missing layer twice).
    if (created || !m_BasemapPrepared)
        m_BasemapDirty = true;
}

// Maps that remain keep their painted weights; only added ones are filled.
void SplatDatabase::SetSplatPrototypes(const std::vector<SplatPrototype>& splats)
{
    // Rounds up to whole maps: 4 layers need 1, 5 need 2, none need 0.
    const size_t needed = (splats.size() + 3) / 4;
    while (m_AlphaTextures.size() < needed)
        m_AlphaTextures.push_back(CreateAlphamapTexture(m_AlphaTextures.empty() ? kFirstLayer : kNoLayer));
    for (size_t t = needed; t < m_AlphaTextures.size(); ++t)
    {
        const int instanceID = m_AlphaTextures[t].GetInstanceID();
        // Taken off the list first, so the destructor does not look up a texture that is already
        // gone.
        m_MadeAlphaTextures.erase(std::remove(m_MadeAlphaTextures.begin(), m_MadeAlphaTextures.end(), instanceID),
                                  m_MadeAlphaTextures.end());
        DestroyObject(m_AlphaTextures[t].Deref());
    }
    m_AlphaTextures.resize(needed);
    m_Splats = splats;
    // Runs last because blending reads both the new layers and the resized map list.
    RecalculateBasemap(true);
}

// The array holds width * height * n floats, with all layers of one cell together. A missing map
// is reported and skipped while the others are still written.
void SplatDatabase::SetAlphamaps(int x, int y, int width, int height, const float* weights)
{
    const int n = GetDepth();
    if (width <= 0 || height <= 0 || weights == nullptr)
        return;
    std::vector<ColorRGBAf> block((size_t)width * (size_t)height);
    for (int t = 0; t < (int)m_AlphaTextures.size(); ++t)
    {
        // Clears what the previous map left, so channels without a layer are written as 0.
        std::fill(block.begin(), block.end(), ColorRGBAf(0, 0, 0, 0));
        ForEachBlockWeight(block.size(), n, t, [&](float& channel, size_t weight) { channel = weights[weight]; }, block);
        Texture2D* texture = GetAlphamapTexture(t);
        if (texture == nullptr)
        {
            ErrorStringObject(FormatString("splatdatabase alphamap %d is null", t), m_Owner);
            continue;
        }
        texture->SetPixels(x, y, width, height, (int)block.size(), block.data());
        texture->ApplyRebuildingMipmaps();
    }
    // Only marked, so several writes in a row cost one blend.
    m_BasemapDirty = true;
}

void SplatDatabase::GetAlphamaps(int x, int y, int width, int height, float* weights)
{
    const int n = GetDepth();
    if (width <= 0 || height <= 0 || weights == nullptr)
        return;
    std::vector<ColorRGBAf> block((size_t)width * (size_t)height);
    for (int t = 0; t < (int)m_AlphaTextures.size(); ++t)
    {
        // Stays zero when the map is missing, so its layers read as weight 0 instead of the
        // previous map's values.
        std::fill(block.begin(), block.end(), ColorRGBAf(0, 0, 0, 0));
        Texture2D* texture = GetAlphamapTexture(t);
        if (texture == nullptr)
            ErrorStringObject(FormatString("splatdatabase alphamap %d is null", t), m_Owner);
        else
            texture->GetPixels(x, y, width, height, 0, block.data());
        ForEachBlockWeight(block.size(), n, t, [&](float& channel, size_t weight) { weights[weight] = channel; }, block);
    }
}

// Discards all painted weights: each map is reallocated and the terrain goes back to the first
// layer everywhere.
void SplatDatabase::SetAlphamapResolution(int resolution)
{
    m_AlphamapResolution = ClampResolution(resolution);
    for (int t = 0; t < (int)m_AlphaTextures.size(); ++t)
        if (Texture2D* texture = GetAlphamapTexture(t))
        {
            texture->InitTexture(m_AlphamapResolution, m_AlphamapResolution, kTexFormatARGB32, kTextureInitMipMap);
            InitializeAlphamap(*texture, t == 0 ? kFirstLayer : kNoLayer);
        }
    RecalculateBasemap(true);
}

void SplatDatabase::SetBaseMapResolution(int resolution)
{
    m_BaseMapResolution = ClampResolution(resolution);
    RecalculateBasemap(true);
}

// Null for an index out of range as well as for a missing texture. Blending may call this from the
// loading thread, hence the lookup by ID.
Texture2D* SplatDatabase::GetAlphamapTexture(int index) const
{
    if (index < 0 || index >= (int)m_AlphaTextures.size())
        return nullptr;
    return FindTextureAnyThread(m_AlphaTextures[(size_t)index].GetInstanceID());
}

// Writes Ra * Ra * n bytes, ordered by row, column and layer. Layers that no map covers are not
// written, so the caller must pass a zeroed buffer, as RecalculateBasemap does.
void SplatDatabase::GetAlphamapPixels(UInt8* buffer) const
{
    const int n = GetDepth();
    // Clamped again rather than trusting the member, which a const method cannot correct.
    const int ra = ClampResolution(m_AlphamapResolution);
    std::vector<ColorRGBA32> texels;
    for (int t = 0; t < (int)m_AlphaTextures.size(); ++t)
    {
        const int channels = std::min(4, n - 4 * t);
        if (channels <= 0)
            break;
        // A texture that is not Ra x Ra contributes over the rows and columns both have; the rest
        // reads as zero.
        int width = 0, height = 0;
        Texture2D* texture = GetAlphamapTexture(t);
        if (texture == nullptr)
            ErrorStringObject(FormatString("splatdatabase alphamap %d is null", t), m_Owner);
        else
        {
            width = std::max(texture->GetDataWidth(), 0);
            height = std::max(texture->GetDataHeight(), 0);
            texels.assign((size_t)width * (size_t)height, ColorRGBA32());
            // A failed read is treated as a texture of no size, so its layers come out as zero.
            if (texels.empty() || !texture->GetPixels32(0, texels.data()))
                width = height = 0;
        }
        for (int y = 0; y < ra; ++y)
            for (int x = 0; x < ra; ++x)
            {
                const bool inside = x < width && y < height;
                const ColorRGBA32 c = inside ? texels[(size_t)y * (size_t)width + (size_t)x] : ColorRGBA32();
                const UInt8 bytes[4] = {c.r, c.g, c.b, c.a};
                // With Ra = 64, n = 5 and t = 1, texel (2, 1) starts at (64 + 2) * 5 + 4 = 334.
                // Copying only the channels in use keeps the next texel's first layer intact.
                UInt8* out = buffer + ((size_t)y * (size_t)ra + (size_t)x) * (size_t)n + (size_t)(4 * t);
                for (int c2 = 0; c2 < channels; ++c2)
                    out[c2] = bytes[c2];
            }
    }
}

// Pass false to blend the pixels without registering or uploading the texture. The early returns
// leave the dirty flag as it was, so a map that was due is tried again.
void SplatDatabase::RecalculateBasemap(bool upload)
{
    ClampResolutions();
    const int r = m_BaseMapResolution;
    if (m_BaseMap == nullptr)
    {
        // Made without an instance ID: this may run on the loading thread; UploadBasemap registers it.
        const Object::RTTI* rtti = Object::FindRTTI(ClassID(Texture2D));
        if (rtti == nullptr || rtti->factory == nullptr)
            return;
        m_BaseMap = static_cast<Texture2D*>(rtti->factory(&GetDefaultAllocator(), kCreateObjectFromNonMainThread));
        if (m_BaseMap == nullptr)
            return;
        m_BaseMap->Reset();
        m_BaseMap->InitTexture(r, r, kTexFormatRGBA32, kTextureInitMipMap);
    }
    else if (m_BaseMap->GetDataWidth() != r || m_BaseMap->GetDataHeight() != r ||
             m_BaseMap->GetTextureFormat() != kTexFormatRGBA32 || !m_BaseMap->HasMipMap())
        m_BaseMap->InitTexture(r, r, kTexFormatRGBA32, kTextureInitMipMap);

    ImageReference image;
    if (!m_BaseMap->GetImageReference(&image, 0, 0))
        return;
    const int n = GetDepth();
    if (n == 0)
    {
        // Without layers the base map is opaque white.
        for (int y = 0; y < r; ++y)
            std::memset(image.GetRowPtr(y), 255, (size_t)r * 4);
    }
    else
    {
        const Vector3f size = m_Owner->GetHeightmap().GetSize();
        std::vector<SplatSampler> samplers((size_t)n);
        for (int i = 0; i < n; ++i)
        {
            SplatSampler& s = samplers[(size_t)i];
            const SplatPrototype& splat = m_Splats[(size_t)i];
            Texture2D* texture = FindTextureAnyThread(splat.texture.GetInstanceID());
            if (texture == nullptr)
            {
                ErrorStringObject(FormatString("Terrain splat %d is null.", i), m_Owner);
                // A missing texture blends as plain white in proportion to its weight, rather than
                // leaving a hole.
                s.texels.assign(1, ColorRGBA32(255, 255, 255, 255));
                continue;
            }
            const int w = texture->GetDataWidth(), h = texture->GetDataHeight();
            // How often the texture repeats across the terrain. A size of 512 with 16-unit tiles
            // gives 32 repeats, so a 1024 base map spends 32 texels on each.
            const float tilesX = size.x / splat.tileSize.x, tilesZ = size.z / splat.tileSize.y;
            int a = Truncate((float)r / tilesX), b = Truncate((float)r / tilesZ);
            // A repeat smaller than one base texel, or a size that is not finite, would otherwise
            // divide by zero below.
            a = a > 0 ? a : 1;
            b = b > 0 ? b : 1;
            // Picks the level whose texels are about as large as the base map's, to avoid shimmer
            // from skipped texels. A 256 x 256 texture over 32 x 32 base texels has ratio 64; half
            // of log2(64) is 3, and level 3 is 32 x 32.
            const int ratio = (w * h) / (a * b);
            int mip = ratio > 1 ? (int)(std::log2((float)ratio) * 0.5F) : 0;
            mip = mip < 0 ? 0 : std::min(mip, std::max(texture->CountMipmaps() - 1, 0));
            // Small levels are held at the format's minimum: with a minimum of 4, level 7 of a 256
            // texture counts as 4 wide, not 2.
            const int minimum = GetTextureFormatMinimumSize(texture->GetTextureFormat());
            const int mw = std::max(w >> mip, minimum), mh = std::max(h >> mip, minimum);
            s.texels.assign((size_t)mw * (size_t)mh, ColorRGBA32());
            if (!texture->GetPixels32(mip, s.texels.data()))
            {
                std::fill(s.texels.begin(), s.texels.end(), ColorRGBA32());
                ErrorStringObject("Failed to get pixels of splat texture", m_Owner);
            }
            s.width = mw;
            // For a power-of-two size, ANDing with this wraps a 16.16 position: 64 gives 0x3FFFFF,
            // so the whole part stays within 0 ... 63.
            s.maskX = ((UInt32)mw << 16) - 1;
            s.maskY = ((UInt32)mh << 16) - 1;
            // Source texels per base texel: 32 texels * 32 repeats / 1024 is 1.0, or 65536.
            s.stepX = ToFixed((float)mw * tilesX / (float)r);
            s.stepY = ToFixed((float)mh * tilesZ / (float)r);
            // The terrain size cancels out, leaving offset / tile size in texels: an offset of 4
            // on 16-unit tiles at 32 texels is 8.
            s.offsetX = ToFixed(splat.tileOffset.x / size.x * tilesX * (float)mw);
            // The half step samples at the middle of a base texel. Halving as a signed number
            // keeps the direction of a negative step.
            s.startY = (ToFixed(splat.tileOffset.y / size.z * tilesZ * (float)mh) + (UInt32)((SInt32)s.stepY / 2)) &
                       s.maskY;
        }

        const int ra = m_AlphamapResolution;
        std::vector<UInt8> alpha((size_t)n * (size_t)ra * (size_t)ra);
        GetAlphamapPixels(alpha.data());
        // Rounded down, so the last row and column stay below Ra. With Ra = 512 and r = 1024 the
        // step is 0.5, and base row 5 reads alpha row 2.
        const UInt32 alphaStep = ((UInt32)ra << 16) / (UInt32)r;
        for (SplatSampler& s : samplers)
            s.y = s.startY;
        for (int j = 0; j < r; ++j)
        {
            const size_t ay = (size_t)(((UInt32)j * alphaStep) >> 16);
            for (SplatSampler& s : samplers)
            {
                // Each row starts again from the same column, while y carries on from row to row.
                s.x = (s.offsetX + (UInt32)((SInt32)s.stepX / 2)) & s.maskX;
                s.row = s.texels.data() + (size_t)s.width * (size_t)(s.y >> 16);
            }
            UInt32* out = reinterpret_cast<UInt32*>(image.GetRowPtr(j));
            for (int k = 0; k < r; ++k)
            {
                const size_t ax = (size_t)(((UInt32)k * alphaStep) >> 16);
                const UInt8* weights = alpha.data() + (ay * (size_t)ra + ax) * (size_t)n;
                UInt32 sum = 0;
                for (int i = 0; i < n; ++i)
                {
                    SplatSampler& s = samplers[(size_t)i];
                    // All four bytes are added in one go. This relies on a texel's weights
                    // totalling about 255 at most, which keeps each byte's sum below 256 and out
                    // of its neighbour.
                    sum += Weighted(s.row[s.x >> 16], weights[i]);
                    s.x = (s.x + s.stepX) & s.maskX;
                }
                // Stored as the bytes r, g, b, a of the sum.
                const ColorRGBA32 texel(sum);
                std::memcpy(out + k, &texel, 4);
            }
            for (SplatSampler& s : samplers)
                s.y = (s.y + s.stepY) & s.maskY;
        }
    }
    // Must follow the blend and precede the upload, since the lower levels derive from the pixels
    // just written.
    m_BaseMap->RebuildMipMap();
    if (upload)
        UploadBasemap();
    // Tells AwakeFromLoad whether a blended map is still waiting for its upload.
    m_BasemapPrepared = !upload;
    m_BasemapDirty = false;
}

bool SplatDatabase::RecalculateBasemapIfDirty()
{
    if (!m_BasemapDirty)
        return false;
    RecalculateBasemap(true);
    return true;
}

void SplatDatabase::UploadBasemap()
{
    if (m_BaseMap == nullptr)
        return;
    // ID 0 marks a map not yet registered. This happens once; later uploads reuse the same object
    // and its ID.
    if (m_BaseMap->GetInstanceID() == 0)
    {
        Object::AllocateInstanceID(m_BaseMap);
        m_BaseMap->SetHideFlags(kHideAndDontSave);
        // Keeps filtering at the terrain's border from mixing in the opposite edge.
        m_BaseMap->SetWrapMode(kWrapClamp);
    }
    m_BaseMap->AwakeAfterLoad(kDefaultAwakeFromLoad);
    m_BasemapPrepared = false;
}
