// AnimationState: set-up, time, wrap modes and stop times, speed, fades, the walk through the
// clip's events, mixing transforms and the clip-changed hook.
#include "Runtime/Animation/AnimationState.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Curves/AnimationCurve.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>
#include <limits>

namespace
{
// Keeps the playback of one clip: an unwrapped double time, the wrapped position in the clip's
// range, speed, weight and fades. UpdateTime advances the time, has FireEvents split the step
// where it crosses an end of the range, and finishes with StepFading. DispatchEventsUpTo calls the
// handlers through the installed firer and watches for ones that seek, pause or reverse the state;
// they show up as a lost event index. Clip changes arrive through the clip's hook, which refreshes
// the copied range and marks the state for rebinding.
const float kInfinity = std::numeric_limits<float>::infinity();
// Shared by all states. While it is null, dispatch still steps past events but calls nothing.
AnimationState::EventFirer gEventFirer = nullptr;

// Zero is a sign of its own, so pausing and resuming count as direction changes.
int SignOf(float v) { return v > 0.0F ? 1 : (v < 0.0F ? -1 : 0); }
} // namespace

// The range is half open: t equal to stop already takes the wrap branch. For the range 1 to 3, a
// clamping mode turns 0 into 1 and 5 into 3.
float WrapStateTime(float t, float start, float stop, int wrapMode)
{
    if (t >= start && t < stop)
        return t;
    // A clip whose range is a single instant (one key) has nothing to repeat: it holds its start.
    const bool instant = !(stop > start);
    switch (wrapMode)
    {
    case AnimationState::kWrapLoop:
        return instant ? start : start + WrapRepeat(t - start, stop - start);
    case AnimationState::kWrapOnce:
    case AnimationState::kWrapClampForever:
        return t >= stop ? stop : start;
    case AnimationState::kWrapPingPong:
        return instant ? start : start + WrapPingPong(t - start, stop - start);
    // The default mode and unknown modes leave the time outside the range.
    default:
        return t;
    }
}

// Floor, unlike fmod, brings negative times into the range: t = -0.5 with length 2 gives -0.5 + 2
// = 1.5. The length must not be zero.
double RepeatDouble(double t, double length) { return t - std::floor(t / length) * length; }

void AnimationState::SetEventFirer(EventFirer firer) { gEventFirer = firer; }

// Without this hook, states would keep an outdated range and a pointer to a destroyed clip.
void AnimationState::InitializeClass() { AnimationClip::SetClipChangedHook(&AnimationState::OnClipChanged); }

// A null clip means the clip is being destroyed: its users drop their pointer but keep the last
// range.
void AnimationState::OnClipChanged(AnimationClip* clip, List<AnimationState>& users)
{
    for (ListNode<AnimationState>& node : users)
    {
        AnimationState& state = *node;
        if (clip != nullptr)
        {
            const std::pair<float, float> range = clip->TimeRange();
            state.m_RangeStart = range.first;
            state.m_RangeStop = range.second;
            state.SetFlag(kClipHasEvents, !clip->GetEvents().empty());
        }
        else
        {
            state.m_Clip = nullptr;
            state.SetFlag(kClipHasEvents, false);
        }
        state.m_DirtyFlags |= kRebind;
    }
    // Emptied only after the loop, which is still walking these nodes.
    if (clip == nullptr)
        users.clear();
}

AnimationState::AnimationState() : m_ClipLink(this) {}

// Leaving the clip's user list matters most: a later clip change would otherwise reach a dead
// state.
AnimationState::~AnimationState()
{
    m_Clip = nullptr;
    m_MixingTransforms.clear();
    ReleaseCurveSlots();
    m_ClipLink.RemoveFromList();
    ReleaseManagedWrapper();
}

// ---- Lifecycle ----

