// Internal calls of the Renderer group: so far a renderer's lightmap tiling and offset, which the
// lightmap coordinate of ray hits reads.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RendererBindings.h"

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"

namespace
{
Renderer* Self(MonoObject* self)
{
    Renderer* native = ManagedObjectToNative<Renderer>(self);
    if (native == nullptr)
        RaiseNullReferenceException();
    return native;
}

void Renderer_INTERNAL_get_lightmapTilingOffset(MonoObject* self, Vector4f* value)
{
    if (Renderer* renderer = Self(self))
        *value = renderer->GetLightmapTilingOffset();
}

void Renderer_INTERNAL_set_lightmapTilingOffset(MonoObject* self, const Vector4f* value)
{
    if (Renderer* renderer = Self(self))
        renderer->SetLightmapTilingOffset(*value);
}

const InternalCallEntry kRendererBindings[] = {
    {"TalmarEngine.Renderer::INTERNAL_get_lightmapTilingOffset", (const void*)&Renderer_INTERNAL_get_lightmapTilingOffset},
    {"TalmarEngine.Renderer::INTERNAL_set_lightmapTilingOffset", (const void*)&Renderer_INTERNAL_set_lightmapTilingOffset},
};
} // namespace

void RegisterRendererInternalCalls()
{
    AddInternalCalls(kRendererBindings);
}
