// AnimationClip: curve and event editing, the time range, cropping, and the stored form with its
// compressed rotation curves.
#include "Runtime/Animation/AnimationClip.h"

#include "Runtime/Animation/CompressedAnimationCurve.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <climits>
#include <limits>

// Stores an animation clip as three lists of transform curves (rotation, position, scale) keyed by
// path, one list of float curves for everything else, and a time-sorted event list. SetCurve
// routes each request by class ID and attribute prefix, then merges, replaces or removes a curve.
// Setting or removing a curve and adding an event end in NotifyChanged, which drops the cached
// time range and calls one hook shared by all clips; TimeRange rebuilds that range when next
// asked. Transfer reads the compression flag first, because the flag decides whether rotation
// curves travel as plain or as packed records.
IMPLEMENT_CLASS(AnimationClip)

namespace
{
const float kInfinity = std::numeric_limits<float>::infinity();
// A first key below this is a negative time the compressed form cannot keep.
const float kNegativeTimeThreshold = -0.00001F;

AnimationClip::ClipChangedHook gClipChangedHook = nullptr;

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// never scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// An error naming the clip as its context object.
void ClipError(const AnimationClip& clip, const std::string& message)
{
    ReportLogEntryString(message, 0, __FILE__, __LINE__, kError, clip.GetInstanceID());
}

// One of the three transform curve lists, with the names its attributes and messages use.
struct TransformCurveKind
{
    const char* fieldName;     // "m_LocalRotation"
    const char* propertyName;  // "localRotation"
    const char* removalPrefix; // the start of the message refusing the removal of one component
    int components;            // 4 for rotations ('w' is valid), 3 else
};

const TransformCurveKind kRotationKind = {"m_LocalRotation", "localRotation",
                                          "Can't remove individual animation rotation curve ", 4};
const TransformCurveKind kPositionKind = {"m_LocalPosition", "localPosition",
                                          "Can't remove individual position animation curve ", 3};
const TransformCurveKind kScaleKind = {"m_LocalScale", "localScale", "Can't remove individual scale animation curve ", 3};

// 'x' 0, 'y' 1, 'z' 2 and, for rotations, 'w' 3; -1 for anything else.
int ComponentOfAttribute(const std::string& attribute, int components)
{
    // Only the last character is looked at: "localPosition.x" gives 0, while the bare
    // "localPosition" ends in 'n' and gives -1. The emptiness check must stay first, since back()
    // on an empty string is undefined.
    if (attribute.empty())
        return -1;
    switch (attribute.back())
    {
    case 'x':
        return 0;
    case 'y':
        return 1;
    case 'z':
        return 2;
    case 'w':
        return components == 4 ? 3 : -1;
    default:
        return -1;
    }
}

// Crops every curve of a list; curves that keep fewer than two keys leave it.
template <class Record, class LoopFix>
void CropCurveList(std::vector<Record>& records, int first, int last, float rate, bool addLoopFrame, LoopFix loopFix)
{
    // Both ends count, so frames 10 to 20 make 11. Widening before the subtraction keeps extreme
    // int arguments from overflowing.
    const long long frames = (long long)last - (long long)first + 1;
    for (size_t i = 0; i < records.size();)
    {
        auto& curve = records[i].curve;
        if (!curve.CropToFrames(first, last, rate))
        {
            // Erasing moves the next record into slot i, so the loop continues without advancing;
            // advancing here would skip that record.
            records.erase(records.begin() + (std::ptrdiff_t)i);
            continue;
        }
        curve.SetPreInfinity(kCurveInfinityRepeat);
        curve.SetPostInfinity(kCurveInfinityRepeat);
        if (addLoopFrame)
        {
            // The count is clamped because the key takes an int, while the full int range spans
            // more frames than an int can hold.
            curve.AddLoopKey((int)std::min<long long>(frames, INT_MAX), rate);
            loopFix(curve);
        }
        ++i;
    }
}

// Expects start and stop to come in as +infinity and -infinity or as an earlier result, so the
// first real range replaces both and later ones can only widen them.
template <class Record> void WidenByCurves(const std::vector<Record>& records, float& start, float& stop)
{
    for (const Record& record : records)
    {
        const std::pair<float, float> range = record.curve.KeyTimeRange();
        start = std::min(start, range.first);
        stop = std::max(stop, range.second);
    }
}
} // namespace