void AnimationState::Setup(const std::string& name, AnimationClip* clip, double currentTime, int wrapMode,
                           bool isClone)
{
    // Bit 0 marks a clone; the other bits are left as they are.
    m_EventFlags = (std::uint8_t)((m_EventFlags & ~1) | (isClone ? 1 : 0));
    SetFlag(kClipHasEvents, false);
    m_Clip = clip;
    // Without a clip the name and the range keep their earlier values.
    if (clip != nullptr)
    {
        const std::pair<float, float> range = clip->TimeRange();
        m_RangeStart = range.first;
        m_RangeStop = range.second;
        clip->GetUsers().push_back(m_ClipLink);
        m_Name = name;
        SetFlag(kClipHasEvents, !clip->GetEvents().empty());
    }
    m_EventIndex = -1;
    m_BlendMode = kBlend;
    SetEventState(kEventIndexLost);
    m_Layer = 0;
    m_Time = 0.0;
    m_Weight = 0.0F;
    m_LastGlobalTime = currentTime;
    m_EndFadeLength = 0.0F;
    m_WrappedTime = 0.0F;
    m_Speed = 1.0F;
    m_EffectiveSpeed = 1.0F;
    // Drops enabled, fading and the other flags. The event flag was just set above, and the
    // ownership flag must go on matching the slot array.
    m_Flags &= (kClipHasEvents | kOwnsCurveSlots);
    // Has to follow the range and the speed, because the stop time is computed from both.
    SetWrapMode(wrapMode);
    // The wrapped position need not be 0: with a range of 1 to 3 and kWrapOnce it becomes 1.
    SetTime(0.0);
    m_DirtyFlags = kRebind | kResort;
}

// Every slot starts as null. Slots held before are released first, and a negative count is taken
// as 0.
void AnimationState::AllocateCurveSlots(int count)
{
    ReleaseCurveSlots();
    if (count < 0)
        count = 0;
    m_OwnedCurveSlots = std::make_unique<void*[]>((size_t)count);
    m_CurveSlots = m_OwnedCurveSlots.get();
    m_CurveSlotCount = count;
    SetFlag(kOwnsCurveSlots, true);
}

// Frees the array only if this state owns it; shared slots are merely let go.
void AnimationState::ReleaseCurveSlots()
{
    if (GetFlags() & kOwnsCurveSlots)
        m_OwnedCurveSlots.reset();
    m_CurveSlots = nullptr;
    m_CurveSlotCount = 0;
    SetFlag(kOwnsCurveSlots, false);
}

// Borrows the array without the ownership flag, so the source must keep its slots for as long as
// this state uses them. The source must be another state, as this one's slots are released first.
void AnimationState::ShareCurveSlots(const AnimationState& source)
{
    ReleaseCurveSlots();
    m_CurveSlots = source.m_CurveSlots;
    m_CurveSlotCount = source.m_CurveSlotCount;
}

void AnimationState::ReleaseManagedWrapper() { ReleaseTrackedWrapper(this); }

// ---- Time and speed ----

void AnimationState::SetTime(double t)
{
    // The time is kept unwrapped so that it still tells which pass the state is in.
    m_Time = t;
    m_WrappedTime = WrapStateTime((float)t, m_RangeStart, m_RangeStop, m_WrapMode);
    // Besides forcing a new search, this is how DispatchEventsUpTo notices that a handler moved
    // the time.
    SetEventState(kEventIndexLost);
}

// Keeps the unwrapped time and derives the clip position and stop time from it again.
void AnimationState::SetWrapMode(int wrapMode)
{
    m_WrapMode = wrapMode;
    m_WrappedTime = WrapStateTime((float)m_Time, m_RangeStart, m_RangeStop, wrapMode);
    RecomputeStopTime();
}

// Relies on the modes numbered above kWrapOnce being the ones that play on without end. The others
// stop at the end they play towards: for a range of 0 to 2, that is 2 forward and 0 backward.
void AnimationState::RecomputeStopTime()
{
    if (m_WrapMode > kWrapOnce)
        m_StopTime = m_Speed >= 0.0F ? kInfinity : -kInfinity;
    else
        m_StopTime = m_Speed >= 0.0F ? m_RangeStop : m_RangeStart;
}

// Counts range lengths from the start, negative before it: for the range 1 to 3, time 5.5 is pass
// 2 and time 0.5 is pass -1. An instant range is always pass 0, which avoids dividing by zero.
double AnimationState::PassOf(double time) const
{
    if (!(m_RangeStop > m_RangeStart))
        return 0.0;
    return std::floor((time - m_RangeStart) / ((double)m_RangeStop - m_RangeStart));
}

