// Internal calls of Random: every call draws from one global xorshift generator in call order, so
// the order of draws inside each call fixes the sequence a seed produces.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RandomBindings.h"

#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Random.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/MonoInternalCalls.h"

#include <cmath>
#include <cstdint>
#include <ctime>

namespace
{
// Seeded once, by this file's static initialiser, with the calendar time in seconds.
Rand gScriptRandom((std::uint32_t)std::time(nullptr));

const float kTwoPi = 6.2831855F;

// The low 23 bits of the next output times 1.1920930e-07 (0x34000001, the float nearest to
// 1 / 8388607): 0 and 1 are both reachable.
float DrawValue()
{
    return (float)(gScriptRandom.Get() & 0x007FFFFFU) * UInt32AsFloat(0x34000001U);
}

// Equal bounds give that bound exactly (the blend can land a rounding step off it); the draw is made
// all the same, so what is drawn after does not depend on the bounds.
float DrawRange(float min, float max)
{
    float t = DrawValue();
    return min == max ? min : min * t + max * (1.0F - t);
}

Vector3f DrawOnUnitSphere()
{
    float z = DrawRange(-1.0F, 1.0F);
    float angle = DrawRange(0.0F, kTwoPi);
    float r = std::sqrt(1.0F - z * z);
    return Vector3f(r * std::cos(angle), r * std::sin(angle), z);
}

int Random_get_seed()
{
    return (int)gScriptRandom.GetSeed();
}

void Random_set_seed(int seed)
{
    gScriptRandom.SetSeed((std::uint32_t)seed);
}

float Random_Range(float min, float max)
{
    return DrawRange(min, max);
}

int Random_RandomRangeInt(int min, int max)
{
    return RangedRandomInt(gScriptRandom, min, max);
}

float Random_get_value()
{
    return DrawValue();
}

Vector3f Random_get_onUnitSphere()
{
    return DrawOnUnitSphere();
}

Vector3f Random_get_insideUnitSphere()
{
    Vector3f onSphere = DrawOnUnitSphere();
    return onSphere * std::pow(DrawValue(), 0.33333334F);
}

void Random_GetRandomUnitCircle(Vector2f* output)
{
    float angle = DrawRange(0.0F, kTwoPi);
    float radius = std::sqrt(DrawRange(0.0F, 1.0F));
    *output = Vector2f(std::cos(angle) * radius, std::sin(angle) * radius);
}

Quaternionf Random_get_rotation()
{
    float x = DrawRange(-1.0F, 1.0F);
    float y = DrawRange(-1.0F, 1.0F);
    float z = DrawRange(-1.0F, 1.0F);
    float w = DrawRange(-1.0F, 1.0F);
    Quaternionf q = NormalizeSafe(Quaternionf(x, y, z, w));
    if (q.w < 0.0F)
        q = -q;
    return q;
}

const InternalCallEntry kRandomBindings[] = {
    {"TalmarEngine.Random::get_seed", (const void*)&Random_get_seed},
    {"TalmarEngine.Random::set_seed", (const void*)&Random_set_seed},
    {"TalmarEngine.Random::Range", (const void*)&Random_Range},
    {"TalmarEngine.Random::RandomRangeInt", (const void*)&Random_RandomRangeInt},
    {"TalmarEngine.Random::get_value", (const void*)&Random_get_value},
    {"TalmarEngine.Random::get_insideUnitSphere", (const void*)&Random_get_insideUnitSphere},
    {"TalmarEngine.Random::GetRandomUnitCircle", (const void*)&Random_GetRandomUnitCircle},
    {"TalmarEngine.Random::get_onUnitSphere", (const void*)&Random_get_onUnitSphere},
    {"TalmarEngine.Random::get_rotation", (const void*)&Random_get_rotation},
};
} // namespace

void RegisterRandomInternalCalls()
{
    AddInternalCalls(kRandomBindings);
}
