// FMOD::DSP: a built-in effect unit (low-pass, high-pass, echo, distortion, chorus, environmental
// reverb) with indexed float parameters and a bypass switch; it works while it sits in a group's chain.
#pragma once

#include "Platform/Sound/SoundTypes.h"

namespace FMOD
{
class DSP
{
public:
    virtual ~DSP() = default;

    // Takes the unit out of its chain and destroys it.
    virtual FMOD_RESULT release() = 0;
    // Takes the unit out of the chain that holds it (FMOD_ERR_DSP_NOTINCHAIN when none does).
    virtual FMOD_RESULT remove() = 0;
    virtual FMOD_RESULT setBypass(bool bypass) = 0;
    virtual FMOD_RESULT getBypass(bool* bypass) = 0;
    // A value outside the parameter's range is refused with FMOD_ERR_INVALID_PARAM.
    virtual FMOD_RESULT setParameter(int index, float value) = 0;
    // valueText (may be null) receives the value as text.
    virtual FMOD_RESULT getParameter(int index, float* value, char* valueText, int valueTextLength) = 0;
    virtual FMOD_RESULT getNumParameters(int* numParameters) = 0;
    // Name, minimum, maximum and default of a parameter; any out-parameter may be null.
    virtual FMOD_RESULT getParameterInfo(int index, char* name, int nameLength, float* minimum, float* maximum,
                                         float* defaultValue) = 0;
    virtual FMOD_RESULT getType(FMOD_DSP_TYPE* type) = 0;
    // The unit's name ("FMOD Lowpass", ...).
    virtual FMOD_RESULT getInfo(char* name, int nameLength) = 0;
    virtual FMOD_RESULT setUserData(void* userData) = 0;
    virtual FMOD_RESULT getUserData(void** userData) = 0;
};
} // namespace FMOD