// The event index depends on the play direction, so a change of sign loses it. Setting 0 while
// paused at an event keeps that pause.
void AnimationState::SetSpeed(float speed)
{
    if (GetEventState() != kPausedAtEvent)
    {
        if (SignOf(m_Speed) != SignOf(speed))
            SetEventState(kEventIndexLost);
    }
    else if (speed != 0.0F)
    {
        // Resuming from the event it paused at: go on from its neighbour in the new direction.
        int direction = SignOf(speed);
        // Odd ping-pong passes run the clip backward, so a positive speed heads for the earlier
        // event there.
        if (m_WrapMode == kWrapPingPong && std::fmod(std::fabs(PassOf(m_Time)), 2.0) == 1.0)
            direction = -direction;
        // Stepping off the event keeps it from firing again. The index may leave the list, which
        // dispatch takes as nothing left to fire.
        m_EventIndex += direction > 0 ? 1 : -1;
        SetEventState(kEventIndexValid);
    }
    m_Speed = m_EffectiveSpeed = speed;
    RecomputeStopTime();
}

// Switching on restarts the clock, so time spent disabled is not played: last updated at 10 and
// enabled at 15, an update at 15.02 advances by 0.02, not 5.02.
void AnimationState::SetEnabled(bool enabled)
{
    if (enabled && !GetEnabled())
        if (TimeManager* time = GetTimeManagerPtr())
            m_LastGlobalTime = time->GetCurTime();
    SetFlag(kEnabled, enabled);
}

// ---- Weight and fades ----

void AnimationState::FadeTo(float target, float length, bool stopWhenFaded)
{
    // Weight per second: from 0.2 to 1 in 0.4 seconds gives 2. Lengths up to a millisecond count
    // as one millisecond, which also covers 0.
    const float speed = length > 0.001F ? (target - m_Weight) / length : (target - m_Weight) * 1000.0F;
    // Repeating a fade must not slow it down. At weight 0.5, heading for 1 at speed 2, a new call
    // with length 0.5 asks for speed 1, and 2 is kept.
    const bool keep = IsFading() && std::fabs(m_TargetWeight - target) < 0.0001F &&
                      std::fabs(m_FadeSpeed) > std::fabs(speed);
    if (!keep)
        m_FadeSpeed = speed;
    m_TargetWeight = target;
    SetFlag(kFading, true);
    SetFlag(kStopWhenFaded, stopWhenFaded);
    SetFlag(kEndFadeOutStarted, false);
    // A speed near zero would never pass the target, so the fade would not end; this one
    // overshoots on the next step and is snapped to the target.
    if (std::fabs(m_FadeSpeed) < 0.0001F)
        m_FadeSpeed = 1000.0F;
}

void AnimationState::SetWeightNow(float weight, bool stopWhenFaded)
{
    m_Weight = weight;
    SetFlag(kFading, false);
    SetFlag(kEndFadeOutStarted, false);
    SetFlag(kStopWhenFaded, stopWhenFaded);
}

// Deletion is only marked here, and only for a state that was still enabled, so the test must come
// before the flag is cleared. The weight stays.
void AnimationState::Stop()
{
    if (GetEnabled() && (m_Flags & kDeleteWhenStopped))
        SetFlag(kMarkedForDeletion, true);
    SetFlag(kEnabled, false);
    SetTime(0.0);
    SetFlag(kFading, false);
    SetFlag(kStopWhenFaded, false);
}

// Returns true only when a finished fade has just stopped the state.
bool AnimationState::StepFading(float dt)
{
    if (!(m_Flags & kEndFadeOutStarted) && (m_WrapMode == kWrapDefault || m_WrapMode == kWrapOnce))
    {
        // With stop time 2 and an end fade of 0.3, the fade begins once the time passes 1.7;
        // playing backward to 0, once it falls below 0.3.
        const bool due = m_Speed >= 0.0F ? m_Time > (double)(m_StopTime - m_EndFadeLength)
                                         : m_Time < (double)(m_StopTime + m_EndFadeLength);
        if (due)
        {
            FadeTo(0.0F, m_EndFadeLength, true);
            // Must follow FadeTo, which clears the flag. It keeps the end fade from being started
            // again on each step.
            SetFlag(kEndFadeOutStarted, true);
        }
    }
    if (!IsFading())
        return false;
    m_Weight += dt * m_FadeSpeed;
    if ((m_FadeSpeed > 0.0F && m_Weight > m_TargetWeight) || (m_FadeSpeed <= 0.0F && m_Weight < m_TargetWeight))
    {
        m_Weight = m_TargetWeight;
        SetFlag(kFading, false);
        SetFlag(kEndFadeOutStarted, false);
        if (m_Flags & kStopWhenFaded)
        {
            // Saved before Stop rewinds to time 0, so that HoldFinalFrame can bring the last
            // position back.
            m_SavedWrappedTime = m_WrappedTime;
            Stop();
            return true;
        }
    }
    return false;
}

