// AudioReverbZone: its fields and ranges, presets, and the kit reverb's life.
#include "Runtime/Audio/AudioReverbZone.h"

#include "Platform/Sound/Reverb.h"
#include "Platform/Sound/System.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

// Holds the values of a reverb zone and drives one kit reverb with them. Attaching creates or
// re-activates the kit reverb and enters the zone in the manager's list; detaching only switches
// it off, and ReleaseReverb ends it. Two paths feed the kit: Update sends position and distances,
// while UpdateReverb also sends the properties. Those properties are chosen by the preset index,
// so with a standard preset the zone's own fields are only a copy for reading.
IMPLEMENT_CLASS(AudioReverbZone)
IMPLEMENT_OBJECT_SERIALIZE(AudioReverbZone)

AudioReverbZone::AudioReverbZone(BaseAllocator* allocator, ObjectCreationMode mode) : Behaviour(allocator, mode)
{
    // Matches the default m_ReverbPreset of 1 and gives the property fields, which have no
    // initialisers of their own, their first values.
    CopyFrom(FMOD_ReverbPreset(1));
}

// The kit reverb goes first, then the manager's entry. The node is also unlinked directly, so no
// list keeps a pointer to the zone when there is no manager.
AudioReverbZone::~AudioReverbZone()
{
    ReleaseReverb();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveReverbZone(*this);
    GetZoneNode().RemoveFromList();
}

template <class TransferFunction> void AudioReverbZone::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_MinDistance);
    TRANSFER(m_MaxDistance);
    TRANSFER(m_ReverbPreset);
    TRANSFER(m_Room);
    TRANSFER(m_RoomHF);
    TRANSFER(m_DecayTime);
    TRANSFER(m_DecayHFRatio);
    TRANSFER(m_Reflections);
    TRANSFER(m_ReflectionsDelay);
    TRANSFER(m_Reverb);
    TRANSFER(m_ReverbDelay);
    TRANSFER(m_HFReference);
    TRANSFER(m_RoomRolloffFactor);
    TRANSFER(m_Diffusion);
    TRANSFER(m_Density);
    TRANSFER(m_LFReference);
    TRANSFER(m_RoomLF);
}

void AudioReverbZone::CopyFrom(const FMOD_REVERB_PROPERTIES& p)
{
    m_Room = p.Room;
    m_RoomHF = p.RoomHF;
    m_RoomLF = p.RoomLF;
    m_DecayTime = p.DecayTime;
    m_DecayHFRatio = p.DecayHFRatio;
    m_Reflections = p.Reflections;
    m_ReflectionsDelay = p.ReflectionsDelay;
    m_Reverb = p.Reverb;
    m_ReverbDelay = p.ReverbDelay;
    m_HFReference = p.HFReference;
    m_LFReference = p.LFReference;
    m_RoomRolloffFactor = p.RoomRolloffFactor;
    m_Diffusion = p.Diffusion;
    m_Density = p.Density;
}

// The preset overwrites the loaded property values unless it is the user preset. Before Init has
// made a kit reverb, UpdateReverb does nothing and only the fields change.
void AudioReverbZone::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    ApplyPreset();
    UpdateReverb();
}

// The minimum is limited first because the maximum is then raised to it: a minimum of 20 with a
// maximum of 15 gives 20 and 20.
void AudioReverbZone::VerifyValues()
{
    m_MinDistance = std::max(m_MinDistance, 0.0F);
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance);
    m_Room = std::clamp(m_Room, -10000, 0);
    m_RoomHF = std::clamp(m_RoomHF, -10000, 0);
    m_RoomLF = std::clamp(m_RoomLF, -10000, 0);
    m_DecayTime = std::clamp(m_DecayTime, 0.1F, 20.0F);
    m_DecayHFRatio = std::clamp(m_DecayHFRatio, 0.1F, 2.0F);
    m_Reflections = std::clamp(m_Reflections, -10000, 1000);
    m_ReflectionsDelay = std::clamp(m_ReflectionsDelay, 0.0F, 0.3F);
    m_Reverb = std::clamp(m_Reverb, -10000, 2000);
    m_ReverbDelay = std::clamp(m_ReverbDelay, 0.0F, 0.1F);
    m_HFReference = std::clamp(m_HFReference, 1000.0F, 20000.0F);
    m_LFReference = std::clamp(m_LFReference, 20.0F, 1000.0F);
    m_RoomRolloffFactor = std::clamp(m_RoomRolloffFactor, 0.0F, 10.0F);
    m_Diffusion = std::clamp(m_Diffusion, 0.0F, 10.0F); // 0 ... 10, unlike the density's 0 ... 100
    m_Density = std::clamp(m_Density, 0.0F, 100.0F);
}

