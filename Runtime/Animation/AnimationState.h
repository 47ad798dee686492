// AnimationState: one clip playing (or ready to play) inside one animation component: its double
// time and float wrapped time, wrap mode and stop time, speed, weight and fades, layer and blend
// mode, mixing transforms, and its walk through the clip's events.
#pragma once

#include "Runtime/Utilities/LinkedList.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class AnimationClip;
class Animation;
class Transform;
struct AnimationEvent;

// A state's time wrapped into the range (start, stop) by a wrap mode: 2 loop, 1 and 8 clamp, 4
// ping-pong; every other mode (0 included) and every time inside the range unchanged.
float WrapStateTime(float t, float start, float stop, int wrapMode);
// t - floor(t / length) * length, in double precision.
double RepeatDouble(double t, double length);

class AnimationState
{
public:
    enum WrapMode
    {
        kWrapDefault = 0,
        kWrapOnce = 1,
        kWrapLoop = 2,
        kWrapPingPong = 4,
        kWrapClampForever = 8,
    };
    enum BlendMode
    {
        kBlend = 0,
        kAdditive = 1,
    };
    enum Flags
    {
        kFading = 0x01,
        kEnabled = 0x02,
        kStopWhenFaded = 0x04,
        kDeleteWhenStopped = 0x08, // queued clones
        kOwnsCurveSlots = 0x10,
        kEndFadeOutStarted = 0x20,
        kMarkedForDeletion = 0x40,
        kClipHasEvents = 0x80,
    };
    // The event state (bits 1-2 of the event flags).
    enum EventState
    {
        kEventIndexValid = 0,
        kEventIndexLost = 2,  // the index must be found again
        kNoEventAhead = 4,
        kPausedAtEvent = 6,   // an event handler set the speed to 0
    };
    enum DirtyFlags
    {
        kRebind = 1,
        kResort = 2,
    };
    typedef std::map<int, bool> MixingTransforms; // transform instance ID -> recursive

    // Delivers one event of the clip (installed by the animation component; none: events are only
    // walked). Answers false when the animated game object is inactive.
    typedef bool (*EventFirer)(AnimationEvent& event, AnimationState& state, Animation* animation);
    static void SetEventFirer(EventFirer firer);
    // Installs OnClipChanged as the clips' change hook (once, at start-up).
    static void InitializeClass();

    AnimationState();
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // ---- Lifecycle ----
    void Setup(const std::string& name, AnimationClip* clip, double currentTime, int wrapMode, bool isClone);
    void AllocateCurveSlots(int count);
    void ReleaseCurveSlots();
    // Uses the slots of the state it was cloned from until the next rebinding.
    void ShareCurveSlots(const AnimationState& source);
    void** GetCurveSlots() const { return m_CurveSlots; }
    int GetCurveSlotCount() const { return m_CurveSlotCount; }
    // Tells the managed wrapper (if still alive) that the state is gone and frees its handle.
    void ReleaseManagedWrapper();

    // ---- Time and speed ----
    void SetTime(double t);
    double GetTime() const { return m_Time; }
    float GetWrappedTime() const { return m_WrappedTime; }
    void SetWrapMode(int wrapMode);
    int GetWrapMode() const { return m_WrapMode; }
    void SetSpeed(float speed);
    float GetSpeed() const { return m_Speed; }
    float GetEffectiveSpeed() const { return m_EffectiveSpeed; }
    // A synced layer's speed: the time advances with it; the speed scripts see stays.
    void SetEffectiveSpeed(float speed) { m_EffectiveSpeed = speed; }
    float GetStopTime() const { return m_StopTime; }
    float GetRangeStart() const { return m_RangeStart; }
    float GetRangeStop() const { return m_RangeStop; }
    float GetLength() const { return m_RangeStop; }
    // normalizedTime and normalizedSpeed of scripts.
    float GetNormalizedTime() const { return (float)(m_Time / m_RangeStop); }
    void SetNormalizedTime(float t) { SetTime((double)t * m_RangeStop); }
    float GetNormalizedSpeed() const { return m_Speed / m_RangeStop; }
    void SetNormalizedSpeed(float s) { m_Speed = m_EffectiveSpeed = s * m_RangeStop; }
    void SetEnabled(bool enabled);
    bool GetEnabled() const { return (m_Flags & kEnabled) != 0; }
    double GetLastGlobalTime() const { return m_LastGlobalTime; }

    // ---- Weight and fades ----
    void FadeTo(float target, float length, bool stopWhenFaded);
    void SetWeightNow(float weight, bool stopWhenFaded);
    void SetEndFadeLength(float length) { m_EndFadeLength = length; }
    float GetEndFadeLength() const { return m_EndFadeLength; }
    float GetWeight() const { return m_Weight; }
    void SetWeight(float weight) { m_Weight = weight; }
    float GetTargetWeight() const { return m_TargetWeight; }
    float GetFadeSpeed() const { return m_FadeSpeed; }
    bool IsFading() const { return (m_Flags & kFading) != 0; }
    void Stop();
    // Advances a running fade by dt game seconds; true when a fade-out stopped the state.
    bool StepFading(float dt);
    void HoldFinalFrame();
    void ReleaseFinalFrame();

