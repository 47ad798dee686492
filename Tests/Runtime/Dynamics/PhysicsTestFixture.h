// Physics tests against the recording kit: the engine starts, physics is restarted over the fake,
// and the manager of context slot 10 is made fresh for each test.
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/Runtime/Input/ManagerFixture.h"
#include "Tests/Support/Physics/RecordingPhysicsKit.h"

#include <gtest/gtest.h>

#include <memory>

class FakePhysicsTest : public ::testing::Test
{
protected:
    // refuseKit: the kit cannot be loaded, as on a machine without it.
    void StartPhysics(bool refuseKit = false)
    {
        static const bool engine = InitializeEngineNoGraphics();
        (void)engine;
        CleanupPhysics();
        InstallRecordingPhysicsKit(refuseKit);
        m_Log = std::make_unique<LogCapture>();
        InitializePhysics();
    }
    void SetUp() override { StartPhysics(); }
    // Physics over the real kit (Bullet) in place of the recording one, with a fresh manager.
    void UseBulletKit()
    {
        m_Manager.reset();
        CleanupPhysics();
        UninstallRecordingPhysicsKit();
        InitializePhysics();
        ASSERT_NE(nullptr, GetPhysicsSDK());
        Manager();
    }
    void TearDown() override
    {
        m_Manager.reset();
        CleanupPhysics();
        UninstallRecordingPhysicsKit();
        m_Log.reset();
    }
    PhysicsManager& Manager()
    {
        if (!m_Manager)
            m_Manager = std::make_unique<ScopedManager<PhysicsManager>>(ManagerContext::kPhysicsManager);
        return **m_Manager;
    }
    RecordingScene* Scene() const { return static_cast<RecordingScene*>(GetPhysicsScene()); }
    RecordingSDK* SDK() const { return GetRecordingPhysicsSDK(); }
    // The calls recorded since the last look.
    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> calls;
        calls.swap(RecordedPhysicsCalls());
        return calls;
    }

    std::unique_ptr<LogCapture> m_Log;
    std::unique_ptr<ScopedManager<PhysicsManager>> m_Manager;
};
