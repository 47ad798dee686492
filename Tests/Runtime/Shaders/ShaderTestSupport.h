// The shader and material tests' common fixture: the engine without graphics once per program, then per
// test a recording device, the shader system, a script mapper, and the objects a test made destroyed
// again in its tear-down.
#pragma once

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Misc/ScriptMapper.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <memory>
#include <vector>

class ShaderTestFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static bool initialized = [] {
            InitializeEngineNoGraphics();
            return true;
        }();
        (void)initialized;
    }
    void SetUp() override
    {
        SetGfxDevice(std::make_unique<GfxDeviceRecording>());
        InitializeShaders();
        m_Mapper = NewObject<ScriptMapper>();
        SetManagerInContext(ManagerContext::kScriptMapper, m_Mapper);
    }
    void TearDown() override
    {
        for (int id : m_Objects)
            DestroyObject(Object::IDToPointer(id));
        m_Objects.clear();
        DestroyObject(Talmar::GetDefaultMaterial());
        SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
        DestroyObject(m_Mapper);
        m_Mapper = nullptr;
        CleanupShaders();
        SetGfxDevice(nullptr);
    }

    // Destroyed in the tear-down.
    template <class T> T& Keep(T* object)
    {
        m_Objects.push_back(object->GetInstanceID());
        return *object;
    }

    ScriptMapper* m_Mapper = nullptr;
    std::vector<int> m_Objects;
};
