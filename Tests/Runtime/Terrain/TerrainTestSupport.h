// Engine start-up for the terrain tests: physics over real Bullet with a physics manager of its
// own, game objects that are destroyed after each test, and a component that records the
// "OnTerrainChanged" values its game object receives.
#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/Runtime/Input/ManagerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class TerrainData;

// A class ID the engine does not use (below the registry's limit of 200).
enum
{
    CLASS_TerrainChangeRecorder = 188,
};

class TerrainChangeRecorder : public Talmar::Component
{
    REGISTER_DERIVED_CLASS(TerrainChangeRecorder, Component)
public:
    TerrainChangeRecorder(BaseAllocator* allocator, ObjectCreationMode mode) : Component(allocator, mode) {}
    std::vector<int> flags;
};

class TerrainTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An active game object at position p; destroyed after the test.
    Talmar::GameObject& MakeObject(const char* name, const Vector3f& p = Vector3f(0, 0, 0));
    // A terrain data made as a script makes it, resolution and size set; destroyed after the test
    // unless the test destroyed it.
    TerrainData& MakeTerrainData(int resolution, const Vector3f& size);

    std::unique_ptr<LogCapture> m_Log;
    std::unique_ptr<ScopedManager<PhysicsManager>> m_Manager;
    std::vector<int> m_Objects;
};