void AnimationClip::SetClipChangedHook(ClipChangedHook hook) { gClipChangedHook = hook; }

AnimationClip::AnimationClip(BaseAllocator* allocator, ObjectCreationMode mode) : NamedObject(allocator, mode) {}

AnimationClip::~AnimationClip()
{
    // Null tells the hook that the clip is going away, so it never gets a pointer to a
    // half-destroyed object. The user list is still alive here, because members are destroyed only
    // after this body.
    if (gClipChangedHook != nullptr)
        gClipChangedHook(nullptr, m_Users);
}

void AnimationClip::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    NotifyChanged();
}

void AnimationClip::NotifyChanged()
{
    // An inverted range (+infinity, -infinity) marks the cache as not computed. It is set before
    // the hook runs, so a hook that asks for TimeRange gets fresh values.
    m_CachedRange = {kInfinity, -kInfinity};
    if (gClipChangedHook != nullptr)
        gClipChangedHook(this, m_Users);
}

namespace
{
template <class Record>
void SetTransformCurve(AnimationClip& clip, std::vector<Record>& records, const TransformCurveKind& kind,
                       const std::string& path, const std::string& attribute, const AnimationCurve* curve)
{
    // The path alone identifies a record, since its single curve holds all components. Setting x,
    // y and z for one path therefore takes three calls that land in the same record.
    auto found = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.path == path; });
    if (curve == nullptr)
    {
        // Removal works on the whole curve only: "localRotation" or "m_LocalRotation" passes,
        // while "localRotation.x" is refused with an error and leaves the clip unchanged.
        if (attribute != kind.fieldName && attribute != kind.propertyName)
        {
            ClipError(clip, std::string(kind.removalPrefix) + attribute +
                                " you must remove the entire animation curve with " + kind.fieldName + ".");
            return;
        }
        if (found == records.end())
            return;
        records.erase(found);
        clip.NotifyChanged();
        return;
    }
    if (found == records.end())
    {
        records.emplace_back();
        records.back().path = path;
        // Growing the vector can invalidate iterators, so the position is taken again after the
        // insertion.
        found = records.end() - 1;
    }
    const int component = ComponentOfAttribute(attribute, kind.components);
    if (component < 0)
        ClipError(clip, "Can't assign curve because " + attribute + " is not a valid Transform property.");
    else
        MergeComponentCurve(*curve, component, found->curve);
    clip.NotifyChanged();
}
} // namespace

void AnimationClip::SetCurve(const std::string& path, int classID, PPtr<Object> script, const std::string& attribute,
                             const AnimationCurve* curve)
{
    if (classID == -1)
    {
        ClipError(*this, "Can't assign curve because the type does not inherit from Component.");
        return;
    }
    // Prefixes are compared so that attributes with a component suffix, such as "localRotation.x",
    // also match. A Transform attribute that matches none of the three kinds falls through and is
    // kept as a float curve.
    if (classID == CLASS_Transform)
    {
        if (StartsWith(attribute, kRotationKind.fieldName) || StartsWith(attribute, kRotationKind.propertyName))
            return SetTransformCurve(*this, m_RotationCurves, kRotationKind, path, attribute, curve);
        if (StartsWith(attribute, kPositionKind.fieldName) || StartsWith(attribute, kPositionKind.propertyName))
            return SetTransformCurve(*this, m_PositionCurves, kPositionKind, path, attribute, curve);
        if (StartsWith(attribute, kScaleKind.fieldName) || StartsWith(attribute, kScaleKind.propertyName))
            return SetTransformCurve(*this, m_ScaleCurves, kScaleKind, path, attribute, curve);
    }

    // A float curve is identified by class, path, attribute and script together. The script's
    // instance ID keeps apart two scripts that share a class ID and an attribute name.
    auto found = std::find_if(m_FloatCurves.begin(), m_FloatCurves.end(), [&](const FloatCurve& r) {
        return r.classID == classID && r.path == path && r.attribute == attribute &&
               r.script.GetInstanceID() == script.GetInstanceID();
    });
    if (curve == nullptr)
    {
        // Removing a curve that isn't there is silently accepted, and the hook isn't called
        // because nothing changed.
        if (found == m_FloatCurves.end())
            return;
        m_FloatCurves.erase(found);
        NotifyChanged();
        return;
    }
    if (found == m_FloatCurves.end())
    {
        FloatCurve record;
        record.path = path;
        record.attribute = attribute;
        record.classID = classID;
        record.script = script;
        m_FloatCurves.push_back(std::move(record));
        found = m_FloatCurves.end() - 1;
    }
    found->curve = *curve;
    found->curve.ResetCaches();
    NotifyChanged();
}