FMOD_REVERB_PROPERTIES AudioReverbZone::GetReverbProperties(int preset) const
{
    if (preset >= 0 && preset < FMOD_REVERB_PRESET_COUNT)
        return FMOD_ReverbPreset(preset);
    // Starting from a complete standard record gives defined values to members of the record that
    // the zone has no field for.
    FMOD_REVERB_PROPERTIES p = FMOD_ReverbPreset(0);
    p.Room = m_Room;
    p.RoomHF = m_RoomHF;
    p.RoomLF = m_RoomLF;
    p.DecayTime = m_DecayTime;
    p.DecayHFRatio = m_DecayHFRatio;
    p.Reflections = m_Reflections;
    p.ReflectionsDelay = m_ReflectionsDelay;
    p.Reverb = m_Reverb;
    p.ReverbDelay = m_ReverbDelay;
    p.HFReference = m_HFReference;
    p.LFReference = m_LFReference;
    p.RoomRolloffFactor = m_RoomRolloffFactor;
    p.Diffusion = m_Diffusion;
    p.Density = m_Density;
    return p;
}

// With a user preset this copies the fields out and back in, which leaves them as they were.
void AudioReverbZone::ApplyPreset()
{
    CopyFrom(GetReverbProperties(m_ReverbPreset));
}

void AudioReverbZone::UpdateReverb()
{
    if (m_KitReverb == nullptr)
        return;
    Update();
    // Built from the preset index rather than read from the fields, so an edited field is heard
    // only under a user preset.
    const FMOD_REVERB_PROPERTIES properties = GetReverbProperties(m_ReverbPreset);
    m_KitReverb->setProperties(&properties);
}

void AudioReverbZone::Init()
{
    if (m_KitReverb == nullptr)
    {
        AudioManager* manager = GetAudioManagerPtr();
        FMOD::System* system = manager != nullptr ? manager->GetFMODSystem() : nullptr;
        FMOD::Reverb* reverb = nullptr;
        // A missing system is turned into an error code, so it takes the same logging path as a
        // refusal by the kit.
        const FMOD_RESULT result = system != nullptr ? system->createReverb(&reverb) : FMOD_ERR_UNINITIALIZED;
        if (result != FMOD_OK)
        {
            ErrorString(FMODErrorString(result));
            reverb = nullptr;
        }
        m_KitReverb = reverb;
    }
    // A refused reverb has nothing to activate; the next Init tries again.
    if (m_KitReverb != nullptr)
        m_KitReverb->setActive(true);
    UpdateReverb();
}

// Clearing the pointer makes a second call harmless and lets the next Init create a new reverb.
void AudioReverbZone::ReleaseReverb()
{
    if (m_KitReverb == nullptr)
        return;
    m_KitReverb->release();
    m_KitReverb = nullptr;
}

void AudioReverbZone::Update()
{
    if (m_KitReverb == nullptr)
        return;
    Transform* transform = GetTransformPtr();
    const Vector3f p = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    const FMOD_VECTOR position = {p.x, p.y, p.z};
    m_KitReverb->set3DAttributes(&position, m_MinDistance, m_MaxDistance);
}

// The zone joins the list even when Init got no reverb; Update then returns early until a later
// Init succeeds.
void AudioReverbZone::AttachToManager()
{
    Init();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddReverbZone(*this);
}

// The kit reverb is kept, only inactive, so attaching again needs no new one.
void AudioReverbZone::DetachFromManager()
{
    if (m_KitReverb != nullptr)
        m_KitReverb->setActive(false);
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveReverbZone(*this);
}

void AudioReverbZone::SetMinDistance(float distance)
{
    m_MinDistance = distance;
    VerifyValues();
    UpdateReverb();
}

void AudioReverbZone::SetMaxDistance(float distance)
{
    m_MaxDistance = distance;
    VerifyValues();
    UpdateReverb();
}

// The per-frame Update does not carry the new preset to the kit, since it sends only position and
// distances; UpdateReverb does, for instance through SetMinDistance.
void AudioReverbZone::SetReverbPreset(int preset)
{
    if (preset == m_ReverbPreset)
        return;
    m_ReverbPreset = preset;
    ApplyPreset();
}
