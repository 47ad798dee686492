// Audio tests against the recording sound system: the engine starts, a fresh audio manager is loaded
// in context slot 3 over a fresh fake kit, and game objects with audio components are made on demand.
#pragma once

#include "Platform/Sound/Recording/RecordingSoundSystem.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/Runtime/Input/ManagerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Gives each audio test its own manager, player settings and log capture over a newly installed
// recording sound system. SetUp installs the system before the manager is created, and TearDown
// undoes this in dependency order: game objects, manager, settings, sound system. Tests reach the
// manager through Manager and what it did through Kit and Rec.
class AudioComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const bool engine = InitializeEngineNoGraphics();
        (void)engine;
        RecordingSoundSystem::Install();
        m_Settings = std::make_unique<ScopedManager<PlayerSettings>>(ManagerContext::kPlayerSettings);
        // Capturing starts before the manager is created, so errors from its loading count too.
        m_Log = std::make_unique<LogCapture>();
        m_Manager = std::make_unique<ScopedManager<AudioManager>>(ManagerContext::kAudioManager);
        (*m_Manager)->AwakeAfterLoad(kDidLoadFromDisk);
    }
    void TearDown() override
    {
        // Newest first, and looked up by ID, because a test may already have destroyed an object.
        // The manager must still exist here for the audio components to leave it.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            if (Object* go = Object::IDToPointer(*it))
                DestroyObjectImmediate(go);
        m_Objects.clear();
        m_Manager.reset();
        m_Settings.reset();
        RecordingSoundSystem::Uninstall();
        m_Log.reset();
    }
    AudioManager& Manager() { return **m_Manager; }
    RecordingSoundSystem& Kit() { return *RecordingSoundSystem::Last(); }
    // The cast is unchecked: it needs a non-null channel made by the recording system.
    static RecordingChannel& Rec(FMOD::Channel* channel) { return *static_cast<RecordingChannel*>(channel); }
    // A game object with a transform at the position; destroyed after the test.
    Talmar::GameObject& Make(const std::string& name, const Vector3f& position = Vector3f(0, 0, 0))
    {
        Talmar::GameObject& go = CreateGameObject(name, "Transform", nullptr);
        go.GetTransformPtr()->SetPosition(position);
        m_Objects.push_back(go.GetInstanceID());
        return go;
    }
    // Tests the error bit, so entries that carry further flags are included, in logged order.
    std::vector<std::string> Errors() const
    {
        std::vector<std::string> errors;
        for (const CapturedLogEntry& e : m_Log->Entries())
            if (e.mode & kError)
                errors.push_back(e.message);
        return errors;
    }

    std::unique_ptr<LogCapture> m_Log;
    std::unique_ptr<ScopedManager<PlayerSettings>> m_Settings;
    std::unique_ptr<ScopedManager<AudioManager>> m_Manager;
    std::vector<int> m_Objects;
};
