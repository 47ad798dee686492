// AudioListener: the kit listener's attributes from the transform, and the master-mix filter chain.
#include "Runtime/Audio/AudioListener.h"

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions.h"

// Keeps FMOD's listener in step with a transform and puts the game object's filters on the master
// group. Attaching seeds m_LastPosition and registers with AudioManager, whose Update and
// FixedUpdate passes call back here; the settled velocity mode decides which of the two runs
// DoUpdate3D. Velocity comes from the move since the previous run, so m_LastPosition has to be
// refreshed at the end of each one.
IMPLEMENT_CLASS_HAS_INIT(AudioListener)
IMPLEMENT_OBJECT_SERIALIZE(AudioListener)

namespace
{
void OnDidAddComponent(void* receiver, int, MessageData&)
{
    // A filter added later must join the master chain too. The whole set is added again, which
    // works because AddFiltersToGroup unlinks each unit first.
    static_cast<AudioListener*>(receiver)->ApplyFilters();
}
} // namespace

void AudioListener::InitializeClass()
{
    RegisterMessageHandler(ClassID(AudioListener), kDidAddComponent, &OnDidAddComponent, 0);
}

AudioListener::AudioListener(BaseAllocator* allocator, ObjectCreationMode mode) : AudioBehaviour(allocator, mode) {}

AudioListener::~AudioListener()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioListener(*this);
    // Unlinks the node even when no manager is left to do it.
    GetListenerNode().RemoveFromList();
}

template <class TransferFunction> void AudioListener::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

void AudioListener::AttachToManager()
{
    // Starts from the present position, so that the first update does not take an earlier move for
    // velocity.
    if (Transform* transform = GetTransformPtr())
        m_LastPosition = transform->GetPosition();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddAudioListener(*this);
    ApplyFilters();
}

void AudioListener::DetachFromManager()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveAudioListener(*this);
}

void AudioListener::Update()
{
    if (SettleVelocityUpdateMode(m_VelocityUpdateMode) == kVelocityUpdateEveryFrame)
        DoUpdate3D();
}

void AudioListener::FixedUpdate()
{
    if (SettleVelocityUpdateMode(m_VelocityUpdateMode) == kVelocityUpdateFixed)
        DoUpdate3D();
}

void AudioListener::DoUpdate3D()
{
    Transform* transform = GetTransformPtr();
    AudioManager* manager = GetAudioManagerPtr();
    if (transform == nullptr || manager == nullptr)
        return;
    const Vector3f p = transform->GetPosition();
    const float inverseDelta = GetTimeManagerPtr() != nullptr ? GetTimeManager().GetInvDeltaTime() : 1.0F;
    // Units per second: a move of 0.5 with an inverse delta of 60 gives 30. Without a time manager
    // the factor is 1 and the plain displacement is passed.
    const Vector3f v = (p - m_LastPosition) * inverseDelta;
    const Vector3f up = NormalizeSafe(transform->TransformDirection(Vector3f(0, 1, 0)));
    const Vector3f forward = NormalizeSafe(transform->TransformDirection(Vector3f(0, 0, 1)));
    manager->SetListenerAttributes(p, v, up, forward);
    m_LastPosition = p;
}

void AudioListener::ApplyFilters()
{
    Talmar::GameObject* go = GetGameObjectPtr();
    AudioManager* manager = GetAudioManagerPtr();
    if (go != nullptr && manager != nullptr && manager->GetMasterGroup() != nullptr)
        AudioFilter::AddFiltersToGroup(*go, *manager->GetMasterGroup());
}

void AudioListener::ReleaseFilters()
{
    if (Talmar::GameObject* go = GetGameObjectPtr())
        AudioFilter::ReleaseFiltersOf(*go);
}