    // ---- Per update ----
    // Advances the time to `now` (the time manager's time), fires the events passed and steps the
    // fade; true when the state stopped in this call.
    bool UpdateTime(double now, Animation* animation);
    // Fires the events up to wrapped time x in the direction; false when a handler changed the
    // time or the direction of play.
    bool DispatchEventsUpTo(float x, bool forward, Animation* animation);

    // ---- Mixing transforms ----
    void AddMixingTransform(Transform& transform, bool recursive);
    void RemoveMixingTransform(Transform& transform);
    bool ShouldAnimateTransform(Transform& transform) const;
    const MixingTransforms& GetMixingTransforms() const { return m_MixingTransforms; }

    // ---- Other fields ----
    int GetLayer() const { return m_Layer; }
    void SetLayer(int layer)
    {
        m_Layer = layer;
        m_DirtyFlags |= kResort;
    }
    int GetBlendMode() const { return m_BlendMode; }
    void SetBlendMode(int mode) { m_BlendMode = mode; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    const std::string& GetParentName() const { return m_ParentName; }
    void SetParentName(const std::string& name) { m_ParentName = name; }
    AnimationClip* GetClip() const { return m_Clip; }
    std::uint8_t GetFlags() const { return m_Flags; }
    void SetFlag(std::uint8_t flag, bool on) { m_Flags = on ? (std::uint8_t)(m_Flags | flag) : (std::uint8_t)(m_Flags & ~flag); }
    bool IsClone() const { return (m_EventFlags & 1) != 0; }
    int GetEventState() const { return m_EventFlags & 6; }
    int GetEventIndex() const { return m_EventIndex; }
    std::uint32_t GetDirtyFlags() const { return m_DirtyFlags; }
    // The flags to OR into the component's rebuild flags, cleared.
    std::uint32_t TakeDirtyFlags()
    {
        const std::uint32_t flags = m_DirtyFlags;
        m_DirtyFlags = 0;
        return flags;
    }
    // The word the managed wrapper's handle is kept in.
    std::uint32_t GetManagedWrapperHandle() const { return m_ManagedWrapperHandle; }

private:
    static void OnClipChanged(AnimationClip* clip, List<AnimationState>& users);
    void SetEventState(int state) { m_EventFlags = (std::uint8_t)((m_EventFlags & ~6) | state); }
    void RecomputeStopTime();
    void FireEvents(float candidate, float w, double oldTime, Animation* animation);
    // The event index for a play direction from the wrapped time: event state 0 when one is found.
    void FindEventIndex(bool forward);
    // The pass of a time in ping-pong or loop mode: floor((time - start) / length).
    double PassOf(double time) const;
    // Where DispatchEventsUpTo places the state time of an event it stops at: offset + event
    // time, or offset - event time in a backward ping-pong pass.
    void SetEventPass(double offset, bool mirrored)
    {
        m_PassTimeOffset = offset;
        m_PassMirrored = mirrored;
    }

    // First: the managed wrapper's handle word (the tracked-wrapper layout).
    std::uint32_t m_ManagedWrapperHandle = 0;
    void** m_CurveSlots = nullptr;
    std::unique_ptr<void*[]> m_OwnedCurveSlots;
    int m_CurveSlotCount = 0;
    float m_Weight = 0.0F;
    float m_WrappedTime = 0.0F;
    double m_Time = 0.0;
    double m_LastGlobalTime = 0.0;
    int m_Layer = 0;
    float m_Speed = 1.0F;
    float m_EffectiveSpeed = 1.0F;
    float m_StopTime = 0.0F;
    float m_EndFadeLength = 0.0F;
    float m_TargetWeight = 0.0F;
    float m_FadeSpeed = 0.0F;
    std::uint8_t m_Flags = 0;
    std::uint8_t m_EventFlags = kEventIndexLost;
    int m_EventIndex = -1;
    std::uint32_t m_DirtyFlags = kRebind | kResort;
    int m_WrapMode = 0;
    int m_BlendMode = 0;
    float m_SavedWrappedTime = 0.0F;
    float m_SavedWeight = 0.0F;
    float m_RangeStart = 0.0F;
    float m_RangeStop = 1.0F;
    AnimationClip* m_Clip = nullptr;
    ListNode<AnimationState> m_ClipLink;
    std::string m_Name;
    std::string m_ParentName;
    MixingTransforms m_MixingTransforms;

    // While events are dispatched: how the wrapped time of the current pass maps to the state time
    // (for a handler that turns the play direction around at an event).
    double m_PassTimeOffset = 0.0;
    bool m_PassMirrored = false;
    // Set when a handler changed the time or the direction during this update's dispatch.
    bool m_DispatchInterrupted = false;
};
