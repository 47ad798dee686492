// AudioListener: the ear of the scene. Its world position, velocity and orientation become the sound
// kit's listener every frame (or every fixed step under a rigid body), and the filter components on
// its game object act on the whole mix.
#pragma once

#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioManagerMembers.h"
#include "Runtime/Math/Vector3.h"

class AudioListener : public AudioBehaviour, public AudioManagedListener
{
    REGISTER_DERIVED_CLASS(AudioListener, AudioBehaviour)
    DECLARE_OBJECT_SERIALIZE(AudioListener)
public:
    AudioListener(BaseAllocator* allocator, ObjectCreationMode mode);
    ~AudioListener() override;
    static void InitializeClass();
    static void CleanupClass() {}

    // Each settles the velocity update mode first, then runs the 3D update in its own mode.
    void Update() override;
    void FixedUpdate() override;
    void AttachToManager() override;
    void DetachFromManager() override;

    // Every filter of the game object onto the master group, in component order.
    void ApplyFilters() override;
    void ReleaseFilters() override;

    // 0 automatic (decided at the next update), 1 fixed step, 2 every frame.
    int GetVelocityUpdateMode() const { return m_VelocityUpdateMode; }
    void SetVelocityUpdateMode(int mode) { m_VelocityUpdateMode = mode; }
    const Vector3f& GetLastPosition() const { return m_LastPosition; }

private:
    void DoUpdate3D();

    Vector3f m_LastPosition = Vector3f(0, 0, 0);
    int m_VelocityUpdateMode = 0;
};
