// Internal calls of the managed test host for the texture tests: a server on 127.0.0.1 that hands
// out a small PNG, and what a texture holds.
#include "Tests/Managed/TextureTestCalls.h"

#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"
#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/WWW.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tests/Support/ImageFileWriters.h"
#include "Tests/Support/LocalHttpServer.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace
{
std::atomic<bool> gHeldReleased{false};

void SendPixels(int client)
{
    const std::vector<uint8_t> png = MakeRgbaPng(6, 3, [](int x, int y) { return (uint32_t)(x * 40 << 24 | y * 80 << 16 | 0xFF); });
    LocalHttpServer::SendAll(client, LocalHttpServer::Response("200 OK", std::string(png.begin(), png.end())));
}

// "/pixels.png": a 6 x 3 PNG; "/held.png": the same PNG, answered only once the test releases it
// (so a download is surely unfinished until then); "/words": text that is no image.
bool ImageRoutes(const RecordedHttpRequest& request, int client)
{
    if (request.path == "/pixels.png")
    {
        SendPixels(client);
        return true;
    }
    if (request.path == "/held.png")
    {
        for (int i = 0; i < 10000 && !gHeldReleased.exchange(false); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        SendPixels(client);
        return true;
    }
    if (request.path == "/words")
    {
        LocalHttpServer::SendAll(client, LocalHttpServer::Response("200 OK", "no picture here"));
        return true;
    }
    return false;
}

// The server's base URL ("http://127.0.0.1:<port>"); the player's request factory is installed.
MonoString* TextureNative_ImageServer()
{
    static std::unique_ptr<LocalHttpServer> server;
    RegisterIPhoneWWW();
    if (server == nullptr)
        server = std::make_unique<LocalHttpServer>(&ImageRoutes, 600.0);
    return NewManagedString(server->URL("").c_str());
}

// Takes the player's request factory out again: the engine serves "file://" requests itself, as
// the other tests of the process expect.
void TextureNative_UseEngineRequests()
{
    SetWWWFactory(nullptr);
}

// Lets the server answer the request waiting on "/held.png".
void TextureNative_ReleaseHeld()
{
    gHeldReleased = true;
}

// "<width>x<height> format <format>", or "none" for a wrapper without a Texture2D.
MonoString* TextureNative_Describe(MonoObject* wrapper)
{
    Texture2D* texture = ManagedObjectToNative<Texture2D>(wrapper);
    if (texture == nullptr)
        return NewManagedString("none");
    return NewManagedString(FormatString("%dx%d format %d", texture->GetDataWidth(), texture->GetDataHeight(),
                                         (int)texture->GetTextureFormat())
                                .c_str());
}
} // namespace

void AddTextureTestInternalCalls()
{
    AddInternalCall("TalmarTests.TextureNative::ImageServer", (const void*)&TextureNative_ImageServer);
    AddInternalCall("TalmarTests.TextureNative::Describe", (const void*)&TextureNative_Describe);
    AddInternalCall("TalmarTests.TextureNative::ReleaseHeld", (const void*)&TextureNative_ReleaseHeld);
    AddInternalCall("TalmarTests.TextureNative::UseEngineRequests", (const void*)&TextureNative_UseEngineRequests);
}
