// Internal calls of WWW: the managed request's first field holds the native request, of which it
// owns one reference. Once disposed, every call but error raises.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/WWWBindings.h"

#include "Runtime/ExportGenerated/iPhonePlayer-armv7/AsyncOperationBindings.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "Runtime/Misc/WWW.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace
{
typedef unsigned char ScriptBool; // the runtime's one-byte boolean

WWW*& RequestField(MonoObject* self)
{
    return *reinterpret_cast<WWW**>(reinterpret_cast<char*>(self) + sizeof(MonoObject));
}

// The live request, or null with a pending NullReferenceException.
WWW* GetRequest(MonoObject* self)
{
    WWW* request = self != nullptr ? RequestField(self) : nullptr;
    if (request == nullptr)
        RaiseNullReferenceExceptionFormat("WWW class has already been disposed.");
    return request;
}

// Results other than the asset bundle are refused for requests served from the download cache.
bool RefuseCached(WWW& request)
{
    if (!request.IsCached())
        return false;
    ErrorString("WWWCached data can only be accessed using the assetBundle property!");
    return true;
}

// The managed object holds its own reference to the request.
void StoreRequest(MonoObject* self, WWW* request)
{
    if (request != nullptr)
        request->Retain();
    RequestField(self) = request;
}

void WWW_InitWWW(MonoObject* self, MonoString* url, MonoArray* postData, MonoArray* headers)
{
    ReleaseQueuedScriptHandles();
    std::string address = ManagedStringToStdString(url);
    WWWHeaders table;
    if (headers != nullptr)
    {
        uintptr_t count = mono_array_length(headers);
        for (uintptr_t i = 0; i + 1 < count; i += 2)
        {
            std::string name = ManagedStringToStdString(mono_array_get(headers, MonoString*, i));
            table[name] = ManagedStringToStdString(mono_array_get(headers, MonoString*, i + 1));
        }
    }
    const void* body = nullptr;
    int length = -1;
    if (postData != nullptr)
    {
        length = (int)mono_array_length(postData);
        body = mono_array_addr_with_size(postData, 1, 0);
    }
    StoreRequest(self, CreateWWW(address.c_str(), body, length, table));
}

// The cached request serves the bundle from the download cache, or downloads it and stores it there.
void WWW_CtorCached(MonoObject* self, MonoString* url, int version)
{
    ReleaseQueuedScriptHandles();
    std::string address = ManagedStringToStdString(url);
    StoreRequest(self, new WWWCached(address.c_str(), version)); // owned by its reference count
}

// Dispose (cancel true, main thread) cancels and releases at once; the finaliser (cancel false,
// finaliser thread) only queues the release for the main thread. The field is cleared so a second
// call does nothing.
void WWW_DestroyWWW(MonoObject* self, ScriptBool cancel)
{
    WWW* request = RequestField(self);
    if (request == nullptr)
        return;
    RequestField(self) = nullptr;
    if (!cancel)
    {
        QueueWWWRelease(request);
        return;
    }
    ReleaseQueuedScriptHandles();
    request->Cancel();
    request->Release();
}

ScriptBool WWW_get_isDone(MonoObject* self)
{
    WWW* request = GetRequest(self);
    return request != nullptr && request->IsDone() ? 1 : 0;
}

float WWW_get_progress(MonoObject* self)
{
    WWW* request = GetRequest(self);
    return request != nullptr ? request->GetProgress() : 0.0F;
}

float WWW_get_uploadProgress(MonoObject* self)
{
    WWW* request = GetRequest(self);
    return request != nullptr ? request->GetUploadProgress() : 0.0F;
}

MonoString* WWW_get_error(MonoObject* self)
{
    WWW* request = RequestField(self);
    if (request == nullptr)
        return NewManagedString("WWW request was cancelled");
    const char* error = request->IsDone() ? request->GetError() : nullptr;
    return error != nullptr ? NewManagedString(error) : nullptr;
}

MonoArray* WWW_get_bytes(MonoObject* self)
{
    WWW* request = GetRequest(self);
    if (request == nullptr || RefuseCached(*request))
        return nullptr;
    if (request->GetSecurityPolicy() != 1)
    {
        RaiseSecurityExceptionFormat("No valid crossdomain policy available to allow access");
        return nullptr;
    }
    const std::uint8_t* data = request->IsDownloadFinished() ? request->GetData() : nullptr;
    // A download never holds more than a script's array can (a larger one ended with an error and
    // no bytes); the check keeps a size that would not fit from reaching the copy all the same.
    const size_t size = data != nullptr ? request->GetSize() : 0;
    if (size > static_cast<size_t>(INT32_MAX))
        return NewManagedArray(mono_get_byte_class(), 0);
    MonoArray* array = NewManagedArray(mono_get_byte_class(), size);
    if (array != nullptr && size > 0)
        std::memcpy(mono_array_addr_with_size(array, 1, 0), data, size);
    return array;
}

int WWW_get_size(MonoObject* self)
{
    WWW* request = GetRequest(self);
    if (request == nullptr || !request->IsDownloadFinished())
        return 0;
    const size_t size = request->GetSize();
    return size > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(size);
}

// The one result a request served from the download cache gives; null while there is no bundle.
MonoObject* WWW_get_assetBundle(MonoObject* self)
{
    WWW* request = GetRequest(self);
    return request != nullptr ? GetManagedWrapper(GetAssetBundleOfWWW(*request)) : nullptr;
}

MonoString* WWW_get_responseHeadersString(MonoObject* self)
{
    WWW* request = GetRequest(self);
    if (request == nullptr)
        return nullptr;
    return NewManagedString(request->GetResponseHeaders().c_str());
}

MonoString* WWW_get_url(MonoObject* self)
{
    WWW* request = GetRequest(self);
    return request != nullptr ? NewManagedString(request->GetUrl()) : nullptr;
}

int WWW_get_threadPriority(MonoObject* self)
{
    WWW* request = GetRequest(self);
    return request != nullptr ? request->GetThreadPriority() : 0;
}

void WWW_set_threadPriority(MonoObject* self, int priority)
{
    if (WWW* request = GetRequest(self))
        request->SetThreadPriority(priority);
}

// The most bytes the body may hold; 0 or less: as many as the engine allows.
int WWW_get_sizeLimit(MonoObject* self)
{
    WWW* request = GetRequest(self);
    if (request == nullptr)
        return 0;
    const std::uint64_t limit = request->GetSizeLimit();
    return limit > static_cast<std::uint64_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(limit);
}

void WWW_set_sizeLimit(MonoObject* self, int bytes)
{
    if (WWW* request = GetRequest(self))
        request->SetSizeLimit(bytes > 0 ? static_cast<std::uint64_t>(bytes) : 0);
}

// Decodes the finished download into the texture (PNG, JPEG, else the placeholder). A download the
// cross-domain policy does not allow leaves a texture scripts may not read, and from then on the
// screen may not be read back.
void DecodeDownloadInto(WWW& request, Texture2D& texture, int compressionRequest)
{
    const bool finished = request.IsDownloadFinished();
    LoadMemoryBufferIntoTexture(texture, finished ? request.GetData() : nullptr, finished ? request.GetSize() : 0,
                                compressionRequest);
    if (request.GetSecurityPolicy() != 1)
    {
        texture.SetReadAllowed(false);
        Texture2D::DisallowScreenReadback();
    }
}

// A new texture on every read: the download decoded, or the placeholder while it is not finished.
MonoObject* WWW_get_texture(MonoObject* self)
{
    WWW* request = GetRequest(self);
    if (request == nullptr || RefuseCached(*request))
        return nullptr;
    Texture2D* texture = CreateTexture2DObject();
    DecodeDownloadInto(*request, *texture, 0);
    return GetManagedWrapper(texture);
}

// Nothing until the download is finished; then the bytes go into the script's texture.
void WWW_LoadImageIntoTexture(MonoObject* self, MonoObject* textureWrapper)
{
    WWW* request = GetRequest(self);
    if (request == nullptr || RefuseCached(*request) || !request->IsDownloadFinished())
        return;
    Texture2D* texture = ManagedObjectToNative<Texture2D>(textureWrapper);
    if (texture == nullptr)
    {
        RaiseNullReferenceException();
        return;
    }
    const TextureFormat format = texture->GetTextureFormat();
    const bool compressed = format == kTexFormatDXT1 || format == kTexFormatDXT3 || format == kTexFormatDXT5;
    DecodeDownloadInto(*request, *texture, compressed ? 2 : 0);
}

// A new clip of the download (3D or not), streaming from it (while it downloads when stream is set);
// null for a URL whose extension names no sound type of this platform.
MonoObject* WWW_GetAudioClip(MonoObject* self, ScriptBool threeD, ScriptBool stream)
{
    WWW* request = GetRequest(self);
    if (request == nullptr || RefuseCached(*request))
        return nullptr;
    AudioClip* clip = CreateObjectFromCode<AudioClip>();
    clip->Set3D(threeD != 0);
    if (!clip->InitStream(request, stream != 0))
    {
        DestroyObject(clip);
        return nullptr;
    }
    return GetManagedWrapper(clip);
}

// This platform has no ogg clip type: the message comes before any other test.
MonoObject* WWW_get_oggVorbis(MonoObject*)
{
    ErrorString("Streaming of 'ogg' on this platform is not supported");
    return nullptr;
}

void WWW_LoadTalmarWeb(MonoObject* self)
{
    WWW* request = GetRequest(self);
    if (request == nullptr)
        return;
    ErrorString(FormatString("Requested loading talmar web file %s. This will only be loaded in the web player.",
                             request->GetUrl()));
}

// Fetches the URL to the end on the calling thread; "" without a body.
MonoString* WWW_GetURL(MonoString* url)
{
    std::string address = ManagedStringToStdString(url);
    WWW* request = CreateWWW(address.c_str(), nullptr, -1, WWWHeaders());
    if (request == nullptr)
        return NewManagedString("");
    request->Retain();
    while (!request->IsDone())
        Thread::Sleep(0.001);
    std::string body;
    if (request->GetData() != nullptr)
        body.assign(reinterpret_cast<const char*>(request->GetData()), request->GetSize());
    request->Release();
    return NewManagedStringFromBuffer(body.data(), body.size());
}

const InternalCallEntry kWWWBindings[] = {
    {"TalmarEngine.WWW::InitWWW", (const void*)&WWW_InitWWW},
    {"TalmarEngine.WWW::.ctor(string,int)", (const void*)&WWW_CtorCached},
    {"TalmarEngine.WWW::DestroyWWW", (const void*)&WWW_DestroyWWW},
    {"TalmarEngine.WWW::get_isDone", (const void*)&WWW_get_isDone},
    {"TalmarEngine.WWW::get_progress", (const void*)&WWW_get_progress},
    {"TalmarEngine.WWW::get_uploadProgress", (const void*)&WWW_get_uploadProgress},
    {"TalmarEngine.WWW::get_error", (const void*)&WWW_get_error},
    {"TalmarEngine.WWW::get_bytes", (const void*)&WWW_get_bytes},
    {"TalmarEngine.WWW::get_size", (const void*)&WWW_get_size},
    {"TalmarEngine.WWW::get_assetBundle", (const void*)&WWW_get_assetBundle},
    {"TalmarEngine.WWW::get_texture", (const void*)&WWW_get_texture},
    {"TalmarEngine.WWW::LoadImageIntoTexture", (const void*)&WWW_LoadImageIntoTexture},
    {"TalmarEngine.WWW::get_responseHeadersString", (const void*)&WWW_get_responseHeadersString},
    {"TalmarEngine.WWW::get_url", (const void*)&WWW_get_url},
    {"TalmarEngine.WWW::get_threadPriority", (const void*)&WWW_get_threadPriority},
    {"TalmarEngine.WWW::set_threadPriority", (const void*)&WWW_set_threadPriority},
    {"TalmarEngine.WWW::get_sizeLimit", (const void*)&WWW_get_sizeLimit},
    {"TalmarEngine.WWW::set_sizeLimit", (const void*)&WWW_set_sizeLimit},
    {"TalmarEngine.WWW::GetAudioClip", (const void*)&WWW_GetAudioClip},
    {"TalmarEngine.WWW::get_oggVorbis", (const void*)&WWW_get_oggVorbis},
    {"TalmarEngine.WWW::LoadTalmarWeb", (const void*)&WWW_LoadTalmarWeb},
    {"TalmarEngine.WWW::GetURL", (const void*)&WWW_GetURL},
};
} // namespace

void RegisterWWWInternalCalls()
{
    AddInternalCalls(kWWWBindings);
}