// Shows the position saved by StepFading at a tiny weight. Each call needs one ReleaseFinalFrame,
// whose second swap undoes this one. The flag is set directly, so the clock is not restarted as
// SetEnabled would do.
void AnimationState::HoldFinalFrame()
{
    m_SavedWeight = m_Weight;
    m_Weight = 0.0001001F;
    std::swap(m_WrappedTime, m_SavedWrappedTime);
    SetFlag(kEnabled, true);
}

void AnimationState::ReleaseFinalFrame()
{
    std::swap(m_WrappedTime, m_SavedWrappedTime);
    m_Weight = m_SavedWeight;
    SetFlag(kEnabled, false);
}

// ---- Per update ----

bool AnimationState::UpdateTime(double now, Animation* animation)
{
    // Subtracted as doubles and only then narrowed, so a small step survives a large global time.
    // Fading uses this unscaled value and therefore goes on while the speed is 0.
    const float dt = (float)(now - m_LastGlobalTime);
    m_LastGlobalTime = now;
    const float d = dt * m_EffectiveSpeed;
    if (d != 0.0F)
    {
        const double oldTime = m_Time;
        const float wrappedAtStart = m_WrappedTime;
        const float start = m_RangeStart, stop = m_RangeStop, length = stop - start;
        m_Time += d;
        // Left unwrapped so that FireEvents can tell which end a looping step crossed.
        const float candidate = m_WrappedTime + d;
        float w = candidate;
        bool knownMode = true;
        switch (m_WrapMode)
        {
        case kWrapLoop:
            // Past an end, the position is taken from the full time so that rounding does not
            // build up: for the range 0 to 2, time 6.2 gives 0.2.
            if (w >= stop || w < start)
                w = length > 0.0F ? (float)(start + RepeatDouble(m_Time - start, length)) : start;
            break;
        case kWrapOnce:
        case kWrapClampForever:
            // Clamps the running time, not the last position. For a range of 0 to 2, a state at
            // time 5 played backward holds 2 until its time falls below 2.
            w = m_Time < start ? start : (m_Time > stop ? stop : (float)m_Time);
            break;
        case kWrapDefault:
            break;
        case kWrapPingPong:
            w = length > 0.0F ? start + WrapPingPong((float)m_Time - start, length) : start;
            break;
        default:
            ErrorString("Unknown wrapMode");
            knownMode = false;
            break;
        }
        m_DispatchInterrupted = false;
        if (knownMode && (m_Flags & kClipHasEvents) && m_Clip != nullptr)
            FireEvents(candidate, w, oldTime, animation);
        // A handler that moved or interrupted the state has the last word; writing w would undo
        // its change.
        if (!m_DispatchInterrupted && m_WrappedTime == wrappedAtStart)
            m_WrappedTime = w;
    }
    return StepFading(dt);
}

// An event exactly at the current position is included. With events at 0.5, 1, 1 and 1.5 and
// position 1, forward finds index 1 and backward index 2. If nothing is ahead, the index lies just
// outside the list and no new search runs until it is marked lost.
void AnimationState::FindEventIndex(bool forward)
{
    const AnimationClip::Events& events = m_Clip->GetEvents();
    const int count = (int)events.size();
    if (forward)
    {
        int i = 0;
        while (i < count && events[(size_t)i].time < m_WrappedTime)
            ++i;
        m_EventIndex = i;
        SetEventState(i < count ? kEventIndexValid : kNoEventAhead);
    }
    else
    {
        int i = count - 1;
        while (i >= 0 && events[(size_t)i].time > m_WrappedTime)
            --i;
        m_EventIndex = i;
        SetEventState(i >= 0 ? kEventIndexValid : kNoEventAhead);
    }
}