void AnimationClip::ClearCurves()
{
    m_RotationCurves.clear();
    m_PositionCurves.clear();
    m_ScaleCurves.clear();
    m_FloatCurves.clear();
    NotifyChanged();
}

void AnimationClip::AddEvent(const AnimationEvent& event)
{
    // The list must already be sorted by time. An event with an equal time goes in front of the
    // existing ones: adding 2 to times 1, 2, 2 inserts at index 1.
    auto at = std::lower_bound(m_Events.begin(), m_Events.end(), event.time,
                               [](const AnimationEvent& e, float time) { return e.time < time; });
    m_Events.insert(at, event);
    NotifyChanged();
}

void AnimationClip::EnsureQuaternionContinuity()
{
    for (QuaternionCurve& record : m_RotationCurves)
        MakeQuaternionsContinuous(record.curve);
    // Key times did not change: the range stays.
    if (gClipChangedHook != nullptr)
        gClipChangedHook(this, m_Users);
}

std::pair<float, float> AnimationClip::TimeRange()
{
    if (!(m_CachedRange.first == kInfinity && m_CachedRange.second == -kInfinity))
        return m_CachedRange;
    float start = kInfinity, stop = -kInfinity;
    WidenByCurves(m_RotationCurves, start, stop);
    WidenByCurves(m_PositionCurves, start, stop);
    WidenByCurves(m_ScaleCurves, start, stop);
    WidenByCurves(m_FloatCurves, start, stop);
    if (!m_Events.empty())
    {
        // The first and last events bound all the others only because the list is kept in time
        // order.
        start = std::min(start, m_Events.front().time);
        stop = std::max(stop, m_Events.back().time);
    }
    // Neither a curve nor an event has moved the bounds, so the clip reports 0 to 1. Storing that
    // also replaces the inverted marker, so the lists aren't walked again on the next call.
    if (start == kInfinity && stop == -kInfinity)
    {
        start = 0.0F;
        stop = 1.0F;
    }
    m_CachedRange = {start, stop};
    return m_CachedRange;
}

void AnimationClip::CropToFrameRange(int firstFrame, int lastFrame, bool addLoopFrame)
{
    // The arguments may come in either order: 30 and 10 crop to frames 10 to 30.
    const int first = std::min(firstFrame, lastFrame);
    const int last = std::max(firstFrame, lastFrame);
    auto none = [](auto&) {};
    // A quaternion and its negation are the same rotation, but interpolating between opposite
    // signs takes the long way round. Only rotations therefore need their last key adjusted after
    // a loop key is added; the other lists pass a function that does nothing.
    CropCurveList(m_RotationCurves, first, last, m_SampleRate, addLoopFrame,
                  [](AnimationCurveQuat& curve) { MakeLastQuaternionContinuous(curve); });
    CropCurveList(m_PositionCurves, first, last, m_SampleRate, addLoopFrame, none);
    CropCurveList(m_ScaleCurves, first, last, m_SampleRate, addLoopFrame, none);
    CropCurveList(m_FloatCurves, first, last, m_SampleRate, addLoopFrame, none);
}

// ---- The compressed stored form ----

