// FMOD::Reverb: a 3D reverb zone. The active zones around the listener are blended by the
// listener's position (full inside the minimum distance, none beyond the maximum) into the one
// environmental reverb of the reverb bus that every channel sends into.
#pragma once

#include "Platform/Sound/SoundTypes.h"

namespace FMOD
{
class Reverb
{
public:
    virtual ~Reverb() = default;

    virtual FMOD_RESULT release() = 0;
    virtual FMOD_RESULT set3DAttributes(const FMOD_VECTOR* position, float minDistance, float maxDistance) = 0;
    virtual FMOD_RESULT get3DAttributes(FMOD_VECTOR* position, float* minDistance, float* maxDistance) = 0;
    virtual FMOD_RESULT setProperties(const FMOD_REVERB_PROPERTIES* properties) = 0;
    virtual FMOD_RESULT getProperties(FMOD_REVERB_PROPERTIES* properties) = 0;
    virtual FMOD_RESULT setActive(bool active) = 0;
    virtual FMOD_RESULT getActive(bool* active) = 0;
    virtual FMOD_RESULT setUserData(void* userData) = 0;
    virtual FMOD_RESULT getUserData(void** userData) = 0;
};
} // namespace FMOD