// Fires events from the current index through x, in the clip's direction. True means x was reached
// and the index is ready for the next stretch; false tells the caller to drop the rest of the
// step.
bool AnimationState::DispatchEventsUpTo(float x, bool forward, Animation* animation)
{
    if (m_Clip == nullptr)
        return false;
    if (GetEventState() == kEventIndexLost)
        FindEventIndex(forward);
    for (;;)
    {
        // The clip is looked at afresh after every handler: one may change its events or destroy it.
        if (m_Clip == nullptr || !(m_Flags & kClipHasEvents))
        {
            m_DispatchInterrupted = true;
            return false;
        }
        const AnimationClip::Events& events = m_Clip->GetEvents();
        if (m_EventIndex < 0 || m_EventIndex >= (int)events.size())
            return true;
        const float eventTime = events[(size_t)m_EventIndex].time;
        // An event at x itself fires now, and the index moves past it, so the next update does not
        // repeat it.
        if (forward ? eventTime > x : eventTime < x)
            return true;
        // Handlers get a copy: the clip's list may grow or shrink under them.
        AnimationEvent event = events[(size_t)m_EventIndex];
        event.stateSender = this;
        // Compared after the handler to tell a seek from a change of direction.
        const float speedBefore = m_EffectiveSpeed;
        const float wrappedBefore = m_WrappedTime;
        if (gEventFirer != nullptr)
            gEventFirer(event, *this, animation);
        // SetTime and a sign change in SetSpeed mark the index lost; otherwise the handler left
        // playback alone.
        if (GetEventState() != kEventIndexLost)
        {
            m_EventIndex += forward ? 1 : -1;
            continue;
        }
        m_DispatchInterrupted = true;
        // Here the handler sought or restarted, so the time it set stands.
        if (SignOf(speedBefore) == SignOf(m_EffectiveSpeed) || m_WrappedTime != wrappedBefore)
            return false; // the next update finds the index again
        // The handler turned the play direction around (or paused) at this event: the state stays
        // at the event.
        m_WrappedTime = eventTime;
        // Turns clip time back into state time: in the second loop of a 0 to 2 range the offset is
        // 2, so an event at 0.5 means time 2.5.
        m_Time = m_PassMirrored ? m_PassTimeOffset - eventTime : m_PassTimeOffset + eventTime;
        // When paused, the index stays on this event and SetSpeed steps off it later. When
        // reversed, it moves to the neighbour on the other side at once.
        if (m_EffectiveSpeed == 0.0F)
            SetEventState(kPausedAtEvent);
        else
        {
            SetEventState(kEventIndexValid);
            m_EventIndex += forward ? -1 : 1;
        }
        return false;
    }
}

