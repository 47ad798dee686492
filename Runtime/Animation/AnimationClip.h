// AnimationClip: a named asset of keyframe curves (local rotation, position and scale per transform
// path; float curves per class, path, attribute and script) and time-sorted events. Rotation curves
// are always held uncompressed in memory; m_Compressed only selects their stored form.
#pragma once

#include "Runtime/Animation/AnimationClipCurves.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Utilities/LinkedList.h"

#include <string>
#include <utility>
#include <vector>

class AnimationState;
class CompressedAnimationCurve;

class AnimationClip : public NamedObject
{
    REGISTER_DERIVED_CLASS(AnimationClip, NamedObject)
    DECLARE_OBJECT_SERIALIZE(AnimationClip)
public:
    typedef std::vector<QuaternionCurve> QuaternionCurves;
    typedef std::vector<Vector3Curve> Vector3Curves;
    typedef std::vector<FloatCurve> FloatCurves;
    typedef std::vector<AnimationEvent> Events;
    // The animation states playing this clip (each state owns its node).
    typedef List<AnimationState> UserList;

    // One process-wide function told about every change of a clip, and with no clip when a clip
    // is destroyed; the animation states install it to refresh their copies and rebind.
    typedef void (*ClipChangedHook)(AnimationClip* clip, UserList& users);
    static void SetClipChangedHook(ClipChangedHook hook);

    AnimationClip(BaseAllocator* allocator, ObjectCreationMode mode);
    ~AnimationClip() override;

    // Every way of making a clip ends here: the time range is recomputed on its next use.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    int GetMemoryFootprint() const override { return (int)sizeof(*this); }

    // ---- Curves and events ----
    // Sets (curve given) or removes (none) the curve of a property. Transform properties
    // ("localPosition.x", "m_LocalRotation.w" ...) go into the rotation, position and scale
    // records, one component at a time; everything else is a float curve. classID -1 (a type that
    // maps to no engine class) is refused with an error.
    void SetCurve(const std::string& path, int classID, PPtr<Object> script, const std::string& attribute,
                  const AnimationCurve* curve);
    // Empties the four curve lists; events, bounds, sample rate and wrap mode stay.
    void ClearCurves();
    // Inserts a copy before the first event that is not earlier.
    void AddEvent(const AnimationEvent& event);
    // Makes every rotation curve's quaternions continuous (the time range stays).
    void EnsureQuaternionContinuity();
    // (start, stop) over every curve's keys and the events; (0, 1) for a clip without either.
    std::pair<float, float> TimeRange();
    // Forgets the time range and tells the clip-changed hook.
    void NotifyChanged();
    // Keeps the frames first..last of every curve (at the sample rate) and drops the curves that
    // keep fewer than two keys; with addLoopFrame each curve gets a closing key. Does not notify.
    void CropToFrameRange(int firstFrame, int lastFrame, bool addLoopFrame);

    const QuaternionCurves& GetRotationCurves() const { return m_RotationCurves; }
    const Vector3Curves& GetPositionCurves() const { return m_PositionCurves; }
    const Vector3Curves& GetScaleCurves() const { return m_ScaleCurves; }
    const FloatCurves& GetFloatCurves() const { return m_FloatCurves; }
    const Events& GetEvents() const { return m_Events; }

    float GetSampleRate() const { return m_SampleRate; }
    int GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int wrapMode) { m_WrapMode = wrapMode; }
    const AABB& GetBounds() const { return m_Bounds; }
    void SetBounds(const AABB& bounds) { m_Bounds = bounds; }
    bool IsCompressed() const { return m_Compressed; }
    void SetCompressed(bool compressed) { m_Compressed = compressed; }
    UserList& GetUsers() { return m_Users; }

    // ---- The compressed stored form ----
    // One compressed record per rotation curve. Logs once when a curve starts below time 0 (the
    // stored form cannot keep that).
    void CompressRotationCurves(std::vector<CompressedAnimationCurve>& out) const;
    // The rotation curves from their records. A damaged record gives a curve without keys and
    // one error naming the clip.
    void DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& records);

private:
    UserList m_Users;
    float m_SampleRate = 60.0F;
    bool m_Compressed = false;
    int m_WrapMode = 0;
    QuaternionCurves m_RotationCurves;
    Vector3Curves m_PositionCurves;
    Vector3Curves m_ScaleCurves;
    FloatCurves m_FloatCurves;
    Events m_Events;
    std::pair<float, float> m_CachedRange{0.0F, 0.0F}; // (+infinity, -infinity): not computed
    AABB m_Bounds;
};
