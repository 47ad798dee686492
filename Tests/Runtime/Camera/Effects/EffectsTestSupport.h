// Shared set-up of the camera effects tests: the recording device with render textures of any size,
// a fresh scene and render manager, the shader runtime with a script mapper, the temporary-texture
// pool, and helpers to make shaders, materials and objects that the fixture destroys afterwards.
#pragma once

#include "Tests/Runtime/Camera/CameraTestSupport.h"
#include "Tests/Runtime/Camera/LightTestSupport.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class RenderManager;
class ScriptMapper;
class Shader;
namespace Talmar
{
class Material;
}

// A fixed-function shader of the given number of passes that draws white; a tag line may be added
// inside its subshader.
std::string TwoPassShaderText(const std::string& name, int passes = 2, const std::string& tags = std::string());

// The errors logged while the action ran, in order.
std::vector<std::string> CaptureErrors(const std::function<void()>& action);

class EffectsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T> T& MakeObject()
    {
        T* object = NewObject<T>();
        m_Objects.push_back(object->GetInstanceID());
        return *object;
    }
    // Parsed and listed in the script mapper under its name.
    Shader& MakeShader(const std::string& text);
    Talmar::Material& MakeMaterial(const std::string& shaderText);

    RenderManager* m_Manager = nullptr;
    LightTestDevice* m_Device = nullptr;
    ScriptMapper* m_Mapper = nullptr;
    GraphicsCaps m_SavedCaps;
    std::vector<int> m_Objects;
};
