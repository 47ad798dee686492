// The Lumenform tests' texture and fixture.
#include "Tests/External/lumenform/Library/LumenformTestSupport.h"

#include "External/lumenform/Library/LumenformGlobals.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/GfxDevice/GfxDevice.h"

#include <algorithm>
#include <memory>

IMPLEMENT_CLASS(LumenformTestTexture)

void LumenformTest::SetUpTestSuite()
{
    // The initialiser of a function-local static runs once per process, so several suites built on
    // this fixture share one engine start and one class registration.
    static bool initialized = [] {
        InitializeEngineNoGraphics();
        LumenformTestTexture::RegisterClass();
        return true;
    }();
    (void)initialized;
}

void LumenformTest::SetUp()
{
    auto device = std::make_unique<GfxDeviceRecording>();
    // The raw pointer is taken before the move empties device; it stays usable until TearDown
    // installs null.
    m_Device = device.get();
    SetGfxDevice(std::move(device));
    Lumenform::InitializeGlobals();
}

void LumenformTest::TearDown()
{
    for (int id : m_Textures)
        DestroyObject(Object::IDToPointer(id));
    m_Textures.clear();
    // The global sheet may point into the device's built-in values: it goes first.
    Lumenform::CleanupGlobals();
    SetGfxDevice(nullptr);
}

LumenformTestTexture& LumenformTest::MakeTexture(int dimension, int width, int height)
{
    auto* texture = static_cast<LumenformTestTexture*>(Object::Produce(CLASS_LumenformTestTexture));
    texture->SetShape(dimension, width, height);
    m_Textures.push_back(texture->GetInstanceID());
    return *texture;
}

void LumenformTest::DestroyTexture(LumenformTestTexture& texture)
{
    // The ID must be in the list, since erasing end() is undefined: pass a texture from
    // MakeTexture, and once. Its removal here keeps TearDown from looking it up again.
    m_Textures.erase(std::find(m_Textures.begin(), m_Textures.end(), texture.GetInstanceID()));
    DestroyObject(&texture);
}
