// The process-wide Lumenform state and its creation and clean-up.
#include "External/lumenform/Library/LumenformGlobals.h"

#include "External/lumenform/Library/LumenformTags.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/RenderTextureGrabSource.h"
#include "External/lumenform/Library/ShaderKeyword.h"
#include "External/lumenform/Library/TexEnv.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/RenderTexture.h"

#include <climits>
#include <memory>

namespace
{
struct Globals
{
    Lumenform::PropertySheet properties;
    Lumenform::TexEnv defaultTexEnvs[Lumenform::kTexEnvDimensionCount];
};

// The function-local static is built on the first call, so it exists even when a static
// initializer of another source file asks for it. The pointer it holds is null before
// InitializeGlobals and again after CleanupGlobals.
std::unique_ptr<Globals>& GetGlobalsSlot()
{
    static std::unique_ptr<Globals> globals;
    return globals;
}

int gGlobalMaximumLOD = INT_MAX;

// RenderTexture::SetGlobalShaderProperty: the texture becomes the global property, its placement
// the identity.
void SetGlobalRenderTexture(FastPropertyName name, Texture* texture)
{
    Lumenform::GetGlobalProperties().SetTexture(name, texture).ResetPlacement();
}
} // namespace

namespace Lumenform
{
void InitializeGlobals()
{
    std::unique_ptr<Globals>& globals = GetGlobalsSlot();
    if (globals)
        return;
    globals = std::make_unique<Globals>();
    for (int dimension = 0; dimension < kTexEnvDimensionCount; ++dimension)
    {
        // The index of an entry equals its dimension, which GetDefaultTexEnv relies on.
        globals->defaultTexEnvs[dimension].dimension = dimension;
        globals->defaultTexEnvs[dimension].declaredDimension = dimension;
    }
    // Creating the state puts the limit back to INT_MAX, so a limit has to be set after the state
    // exists in order to last.
    gGlobalMaximumLOD = INT_MAX;
    RenderTexture::SetGlobalTextureSetter(&SetGlobalRenderTexture);
    SetGrabTextureSource(&GetRenderTextureGrabSource());
}

void CleanupGlobals()
{
    // The hooks go first: SetGlobalRenderTexture calls GetGlobalProperties, which would create the
    // state again if a render texture were set after the reset below.
    RenderTexture::SetGlobalTextureSetter(nullptr);
    SetGrabTextureSource(nullptr);
    GetGlobalsSlot().reset();
    FastPropertyName::Cleanup();
    ClearTagTable();
    ShaderKeyword::Cleanup();
}

PropertySheet& GetGlobalProperties()
{
    InitializeGlobals();
    return GetGlobalsSlot()->properties;
}

PropertySheet* GetGlobalPropertiesIfExists()
{
    Globals* globals = GetGlobalsSlot().get();
    return globals ? &globals->properties : nullptr;
}

TexEnv& GetDefaultTexEnv(int dimension)
{
    InitializeGlobals();
    // The range check must come before the indexing; -1 or 7 ends up at the entry of kTexDimAny.
    if (dimension < 0 || dimension >= kTexEnvDimensionCount)
        dimension = kTexDimAny;
    return GetGlobalsSlot()->defaultTexEnvs[dimension];
}

int GetGlobalMaximumLOD() { return gGlobalMaximumLOD; }
void SetGlobalMaximumLOD(int lod) { gGlobalMaximumLOD = lod; }
} // namespace Lumenform
