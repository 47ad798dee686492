// AudioReverbFilter: its fields, the presets and the push to its DSP unit.
#include "Runtime/Audio/AudioReverbFilter.h"

#include "Runtime/Serialize/TransferFunctions.h"

#include <algorithm>

// Keeps the settings of a reverb DSP unit and pushes them to it as numbered parameters. The values
// come from serialized data or a preset. Update writes the preset over the fields before each
// push, so a preset in range wins over values set by hand. CheckConsistency only limits the
// fields; a changed field reaches the unit at the next Update.
IMPLEMENT_CLASS(AudioReverbFilter)
IMPLEMENT_OBJECT_SERIALIZE(AudioReverbFilter)

AudioReverbFilter::AudioReverbFilter(BaseAllocator* allocator, ObjectCreationMode mode) : AudioFilter(allocator, mode)
{
    m_DSPType = FMOD_DSP_TYPE_SFXREVERB;
}

// This order differs from the parameter order in Update: m_ReflectionsDelay comes near the end
// here but is parameter 7 there.
template <class TransferFunction> void AudioReverbFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_DryLevel);
    TRANSFER(m_Room);
    TRANSFER(m_RoomHF);
    TRANSFER(m_RoomRolloff);
    TRANSFER(m_DecayTime);
    TRANSFER(m_DecayHFRatio);
    TRANSFER(m_ReflectionsLevel);
    TRANSFER(m_ReverbLevel);
    TRANSFER(m_ReverbDelay);
    TRANSFER(m_Diffusion);
    TRANSFER(m_Density);
    TRANSFER(m_HFReference);
    TRANSFER(m_RoomLF);
    TRANSFER(m_LFReference);
    TRANSFER(m_ReflectionsDelay);
    TRANSFER(m_ReverbPreset);
}

void AudioReverbFilter::CheckConsistency()
{
    Super::CheckConsistency();
    m_DryLevel = std::clamp(m_DryLevel, -10000.0F, 0.0F);
    m_Room = std::clamp(m_Room, -10000.0F, 0.0F);
    m_RoomHF = std::clamp(m_RoomHF, -10000.0F, 0.0F);
    m_RoomRolloff = std::clamp(m_RoomRolloff, 0.0F, 10.0F);
    m_DecayTime = std::clamp(m_DecayTime, 0.1F, 20.0F);
    m_DecayHFRatio = std::clamp(m_DecayHFRatio, 0.1F, 2.0F);
    m_ReflectionsLevel = std::clamp(m_ReflectionsLevel, -10000.0F, 1000.0F);
    m_ReverbLevel = std::clamp(m_ReverbLevel, -10000.0F, 2000.0F);
    m_ReverbDelay = std::clamp(m_ReverbDelay, 0.0F, 0.1F);
    m_Diffusion = std::clamp(m_Diffusion, 0.0F, 100.0F);
    m_Density = std::clamp(m_Density, 0.0F, 100.0F);
    m_HFReference = std::clamp(m_HFReference, 20.0F, 20000.0F);
    m_RoomLF = std::clamp(m_RoomLF, -10000.0F, 0.0F);
    m_LFReference = std::clamp(m_LFReference, 20.0F, 10000.0F);
}

// An index outside the table, such as the user setting 27, returns before anything is written.
// m_DryLevel and m_ReflectionsDelay are not touched, so they stay adjustable under every preset.
void AudioReverbFilter::ApplyPreset()
{
    if (m_ReverbPreset < 0 || m_ReverbPreset >= FMOD_REVERB_PRESET_COUNT)
        return;
    const FMOD_REVERB_PROPERTIES& p = FMOD_ReverbPreset(m_ReverbPreset);
    m_Room = static_cast<float>(p.Room);
    m_RoomHF = static_cast<float>(p.RoomHF);
    m_RoomLF = static_cast<float>(p.RoomLF);
    m_ReflectionsLevel = static_cast<float>(p.Reflections);
    m_ReverbLevel = static_cast<float>(p.Reverb);
    m_DecayTime = p.DecayTime;
    m_DecayHFRatio = p.DecayHFRatio;
    m_ReverbDelay = p.ReverbDelay;
    m_HFReference = p.HFReference;
    m_LFReference = p.LFReference;
    m_RoomRolloff = p.RoomRolloffFactor;
    m_Diffusion = p.Diffusion;
    m_Density = p.Density;
}

void AudioReverbFilter::SetReverbPreset(int preset)
{
    m_ReverbPreset = preset;
    ApplyPreset();
    Update();
}

// The preset is applied before the check for a unit, so the fields are up to date even when there
// is nothing to push to.
void AudioReverbFilter::Update()
{
    ApplyPreset();
    if (m_DSP == nullptr)
        return;
    // The numbers are the unit's parameter indices; each must stay paired with its field, or the
    // unit would take a level for a time, for example.
    SetParameter(0, m_DryLevel);
    SetParameter(1, m_Room);
    SetParameter(2, m_RoomHF);
    SetParameter(3, m_RoomRolloff);
    SetParameter(4, m_DecayTime);
    SetParameter(5, m_DecayHFRatio);
    SetParameter(6, m_ReflectionsLevel);
    SetParameter(7, m_ReflectionsDelay);
    SetParameter(8, m_ReverbLevel);
    SetParameter(9, m_ReverbDelay);
    SetParameter(10, m_Diffusion);
    SetParameter(11, m_Density);
    SetParameter(12, m_HFReference);
    SetParameter(13, m_RoomLF);
    SetParameter(14, m_LFReference);
}