void AnimationClip::CompressRotationCurves(std::vector<CompressedAnimationCurve>& out) const
{
    out.clear();
    out.resize(m_RotationCurves.size());
    // Limits the message to one per clip, however many curves start early. It is only a log entry:
    // the curve has already been compressed. A first key at -0.000005 lies within the tolerance
    // and doesn't trigger it.
    bool warned = false;
    for (size_t i = 0; i < m_RotationCurves.size(); ++i)
    {
        const AnimationCurveQuat& curve = m_RotationCurves[i].curve;
        out[i].CompressQuatCurve(m_RotationCurves[i]);
        if (!warned && curve.GetKeyCount() > 0 && curve.GetKey(0).time < kNegativeTimeThreshold)
        {
            ReportLogEntryString(FormatString("Animation Clip %s contains negative time keys. This may cause your "
                                              "animation to look wrong, as negative time keys are not supported in "
                                              "compressed animation clips!",
                                              GetName()),
                                 0, __FILE__, __LINE__, kLog, GetInstanceID());
            warned = true;
        }
    }
}

void AnimationClip::DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& records)
{
    // Starts from default records, one per packed record, so index i matches in both lists and no
    // earlier rotation curve survives.
    m_RotationCurves.assign(records.size(), QuaternionCurve());
    int damaged = 0;
    const CompressedAnimationCurve* firstDamaged = nullptr;
    for (size_t i = 0; i < records.size(); ++i)
        if (!records[i].DecompressQuatCurve(m_RotationCurves[i]))
        {
            if (firstDamaged == nullptr)
                firstDamaged = &records[i];
            ++damaged;
        }
    // Damage is reported once after the loop, with the count and the first path, so three bad
    // curves give one error rather than three. The intact curves stay loaded.
    if (firstDamaged != nullptr)
        ClipError(*this, FormatString("Animation Clip %s has %d damaged compressed rotation curve(s), the first for "
                                       "path '%s': their packed times, values and slopes disagree or are cut "
                                       "short, so they load without keys.",
                                       GetName(), damaged, firstDamaged->m_Path.c_str()));
}

template <class TransferFunction> void AnimationClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    // Must come before the rotation lists, because the reading branch below tests the value just
    // loaded here.
    TRANSFER_WITH_FLAGS(m_Compressed, kNotEditableMask);
    transfer.Align();

    // Only one of the two rotation lists holds the curves in the stored form; the other is stored
    // empty. The reference remapper finds no references in either.
    QuaternionCurves plain;
    std::vector<CompressedAnimationCurve> compressed;
    const bool compressedForm = m_Compressed && !transfer.IsTypeTreeTransfer();
    if (transfer.IsReading())
    {
        // For a compressed clip the plain list is read into a local that is thrown away, and the
        // real curves are then unpacked from the second list. Both lists are read in either case,
        // in the order they are written, to keep the stream in step.
        transfer.Transfer(m_Compressed ? plain : m_RotationCurves, "m_RotationCurves", kHideInEditorMask);
        transfer.Transfer(compressed, "m_CompressedRotationCurves", kHideInEditorMask);
        if (m_Compressed)
            DecompressRotationCurves(compressed);
    }
    else
    {
        // Packing is done only for a real write; other passes that aren't reading see an empty
        // packed list and skip that work.
        if (compressedForm && transfer.IsWriting())
            CompressRotationCurves(compressed);
        transfer.Transfer(compressedForm ? plain : m_RotationCurves, "m_RotationCurves", kHideInEditorMask);
        transfer.Transfer(compressed, "m_CompressedRotationCurves", kHideInEditorMask);
    }

    TRANSFER_WITH_FLAGS(m_PositionCurves, kHideInEditorMask);
    TRANSFER_WITH_FLAGS(m_ScaleCurves, kHideInEditorMask);
    TRANSFER_WITH_FLAGS(m_FloatCurves, kHideInEditorMask);
    TRANSFER(m_SampleRate);
    TRANSFER(m_WrapMode);
    TRANSFER(m_Bounds);
    TRANSFER_WITH_FLAGS(m_Events, kHideInEditorMask);
}

IMPLEMENT_OBJECT_SERIALIZE(AnimationClip)
