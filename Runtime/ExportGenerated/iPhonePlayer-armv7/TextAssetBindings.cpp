// Internal calls of TalmarEngine.TextAsset: the content as text and as bytes.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/TextAssetBindings.h"

#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Scripting/TextAsset.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <cstring>

namespace
{
TextAsset* Self(MonoObject* self)
{
    TextAsset* asset = ManagedObjectToNative<TextAsset>(self);
    if (asset == nullptr)
        RaiseNullReferenceException();
    return asset;
}

// The content as UTF-8 text: it ends at the first zero byte; invalid UTF-8 gives "".
MonoString* TextAsset_get_text(MonoObject* self)
{
    TextAsset* asset = Self(self);
    return asset ? NewManagedString(asset->GetScript().c_str()) : nullptr;
}

// Every byte of the content, zero bytes included; a new array on every call.
MonoArray* TextAsset_get_bytes(MonoObject* self)
{
    TextAsset* asset = Self(self);
    if (asset == nullptr)
        return nullptr;
    const std::string& bytes = asset->GetScript();
    MonoArray* array = NewManagedArray(mono_get_byte_class(), bytes.size());
    if (!bytes.empty())
        std::memcpy(mono_array_addr_with_size(array, 1, 0), bytes.data(), bytes.size());
    return array;
}

const InternalCallEntry kTextAssetBindings[] = {
    {"TalmarEngine.TextAsset::get_text", (const void*)&TextAsset_get_text},
    {"TalmarEngine.TextAsset::get_bytes", (const void*)&TextAsset_get_bytes},
};
} // namespace

void RegisterTextAssetInternalCalls()
{
    AddInternalCalls(kTextAssetBindings);
}
