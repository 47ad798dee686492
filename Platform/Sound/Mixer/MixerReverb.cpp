// MixerReverb: a 3D reverb zone's attributes and its weight at the listener.
#include "Platform/Sound/Mixer/MixerReverb.h"

#include "Platform/Sound/Mixer/MixerSystem.h"

#include <cmath>
#include <mutex>

// Describes a spherical zone whose influence fades between two radii. Setters check their input
// before taking the system's lock, so a refused call leaves the zone as it was. A new zone is
// inactive, sits at the origin with both radii 0 and carries the properties of preset 0. WeightAt
// takes no lock and ignores the active flag, so its caller must hold the lock and check the flag.
MixerReverb::MixerReverb(MixerSystem& system) : m_System(system), m_Properties(FMOD_ReverbPreset(0))
{
}

FMOD_RESULT MixerReverb::release()
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    m_System.DestroyReverb(*this); // destroys this object
    return FMOD_OK;
}

FMOD_RESULT MixerReverb::set3DAttributes(const FMOD_VECTOR* position, float minDistance, float maxDistance)
{
    // The negated comparisons also refuse NaN. Checking only the maximum for infinity is enough,
    // since the minimum may not exceed it. Equal radii are accepted and give a zone with a hard
    // edge.
    if (!(minDistance >= 0.0F) || !(maxDistance >= minDistance) || !std::isfinite(maxDistance))
        return FMOD_ERR_INVALID_PARAM;
    if (position && !(std::isfinite(position->x) && std::isfinite(position->y) && std::isfinite(position->z)))
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    // A null position changes the radii alone and keeps the zone where it is.
    if (position)
        m_Position = *position;
    m_MinDistance = minDistance;
    m_MaxDistance = maxDistance;
    return FMOD_OK;
}

FMOD_RESULT MixerReverb::get3DAttributes(FMOD_VECTOR* position, float* minDistance, float* maxDistance)
{
    // One lock covers all three reads, so position and radii come from the same set3DAttributes
    // call; null outputs are skipped.
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    if (position)
        *position = m_Position;
    if (minDistance)
        *minDistance = m_MinDistance;
    if (maxDistance)
        *maxDistance = m_MaxDistance;
    return FMOD_OK;
}

FMOD_RESULT MixerReverb::setProperties(const FMOD_REVERB_PROPERTIES* properties)
{
    if (!properties)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    m_Properties = *properties;
    return FMOD_OK;
}

FMOD_RESULT MixerReverb::getProperties(FMOD_REVERB_PROPERTIES* properties)
{
    if (!properties)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    *properties = m_Properties;
    return FMOD_OK;
}

FMOD_RESULT MixerReverb::setActive(bool active)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    m_Active = active;
    return FMOD_OK;
}

FMOD_RESULT MixerReverb::getActive(bool* active)
{
    if (!active)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    *active = m_Active;
    return FMOD_OK;
}

FMOD_RESULT MixerReverb::setUserData(void* userData)
{
    m_UserData = userData;
    return FMOD_OK;
}

FMOD_RESULT MixerReverb::getUserData(void** userData)
{
    if (!userData)
        return FMOD_ERR_INVALID_PARAM;
    *userData = m_UserData;
    return FMOD_OK;
}

float MixerReverb::WeightAt(const FMOD_VECTOR& listener) const
{
    const float dx = listener.x - m_Position.x;
    const float dy = listener.y - m_Position.y;
    const float dz = listener.z - m_Position.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    // These two tests also protect the division below: with equal radii every distance meets one
    // of them, and a distance on the shared edge counts as inside.
    if (d <= m_MinDistance)
        return 1.0F;
    if (d >= m_MaxDistance)
        return 0.0F;
    // With radii 10 and 30, a listener at distance 15 gets 1 - 5 / 20 = 0.75.
    return 1.0F - (d - m_MinDistance) / (m_MaxDistance - m_MinDistance);
}