// Runs while m_Time is already advanced but m_WrappedTime is still the old position, which the
// index search starts from.
void AnimationState::FireEvents(float candidate, float w, double oldTime, Animation* animation)
{
    const bool forward = m_EffectiveSpeed >= 0.0F;
    const float start = m_RangeStart, stop = m_RangeStop;
    const double length = (double)stop - start;
    const int lastEvent = (int)m_Clip->GetEvents().size() - 1;
    switch (m_WrapMode)
    {
    case kWrapOnce:
    case kWrapClampForever:
        // Time is not folded in these modes, so clip time and state time are the same and the
        // offset is 0.
        SetEventPass(0.0, false);
        DispatchEventsUpTo((float)m_Time, forward, animation);
        break;
    case kWrapDefault:
        SetEventPass(oldTime - m_WrappedTime, false);
        DispatchEventsUpTo(w, forward, animation);
        break;
    case kWrapLoop:
    {
        const double passStart = PassOf(oldTime) * length;
        SetEventPass(passStart, false);
        if (candidate >= stop)
        {
            // The old pass is finished first, including an event at the stop, then the new one
            // begins at index 0. In a range of 0 to 2, going from 1.9 to 0.2 fires an event at
            // 1.95 before one at 0.
            if (!DispatchEventsUpTo(stop, true, animation))
                return;
            m_EventIndex = 0;
            SetEventState(kEventIndexValid);
            SetEventPass(passStart + length, false);
            DispatchEventsUpTo(w, true, animation);
        }
        else if (candidate < start)
        {
            if (!DispatchEventsUpTo(start, false, animation))
                return;
            // The mirror case: the previous pass is entered from its stop, so its last event comes
            // first.
            m_EventIndex = lastEvent;
            SetEventState(kEventIndexValid);
            SetEventPass(passStart - length, false);
            DispatchEventsUpTo(w, false, animation);
        }
        else
            DispatchEventsUpTo(w, forward, animation);
        break;
    }
    case kWrapPingPong:
    {
        const double oldPass = PassOf(oldTime);
        const double newPass = PassOf(m_Time);
        // Even passes run the clip forward (state time = pass start + event time - start), odd
        // passes backward (state time = pass start + stop - event time).
        auto passMapping = [&](double pass) {
            // fmod keeps the sign, so without fabs pass -1 would give -1 and count as even.
            const bool odd = std::fmod(std::fabs(pass), 2.0) == 1.0;
            // For the range 1 to 3 and pass 1, the offset is 1 + 2 + 3 = 6, so an event at 2.5
            // belongs to state time 3.5.
            if (odd)
                SetEventPass(start + pass * length + stop, true);
            else
                SetEventPass(pass * length, false);
            return odd;
        };
        const bool newOdd = std::fmod(std::fabs(newPass), 2.0) == 1.0;
        // On odd passes the clip moves against the sign of the speed.
        const bool newForward = newOdd ? !forward : forward;
        if (oldPass == newPass)
        {
            passMapping(newPass);
            DispatchEventsUpTo(w, newForward, animation);
            break;
        }
        passMapping(oldPass);
        // Moving forward through the clip after the turn means the old pass ran backward into the
        // start.
        if (newForward)
        {
            // Turned at the start.
            if (!DispatchEventsUpTo(start, false, animation))
                return;
            // An event exactly at the turning point has just fired as the end of the old pass, so
            // the new pass begins with the one after it.
            const bool firstAtStart = !m_Clip->GetEvents().empty() && m_Clip->GetEvents().front().time == start;
            m_EventIndex = firstAtStart ? 1 : 0;
        }
        else
        {
            // Turned at the stop.
            if (!DispatchEventsUpTo(stop, true, animation))
                return;
            // Read again here, since handlers may have changed the event list during the dispatch
            // above.
            const int last = (int)m_Clip->GetEvents().size() - 1;
            const bool lastAtStop = last >= 0 && m_Clip->GetEvents().back().time == stop;
            m_EventIndex = lastAtStop ? last - 1 : last;
        }
        SetEventState(kEventIndexValid);
        // The offset changes only now, because events of the old pass needed the old mapping.
        passMapping(newPass);
        DispatchEventsUpTo(w, newForward, animation);
        break;
    }
    default:
        break;
    }
}

// ---- Mixing transforms ----

void AnimationState::AddMixingTransform(Transform& transform, bool recursive)
{
    // Held by instance ID, so an entry can outlast its transform without leaving a dangling
    // pointer.
    m_MixingTransforms.emplace(transform.GetInstanceID(), recursive);
    m_DirtyFlags |= kRebind;
}

void AnimationState::RemoveMixingTransform(Transform& transform)
{
    if (m_MixingTransforms.erase(transform.GetInstanceID()) == 0)
        ErrorString(FormatString("RemoveMixingTransform couldn't find transform '%s' in a list of mixing transforms. "
                                 "You can only remove transforms that have been added through AddMixingTransform",
                                 transform.GetName()));
    m_DirtyFlags |= kRebind;
}

// An empty list lets every transform through; otherwise one entry has to match. If all listed
// transforms are gone, nothing is animated.
bool AnimationState::ShouldAnimateTransform(Transform& transform) const
{
    if (m_MixingTransforms.empty())
        return true;
    for (const auto& [instanceID, recursive] : m_MixingTransforms)
    {
        Object* object = Object::IDToPointer(instanceID);
        // Skips IDs that no longer lead to a transform; the cast below depends on this check.
        if (object == nullptr || !object->IsDerivedFrom(CLASS_Transform))
            continue;
        if (recursive ? transform.IsChildOf(static_cast<Transform&>(*object)) : instanceID == transform.GetInstanceID())
            return true;
    }
    return false;
}
