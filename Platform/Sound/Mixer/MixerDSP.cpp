// MixerDSP: parameters, bypass and chain membership of a built-in unit.
#include "Platform/Sound/Mixer/MixerDSP.h"

#include "Platform/Sound/Mixer/MixerChannelGroup.h"
#include "Platform/Sound/Mixer/MixerSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

// Guards the settings of one effect unit. A setter checks its arguments against the type's
// parameter table, then changes state under the system's recursive lock. m_Values runs parallel to
// that table and starts with its defaults, so getParameter can answer from it without asking the
// effect. Chain membership is held twice, in m_Owner and in the owner's chain, and both must
// change together. The table is held by reference and must outlive the unit.
MixerDSP::MixerDSP(MixerSystem& system, const SoundEffectInfo& info, std::unique_ptr<SoundEffect> effect)
    : m_System(system), m_Info(info), m_Effect(std::move(effect))
{
    for (int i = 0; i < info.parameterCount; ++i)
        m_Values.push_back(info.parameters[i].defaultValue);
}

FMOD_RESULT MixerDSP::release()
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    // The guard refers to the system's mutex rather than a member, so unlocking on return touches
    // nothing of the destroyed unit; read no member after this call.
    m_System.DestroyDSP(*this); // destroys this object
    return FMOD_OK;
}

FMOD_RESULT MixerDSP::remove()
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    if (!m_Owner)
        return FMOD_ERR_DSP_NOTINCHAIN;
    std::vector<MixerDSP*>& chain = m_Owner->Chain();
    // Erasing this way keeps the order of the remaining units, which matters in a serial chain: A,
    // B, C without B stays A, C.
    chain.erase(std::remove(chain.begin(), chain.end(), this), chain.end());
    m_Owner = nullptr;
    return FMOD_OK;
}

FMOD_RESULT MixerDSP::setBypass(bool bypass)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    // Only the change from active to bypassed resets the effect; repeating the same setting leaves
    // it alone.
    if (bypass && !m_Bypass)
        m_Effect->Reset(); // a unit switched back on starts without the old signal's tail
    m_Bypass = bypass;
    return FMOD_OK;
}

FMOD_RESULT MixerDSP::getBypass(bool* bypass)
{
    if (!bypass)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    *bypass = m_Bypass;
    return FMOD_OK;
}

FMOD_RESULT MixerDSP::setParameter(int index, float value)
{
    if (index < 0 || index >= m_Info.parameterCount)
        return FMOD_ERR_INVALID_PARAM;
    const SoundEffectParameter& p = m_Info.parameters[index];
    // Written as a negated range test so that NaN, which fails every comparison, is refused too;
    // both limits are allowed.
    if (!(value >= p.minimum && value <= p.maximum))
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    m_Values[static_cast<size_t>(index)] = value;
    m_Effect->SetParameter(index, value);
    return FMOD_OK;
}

FMOD_RESULT MixerDSP::getParameter(int index, float* value, char* valueText, int valueTextLength)
{
    if (index < 0 || index >= m_Info.parameterCount)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    const float v = m_Values[static_cast<size_t>(index)];
    if (value)
        *value = v;
    // The text is cut to the buffer and stays terminated: 12.5 gives "12.50", but a length of 4
    // leaves "12.".
    if (valueText && valueTextLength > 0)
        std::snprintf(valueText, static_cast<size_t>(valueTextLength), "%.2f", v);
    return FMOD_OK;
}

FMOD_RESULT MixerDSP::getNumParameters(int* numParameters)
{
    if (!numParameters)
        return FMOD_ERR_INVALID_PARAM;
    *numParameters = m_Info.parameterCount;
    return FMOD_OK;
}

FMOD_RESULT MixerDSP::getParameterInfo(int index, char* name, int nameLength, float* minimum, float* maximum,
                                       float* defaultValue)
{
    if (index < 0 || index >= m_Info.parameterCount)
        return FMOD_ERR_INVALID_PARAM;
    const SoundEffectParameter& p = m_Info.parameters[index];
    if (name && nameLength > 0)
    {
        // strncpy adds no terminator when the name fills the space, so the last byte is kept for
        // it; a length of 1 yields an empty string.
        std::strncpy(name, p.name, static_cast<size_t>(nameLength) - 1);
        name[nameLength - 1] = '\0';
    }
    if (minimum)
        *minimum = p.minimum;
    if (maximum)
        *maximum = p.maximum;
    if (defaultValue)
        *defaultValue = p.defaultValue;
    return FMOD_OK;
}

FMOD_RESULT MixerDSP::getType(FMOD_DSP_TYPE* type)
{
    if (!type)
        return FMOD_ERR_INVALID_PARAM;
    *type = m_Info.type;
    return FMOD_OK;
}

FMOD_RESULT MixerDSP::getInfo(char* name, int nameLength)
{
    // Unlike in getParameterInfo, the name is the only output here, so a missing buffer is an
    // error.
    if (!name || nameLength <= 0)
        return FMOD_ERR_INVALID_PARAM;
    std::strncpy(name, m_Info.name, static_cast<size_t>(nameLength) - 1);
    name[nameLength - 1] = '\0';
    return FMOD_OK;
}

FMOD_RESULT MixerDSP::setUserData(void* userData)
{
    m_UserData = userData;
    return FMOD_OK;
}

FMOD_RESULT MixerDSP::getUserData(void** userData)
{
    if (!userData)
        return FMOD_ERR_INVALID_PARAM;
    *userData = m_UserData;
    return FMOD_OK;
}
