// Seeds of the animation clip fuzz target, written through the clip's own write transfer.
#include "fuzz/AnimationClip/AnimationClipFuzzSeeds.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>
#include <limits>

namespace
{
// Builds four animation clips in memory and returns their serialized bytes as named seeds. For
// each row of a table a clip is created, named, marked compressed or not, optionally filled with
// curves and events, written to a byte vector and destroyed. The curves deliberately include
// awkward input such as negative times, an infinite slope and two keys at one time. Log messages
// are silenced while this runs.
AnimationCurve Curve(std::initializer_list<Keyframe> keys, int pre, int post)
{
    AnimationCurve curve;
    curve.Assign(keys.begin(), keys.end());
    curve.SetPreInfinity(pre);
    curve.SetPostInfinity(post);
    return curve;
}

Keyframe Key(float time, float value, float inSlope, float outSlope)
{
    Keyframe key(time, value);
    key.inSlope = inSlope;
    key.outSlope = outSlope;
    return key;
}

// Sets the curves, wrap mode and bounds in every case; withEvents only decides whether the two
// events are added at the end.
void Fill(AnimationClip& clip, bool withEvents)
{
    const float step = std::numeric_limits<float>::infinity();
    const AnimationCurve x = Curve({Key(-0.5F, 0.2F, 1, 1), Key(0, 0.3F, 0, 0), Key(0.75F, -0.1F, 2, -1)}, 1, 0);
    // Has the same key times as x, so the two rotation components line up. The infinite out slope
    // on the last key puts a non-finite number into the stored clip.
    const AnimationCurve w = Curve({Key(-0.5F, 0.97F, 0, 0), Key(0, 0.95F, 0, 0), Key(0.75F, 0.99F, 0, step)}, 1, 0);
    // Two keys share time 1 with values 2 and 3, so the seeds contain a curve whose key times do
    // not strictly increase.
    const AnimationCurve y = Curve({Key(0, 0, 0, 0), Key(1, 2, 0, 0), Key(1, 3, 0, 0), Key(2.5F, 1, 0, 0)}, 2, 2);
    clip.SetCurve("Hips", CLASS_Transform, PPtr<Object>(), "localRotation.x", &x);
    clip.SetCurve("Hips", CLASS_Transform, PPtr<Object>(), "localRotation.w", &w);
    // The same curve is given under the m_ spelling of the property too, so both spellings pass
    // through SetCurve.
    clip.SetCurve("Hips/Knee", CLASS_Transform, PPtr<Object>(), "m_LocalRotation.w", &w);
    clip.SetCurve("Hips", CLASS_Transform, PPtr<Object>(), "localPosition.y", &y);
    clip.SetCurve("", CLASS_Transform, PPtr<Object>(), "m_LocalScale.z", &y);
    clip.SetCurve("Body", 114, PPtr<Object>::FromInstanceID(6), "speed", &x);
    clip.SetWrapMode(2);
    clip.SetBounds(AABB(Vector3f(0, 1, 0), Vector3f(1, 1, 1)));
    if (!withEvents)
        return;
    AnimationEvent event;
    event.time = 0.5F;
    event.functionName = "Footstep";
    event.data = "left";
    event.intParameter = 2;
    clip.AddEvent(event);
    // The record is reused: the second event keeps the function name and the integer 2. Its time
    // lies past the last key of x and w (0.75) but before that of y (2.5).
    event.time = 1.5F;
    event.data = "right";
    clip.AddEvent(event);
}

std::vector<std::uint8_t> Write(AnimationClip& clip)
{
    std::vector<std::uint8_t> bytes;
    BinaryWriteTransfer writer(bytes);
    clip.VirtualRedirectTransfer(writer);
    writer.Flush();
    return bytes;
}
} // namespace

FuzzSeeds MakeAnimationClipSeeds()
{
    // The check lets this run in a program that has already registered the class.
    if (!ObjectIsClassRegistered(CLASS_AnimationClip))
        AnimationClip::RegisterClass();
    // Writing a compressed clip with negative times tells about them: not wanted in a seed run.
    const int quiet = AddLogEntryHandler([](const LogEntry&) { return false; });
    FuzzSeeds seeds;
    const struct
    {
        const char* name;
        bool compressed;
        bool filled;
        bool events;
    } kinds[] = {{"clip-empty", false, false, false},
                 {"clip-plain", false, true, true},
                 {"clip-compressed", true, true, true},
                 {"clip-compressed-no-events", true, true, false}};
    for (const auto& kind : kinds)
    {
        AnimationClip* clip = CreateObjectFromCode<AnimationClip>();
        clip->SetName(kind.name);
        clip->SetCompressed(kind.compressed);
        if (kind.filled)
            Fill(*clip, kind.events);
        seeds.emplace_back(kind.name, Write(*clip));
        DestroyObject(clip);
    }
    // Removed once the last clip is written, so later messages of the program are not swallowed.
    RemoveLogEntryHandler(quiet);
    return seeds;
}
