// Building a material's runtime sheet: Material::BuildProperties for a shader of 20 properties
// (6 textures with their placement companions, 7 floats, 7 colours) whose every value the material
// saved, next to a plain copy of the shader's default sheet, the step the build starts from. After
// the table the build's cost stands next to the copy's.
#include <benchmark/benchmark.h>

#include "External/lumenform/Library/IntShader.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/ScriptMapper.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "bench/Support/ReferenceReporter.h"

#include <cstdio>
#include <memory>
#include <string>

using Talmar::Material;

namespace
{
const int kTextures = 6, kFloats = 7, kColors = 7;

std::string ShaderText()
{
    std::string properties;
    for (int i = 0; i < kTextures; ++i)
        properties += "_Tex" + std::to_string(i) + " (\"Texture\", 2D) = \"white\" { }\n";
    for (int i = 0; i < kFloats; ++i)
        properties += "_Float" + std::to_string(i) + " (\"Float\", Float) = 0.5\n";
    for (int i = 0; i < kColors; ++i)
        properties += "_Color" + std::to_string(i) + " (\"Colour\", Color) = (1, 1, 1, 1)\n";
    return "Shader \"Bench/Twenty\" { Properties {\n" + properties +
           "} SubShader { Pass { SetTexture [_Tex0] { constantColor [_Color0] combine texture * constant } } } }";
}

struct Setup
{
    Shader* shader = nullptr;
    Texture2D* texture = nullptr;
    Material* material = nullptr;

    Setup()
    {
        InitializeEngineNoGraphics();
        SetGfxDevice(std::make_unique<GfxDeviceRecording>());
        InitializeShaders();
        SetManagerInContext(ManagerContext::kScriptMapper, NewObject<ScriptMapper>());
        shader = NewObject<Shader>();
        shader->SetScriptDontDirty(ShaderText());
        shader->AwakeAfterLoad(kDidLoadFromDisk);
        texture = CreateObjectFromCode<Texture2D>();
        texture->InitTexture(4, 4, kTexFormatRGBA32);
        material = Material::CreateMaterial(*shader, 0);
        // Every property saved with a value of its own, as a loaded material holds them.
        for (int i = 0; i < kTextures; ++i)
        {
            const FastPropertyName name(("_Tex" + std::to_string(i)).c_str());
            material->SetTexture(name, texture);
            material->SetTextureScale(name, Vector2f(2, 2));
            material->SetTextureOffset(name, Vector2f(0.5F, 0.25F));
        }
        for (int i = 0; i < kFloats; ++i)
            material->SetFloat(FastPropertyName(("_Float" + std::to_string(i)).c_str()), 0.1F * (float)i);
        for (int i = 0; i < kColors; ++i)
            material->SetColor(FastPropertyName(("_Color" + std::to_string(i)).c_str()), ColorRGBAf(0.2F, 0.4F, 0.6F, 1));
        const Lumenform::PropertySheet& defaults = *shader->GetLumenformShader()->properties;
        std::printf("shader properties: %zu textures, %zu floats, %zu vectors (the textures' companions included)\n",
                    defaults.GetTexEnvs().size(), defaults.GetFloats().size(), defaults.GetVectors().size());
    }
};

Setup& GetSetup()
{
    static Setup setup;
    return setup;
}

void BM_BuildProperties(benchmark::State& state)
{
    Setup& setup = GetSetup();
    for (auto _ : state)
    {
        setup.material->BuildProperties();
        benchmark::DoNotOptimize(setup.material->HasBuiltProperties());
    }
    state.SetItemsProcessed(state.iterations());
}

// The shader's default sheet copied into a new sheet of its own, as the build's first step does.
void BM_CopyDefaultSheet(benchmark::State& state)
{
    const Lumenform::PropertySheet& defaults = *GetSetup().shader->GetLumenformShader()->properties;
    for (auto _ : state)
    {
        auto copy = std::make_unique<Lumenform::PropertySheet>(defaults);
        benchmark::DoNotOptimize(copy.get());
    }
    state.SetItemsProcessed(state.iterations());
}
} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        benchmark::RegisterBenchmark("CopyDefaultSheet", BM_CopyDefaultSheet);
        benchmark::RegisterBenchmark("BuildProperties", BM_BuildProperties);
        reporter.Compare("BuildProperties of a 20-property material", "BuildProperties", "CopyDefaultSheet",
                         ReferenceReporter::kPerItem, "build");
    });
}
