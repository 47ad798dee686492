// The animation component's sampling pass: binding its clips' curves, ordering its states,
// distributing weight layer by layer, the masked and per-curve blends, the additive pass, the writes
// by target kind and the transform notification; and sampling one clip without a component.
#include "Runtime/Animation/AnimationBlending.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationBinder.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/CurveKeySet.h"
#include "Runtime/Animation/TypeTreeCache.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"

#include <algorithm>
#include <vector>

namespace
{
// A scratch array on the stack while it is small, on the heap beyond.
template <class T, size_t N> class Scratch
{
public:
    // Up to N elements live in the object itself, so m_Data points into it and a Scratch must not
    // be copied or moved. Elements of a plain type start uninitialised on the stack, so callers
    // write each one before reading it.
    explicit Scratch(size_t count)
    {
        if (count > N)
        {
            m_Heap.resize(count);
            m_Data = m_Heap.data();
        }
    }
    T& operator[](size_t i) { return m_Data[i]; }
    T* data() { return m_Data; }

private:
    T m_Stack[N];
    std::vector<T> m_Heap;
    T* m_Data = m_Stack;
};

// Turns raw state weights into shares that add up to 1, or are all 0. Used states of one layer
// form a group; groups are served from the highest layer down, and each leaves only its unused
// part to the next. A group is a run of equal layers, so the states must already be in SortStates
// order: a layer split into two runs would count as two layers.
template <class Uses> void LayerWeights(AnimationState* const* states, int count, Uses uses, float* weights)
{
    Scratch<int, 256> groupOf((size_t)count);
    Scratch<float, 256> sums((size_t)count);
    int groups = 0;
    int lastLayer = 0;
    for (int i = 0; i < count; ++i)
    {
        if (!uses(i))
        {
            weights[i] = 0.0F;
            groupOf[(size_t)i] = -1;
            continue;
        }
        const int layer = states[i]->GetLayer();
        if (groups == 0 || layer != lastLayer)
            sums[(size_t)groups++] = 0.0F;
        lastLayer = layer;
        groupOf[(size_t)i] = groups - 1;
        weights[i] = states[i]->GetWeight();
        sums[(size_t)(groups - 1)] += weights[i];
    }
    float remaining = 1.0F;
    for (int g = 0; g < groups; ++g)
    {
        const float sum = sums[(size_t)g];
        // A group whose weights add up to less than 1 keeps them, a larger one is scaled down to
        // fill what remains. Layer 1 with sum 0.25 gets factor 1 and leaves 0.75; layer 0 with sum
        // 0.5 then gets factor 0.75. A sum of 2 gets factor 0.5 and drives the rest to -1, which
        // is clamped so that lower layers get 0.
        sums[(size_t)g] = remaining / std::max(sum, 1.0F); // the group's factor from here on
        remaining -= remaining * sum;
        if (!(remaining > 0.0F))
            remaining = 0.0F;
    }
    float total = 0.0F;
    for (int i = 0; i < count; ++i)
        if (groupOf[(size_t)i] >= 0)
        {
            weights[i] *= sums[(size_t)groupOf[(size_t)i]];
            total += weights[i];
        }
    // The shares are stretched to a total of 1: 0.25 and 0.375 from the example above become 0.4
    // and 0.6. A lone state of weight 0.3 therefore ends at 1 and does not fade against the value
    // already in the target. Without a used state the total is 0 and the division is avoided.
    for (int i = 0; i < count; ++i)
        weights[i] = total > 0.0001F ? weights[i] / total : 0.0F;
}

bool Contributes(const AnimationState& state)
{
    return state.GetClip() != nullptr && state.GetEnabled() && state.GetWeight() > 0.0001F;
}

// An index past the state's slots counts as no curve, so a state without slots for this target
// simply takes no part.
void* SlotOf(const AnimationState& state, size_t target)
{
    return target < (size_t)state.GetCurveSlotCount() ? state.GetCurveSlots()[target] : nullptr;
}

float SampleFloat(void* slot, float t) { return static_cast<AnimationCurve*>(slot)->EvaluateHoldingEnds(t); }
Vector3f SampleVector(void* slot, float t) { return static_cast<AnimationCurveVec3*>(slot)->EvaluateHoldingEnds(t); }
Quaternionf SampleRotation(void* slot, float t) { return static_cast<AnimationCurveQuat*>(slot)->EvaluateHoldingEnds(t); }

// A float value of kinds 1 and 5 (fields) and 6 to 9 (material properties; `material` is the
// renderer's own instance, null when the slot lies beyond its materials).
void WriteFloat(const BoundTarget& target, Object* material, float value)
{
    // The property index was packed into the kind word at binding time, so no name is looked up
    // while sampling. For material kinds target.target holds a material index and must not be
    // dereferenced, which is why the material comes in separately.
    FastPropertyName name;
    name.index = BoundPropertyIndexOf(target.kind);
    Talmar::Material* m = static_cast<Talmar::Material*>(material);
    switch (BoundKindOf(target.kind))
    {
    case BoundTargetKind::FloatField:
        *static_cast<float*>(target.target) = value;
        break;
    // A blend need not land exactly on 0, so anything within 0.001 of it is false: 0.0005 stores
    // 0, while 0.3 and -0.5 store 1. Two equally weighted states holding 1 and 0 blend to 0.5 and
    // so give true.
    case BoundTargetKind::BoolField:
        *static_cast<std::uint8_t*>(target.target) = (value > 0.001F || value < -0.001F) ? 1 : 0;
        break;
    case BoundTargetKind::MaterialFloat:
        if (m != nullptr)
            m->SetFloat(name, value);
        break;
    case BoundTargetKind::MaterialColorComponent:
        if (m != nullptr)
            m->SetColorIndexed(name, BoundComponentOf(target.kind), value);
        break;
    case BoundTargetKind::MaterialTextureRotation:
        if (m != nullptr)
            m->SetTextureRotation(name, value);
        break;
    case BoundTargetKind::MaterialTextureScaleOffset:
        if (m != nullptr)
            m->SetTextureScaleOffsetComponent(name, BoundComponentOf(target.kind), value);
        break;
    default:
        break;
    }
}

void WriteVector(const BoundTarget& target, const Vector3f& value)
{
    *static_cast<Vector3f*>(target.target) = value;
    // The scale was written past the transform's setter, so what the transform derives from it has
    // to be refreshed here.
    if (BoundKindOf(target.kind) == BoundTargetKind::LocalScale && target.targetObject != nullptr)
        static_cast<Transform*>(target.targetObject)->UpdateScaleKind();
}

Object* OwnMaterial(Object* renderer, int materialIndex)
{
    if (renderer == nullptr)
        return nullptr;
    // The material is looked up at each write and not kept in the binding. A null result makes
    // WriteFloat skip the write.
    return GetAnimationRendererCalls().getOwnMaterial(static_cast<Talmar::Component&>(*renderer), materialIndex);
}

// Tells an object that animated values were written into its fields (by ID: the call may run its
// script, which may destroy anything).
void AwakeAnimated(int instanceID)
{
    if (Object* object = Object::IDToPointer(instanceID))
        object->AwakeAfterLoad(kDefaultAwakeFromLoad);
}

// Record `index` of list `list` of the clip, in binding order (0 rotation, 1 position, 2 scale,
// 3 float curves): its key, its curve and the curve's key count; false beyond the list's end.
bool CurveRecordAt(AnimationClip& clip, int list, size_t index, CurveKey& key, void*& curve, int& keyCount)
{
    // The order must match list numbers 0 to 2. The strings equal those ResolveCurveTarget
    // compares with, so these records bind as whole pose channels.
    static const char* const kTransformAttributes[3] = {"m_LocalRotation", "m_LocalPosition", "m_LocalScale"};
    const char* path = nullptr;
    UInt32* hash = nullptr;
    if (list == 0)
    {
        if (index >= clip.GetRotationCurves().size())
            return false;
        const QuaternionCurve& c = clip.GetRotationCurves()[index];
        path = c.path.c_str();
        hash = const_cast<UInt32*>(&c.hash);
        curve = const_cast<AnimationCurveQuat*>(&c.curve);
        keyCount = c.curve.GetKeyCount();
    }
    else if (list == 1 || list == 2)
    {
        const AnimationClip::Vector3Curves& curves = list == 1 ? clip.GetPositionCurves() : clip.GetScaleCurves();
        if (index >= curves.size())
            return false;
        path = curves[index].path.c_str();
        hash = const_cast<UInt32*>(&curves[index].hash);
        curve = const_cast<AnimationCurveVec3*>(&curves[index].curve);
        keyCount = curves[index].curve.GetKeyCount();
    }
    else
    {
        if (index >= clip.GetFloatCurves().size())
            return false;
        const FloatCurve& c = clip.GetFloatCurves()[index];
        // The hash is a cache inside the record, filled on first use.
        key = CurveKey(c.path.c_str(), c.classID, c.attribute.c_str(), c.script,
                       CachedCurveKeyHash(const_cast<UInt32&>(c.hash), c.path.c_str(), c.attribute.c_str(), c.classID));
        curve = const_cast<AnimationCurve*>(&c.curve);
        keyCount = c.curve.GetKeyCount();
        return true;
    }
    const char* attribute = kTransformAttributes[list];
    key = CurveKey(path, CLASS_Transform, attribute, nullptr, CachedCurveKeyHash(*hash, path, attribute, CLASS_Transform));
    return true;
}

template <class Visit> void ForEachClipCurve(AnimationClip& clip, Visit visit)
{
    CurveKey key;
    void* curve = nullptr;
    int keyCount = 0;
    for (int list = 0; list < 4; ++list)
        for (size_t i = 0; CurveRecordAt(clip, list, i, key, curve, keyCount); ++i)
            visit(key, curve, keyCount);
}
} // namespace

// Higher layers come first, as LayerWeights expects; within a layer names run in descending order,
// so "walk" precedes "idle". States equal in both compare false either way, which the sort
// requires.
bool CompareStatesForBlending(const AnimationState& a, const AnimationState& b)
{
    if (a.GetLayer() != b.GetLayer())
        return a.GetLayer() > b.GetLayer();
    return a.GetName().compare(b.GetName()) > 0;
}

void ComputeLayerWeights(AnimationState* const* states, int count, std::uint32_t mask, float* weights)
{
    // Bit i stands for states[i], so the count must not exceed 32; CollectContributingStates keeps
    // to that limit.
    LayerWeights(states, count, [mask](int i) { return (mask & (1u << i)) != 0; }, weights);
}

void ComputeLayerWeights(AnimationState* const* states, int count, const std::uint8_t* used, float* weights)
{
    LayerWeights(states, count, [used](int i) { return used[i] != 0; }, weights);
}

// ---------------------------------------------------------------------------------------------

void Animation::OnBoundObjectDestroyed(void* userData, Object* target)
{
    (void)target;
    // The user data is the animation that RebindCurves registered. Whichever target was destroyed,
    // all bindings go, and the next pass finds the remaining targets again.
    static_cast<Animation*>(userData)->DropBindings();
}

void Animation::DropBindings()
{
    // RebindCurves adds observers only for bound targets, so an empty list leaves nothing to undo.
    if (m_BoundTargets.empty())
        return;
    ForgetBoundTargetObjects(this);
    m_BoundTargets.clear();
    m_MaterialSlots.clear();
    m_TopmostTransforms.clear();
    m_ChannelMask = 0;
    m_ContributingCount = 0;
    // The next ApplyStates rebinds from scratch. The raised generation tells a blend or
    // notification loop that is still running that its lists are gone, so it stops before touching
    // them.
    m_RebuildFlags |= kRebindCurves;
    ++m_BindingGeneration;
}

void Animation::SortStates()
{
    // The sort moves owning pointers, so state addresses and their curve slots stay valid.
    // Positions do change, and the target masks count in positions, hence the contributing count
    // is reset below.
    std::stable_sort(m_States.begin(), m_States.end(),
                     [](const std::unique_ptr<AnimationState>& a, const std::unique_ptr<AnimationState>& b) {
                         return CompareStatesForBlending(*a, *b);
                     });
    m_RebuildFlags &= ~(std::uint32_t)kResortStates;
    m_ContributingCount = 0;
}

void Animation::RebindCurves()
{
    // The key set lives only for this call. Clips that animate the same property meet in one key
    // and so in one bound target, whose index is the slot number under which each state stores its
    // own curve.
    CurveKeySet keys(1024);
    if (!m_BoundTargets.empty())
        ForgetBoundTargetObjects(this);
    m_BoundTargets.clear();
    m_MaterialSlots.clear();
    m_TopmostTransforms.clear();
    m_ChannelMask = 0;
    ++m_BindingGeneration;

    Transform* root = GetTransformPtr();
    if (root != nullptr)
    {
        for (std::unique_ptr<AnimationState>& state : m_States)
            if (AnimationClip* clip = state->GetClip())
                ForEachClipCurve(*clip, [&](const CurveKey& key, void*, int) { keys.Insert(key); });
        BindCurveKeys(TypeTreeCache::Get(), keys, *root, m_BoundTargets, m_MaterialSlots, m_TopmostTransforms,
                      m_ChannelMask);
        ObserveBoundTargetObjects(m_BoundTargets, &Animation::OnBoundObjectDestroyed, this);
    }

    // Read after BindCurveKeys, which drops keys that cannot be bound and renumbers the rest. The
    // second walk over the clips therefore looks each key up again instead of relying on insertion
    // order.
    const int bound = (int)m_BoundTargets.size();
    for (std::unique_ptr<AnimationState>& s : m_States)
    {
        AnimationState& state = *s;
        state.AllocateCurveSlots(bound);
        AnimationClip* clip = state.GetClip();
        if (clip == nullptr || bound == 0)
            continue;
        ForEachClipCurve(*clip, [&](const CurveKey& key, void* curve, int keyCount) {
            // A curve with fewer than two keys leaves its slot null although its key may have been
            // bound above, so it adds no bit to a mask. ApplyAdditiveStates relies on this when it
            // reads key 0.
            if (keyCount < 2)
                return; // never sampled
            CurveKey* found = keys.Find(key);
            if (found == nullptr || found->boundIndex < 0 || found->boundIndex >= bound)
                return;
            const BoundTarget& target = m_BoundTargets[(size_t)found->boundIndex];
            const BoundTargetKind kind = BoundKindOf(target.kind);
            // Only whole pose channels obey the state's choice of transforms; a refused one leaves
            // the slot null, so the state has no weight there. Other fields and material
            // properties are stored regardless.
            if ((kind == BoundTargetKind::LocalRotation || kind == BoundTargetKind::LocalPosition ||
                 kind == BoundTargetKind::LocalScale) &&
                !state.ShouldAnimateTransform(*static_cast<Transform*>(target.targetObject)))
                return;
            // If a clip holds two usable records with the same key, the later one replaces the
            // earlier.
            state.GetCurveSlots()[found->boundIndex] = curve;
        });
    }
    m_RebuildFlags &= ~(std::uint32_t)kRebindCurves;
    m_ContributingCount = 0;
}

bool Animation::NotifyWrittenObject(int& remembered, int next, int selfID, unsigned generation)
{
    // Writes to one object in a row are reported once. For targets on objects 7, 7, 9 the first
    // call only remembers 7, the second returns here, the third awakens 7 and remembers 9, and the
    // closing call with 0 awakens 9.
    if (next == remembered)
        return true;
    const int written = remembered;
    remembered = next;
    if (written == 0)
        return true;
    AwakeAnimated(written);
    // The ID is tested first because the awakened script may have destroyed this component, whose
    // member must then not be read. A changed generation means that the target lists were dropped
    // or rebuilt.
    return Object::IDToPointer(selfID) != nullptr && m_BindingGeneration == generation;
}

bool Animation::CollectContributingStates()
{
    int n = 0;
    bool changed = false;
    for (std::unique_ptr<AnimationState>& s : m_States)
    {
        // A mask has one bit per contributing state, so 32 is the limit. The answer is false as
        // soon as any state follows the 32nd contributing one in the list, even a disabled one;
        // ApplyStates then takes BlendPerCurve.
        if (n == 32)
            return false;
        AnimationState& state = *s;
        if (!Contributes(state) || state.GetBlendMode() != AnimationState::kBlend)
            continue;
        if (m_Contributing[n] != &state)
            changed = true;
        m_Contributing[n++] = &state;
    }
    if (n == m_ContributingCount && !changed)
        return true;
    m_ContributingCount = n;
    for (size_t t = 0; t < m_BoundTargets.size(); ++t)
    {
        // Bit i is set when contributing state i has a curve for this target: curves in states 0
        // and 2 give 5.
        std::uint32_t mask = 0;
        for (int i = 0; i < n; ++i)
            if (SlotOf(*m_Contributing[i], t) != nullptr)
                mask |= 1u << i;
        m_BoundTargets[t].stateMask = mask;
    }
    return true;
}

bool Animation::BlendMasked()
{
    const int selfID = GetInstanceID();
    const unsigned generation = m_BindingGeneration;
    const int n = m_ContributingCount;
    float weights[32];
    // front() needs at least one target, which ApplyStates ensures. The weights are reused while
    // neighbouring targets have the same mask and computed again when it changes.
    std::uint32_t lastMask = m_BoundTargets.front().stateMask;
    ComputeLayerWeights(m_Contributing, n, lastMask, weights);
    int remembered = 0;
    for (size_t t = 0; t < m_BoundTargets.size(); ++t)
    {
        BoundTarget& target = m_BoundTargets[t];
        const std::uint32_t mask = target.stateMask;
        if (mask != lastMask)
        {
            ComputeLayerWeights(m_Contributing, n, mask, weights);
            lastMask = mask;
        }
        // No contributing state has a curve here, so the target keeps its present value instead of
        // being set to zero.
        if (mask == 0)
            continue;
        const BoundTargetKind kind = BoundKindOf(target.kind);
        if (kind == BoundTargetKind::LocalRotation)
        {
            Quaternionf sum(0.0F, 0.0F, 0.0F, 0.0F);
            for (int i = 0; i < n; ++i)
                if (mask & (1u << i))
                {
                    Quaternionf v = SampleRotation(SlotOf(*m_Contributing[i], t), m_Contributing[i]->GetWrappedTime());
                    // q and -q are the same rotation but would cancel in a sum, so a value
                    // pointing away from the sum is negated. The first value meets a zero sum,
                    // gives a dot of 0 and stays as it is. Weighted sums of differing rotations
                    // are shorter than unit length, hence the normalisation before storing.
                    if (Dot(sum, v) < 0.0F)
                        v = -v;
                    sum += v * weights[i];
                }
            *static_cast<Quaternionf*>(target.target) = NormalizeSafe(sum);
            continue;
        }
        if (kind == BoundTargetKind::LocalPosition || kind == BoundTargetKind::LocalScale)
        {
            Vector3f sum = Vector3f::zero;
            for (int i = 0; i < n; ++i)
                if (mask & (1u << i))
                    sum += SampleVector(SlotOf(*m_Contributing[i], t), m_Contributing[i]->GetWrappedTime()) * weights[i];
            WriteVector(target, sum);
            continue;
        }
        float sum = 0.0F;
        for (int i = 0; i < n; ++i)
            if (mask & (1u << i))
                sum += SampleFloat(SlotOf(*m_Contributing[i], t), m_Contributing[i]->GetWrappedTime()) * weights[i];
        if (IsMaterialBoundKind(kind))
        {
            const MaterialSlotTarget& slot = m_MaterialSlots[(size_t)target.GetMaterialSlot()];
            WriteFloat(target, OwnMaterial(slot.renderer, slot.materialIndex), sum);
            continue;
        }
        WriteFloat(target, nullptr, sum);
        // After false, the target list may be empty or the component gone, so neither may be
        // touched again and the pass ends at once.
        if (!NotifyWrittenObject(remembered, target.targetObject != nullptr ? target.targetObject->GetInstanceID() : 0,
                                 selfID, generation))
            return false;
    }
    return NotifyWrittenObject(remembered, 0, selfID, generation);
}

// The path without a limit on the number of states: it works out the weights anew for each target,
// from one byte per state over the whole list, and needs no masks. Layers share weight by the same
// rules as in BlendMasked.
bool Animation::BlendPerCurve()
{
    const int selfID = GetInstanceID();
    const unsigned generation = m_BindingGeneration;
    const int n = (int)m_States.size();
    Scratch<AnimationState*, 128> states((size_t)n);
    Scratch<std::uint8_t, 512> used((size_t)n);
    Scratch<float, 256> weights((size_t)n);
    for (int i = 0; i < n; ++i)
        states[(size_t)i] = m_States[(size_t)i].get();
    int remembered = 0;
    for (size_t t = 0; t < m_BoundTargets.size(); ++t)
    {
        BoundTarget& target = m_BoundTargets[t];
        for (int i = 0; i < n; ++i)
        {
            const AnimationState& s = *states[(size_t)i];
            used[(size_t)i] = Contributes(s) && SlotOf(s, t) != nullptr && s.GetBlendMode() == AnimationState::kBlend;
        }
        ComputeLayerWeights(states.data(), n, used.data(), weights.data());
        const BoundTargetKind kind = BoundKindOf(target.kind);
        bool any = false;
        Quaternionf rotation(0.0F, 0.0F, 0.0F, 0.0F);
        Vector3f vector = Vector3f::zero;
        float value = 0.0F;
        for (int i = 0; i < n; ++i)
        {
            float w = weights[(size_t)i];
            if (!(w > 0.0001F))
                continue;
            any = true;
            AnimationState& s = *states[(size_t)i];
            void* slot = SlotOf(s, t);
            if (kind == BoundTargetKind::LocalRotation)
            {
                const Quaternionf v = SampleRotation(slot, s.GetWrappedTime());
                // Negating the weight has the same effect as negating the value. The threshold
                // test above has already run, so the negative weight is not mistaken for an absent
                // state.
                if (Dot(rotation, v) < 0.0F)
                    w = -w;
                rotation += v * w;
            }
            else if (kind == BoundTargetKind::LocalPosition || kind == BoundTargetKind::LocalScale)
                vector += SampleVector(slot, s.GetWrappedTime()) * w;
            else
                value += SampleFloat(slot, s.GetWrappedTime()) * w;
        }
        // Without a weighted state the sums are still zero, and writing them would reset the
        // target.
        if (!any)
            continue;
        if (kind == BoundTargetKind::LocalRotation)
            *static_cast<Quaternionf*>(target.target) = NormalizeSafe(rotation);
        else if (kind == BoundTargetKind::LocalPosition || kind == BoundTargetKind::LocalScale)
            WriteVector(target, vector);
        else if (IsMaterialBoundKind(kind))
        {
            const MaterialSlotTarget& slot = m_MaterialSlots[(size_t)target.GetMaterialSlot()];
            WriteFloat(target, OwnMaterial(slot.renderer, slot.materialIndex), value);
        }
        else
        {
            WriteFloat(target, nullptr, value);
            if (!NotifyWrittenObject(remembered,
                                     target.targetObject != nullptr ? target.targetObject->GetInstanceID() : 0, selfID,
                                     generation))
                return false;
        }
    }
    return NotifyWrittenObject(remembered, 0, selfID, generation);
}

// Adds what each additive curve has moved since its first key to the value now in the target, so
// it has to run after the blend. Only whole rotation, position and scale channels take additive
// states; float, bool and material targets are left alone.
void Animation::ApplyAdditiveStates()
{
    std::vector<AnimationState*> additive;
    for (std::unique_ptr<AnimationState>& s : m_States)
        if (s->GetBlendMode() == AnimationState::kAdditive && Contributes(*s))
            additive.push_back(s.get());
    if (additive.empty())
        return;
    for (size_t t = 0; t < m_BoundTargets.size(); ++t)
    {
        BoundTarget& target = m_BoundTargets[t];
        const BoundTargetKind kind = BoundKindOf(target.kind);
        if (kind == BoundTargetKind::LocalRotation)
        {
            Quaternionf r = *static_cast<Quaternionf*>(target.target);
            bool any = false;
            for (AnimationState* s : additive)
                if (AnimationCurveQuat* curve = static_cast<AnimationCurveQuat*>(SlotOf(*s, t)))
                {
                    const float a = std::min(std::max(s->GetWeight(), 0.0F), 1.0F);
                    const Quaternionf v = curve->EvaluateHoldingEnds(s->GetWrappedTime());
                    // For a unit quaternion the conjugate is the inverse, so this is the turn from
                    // the first key to the present value: with key 0 at 30 degrees and now 50
                    // about the same axis, 20 degrees. The clamped weight then takes it from no
                    // turn at 0 to the whole turn at 1.
                    const Quaternionf offset = Conjugate(curve->GetKey(0).value) * v;
                    r = r * Lerp(Quaternionf::identity(), offset, a);
                    any = true;
                }
            if (any)
                *static_cast<Quaternionf*>(target.target) = NormalizeSafe(r);
        }
        else if (kind == BoundTargetKind::LocalPosition || kind == BoundTargetKind::LocalScale)
        {
            Vector3f v = *static_cast<Vector3f*>(target.target);
            bool any = false;
            for (AnimationState* s : additive)
                if (AnimationCurveVec3* curve = static_cast<AnimationCurveVec3*>(SlotOf(*s, t)))
                {
                    const float a = std::min(std::max(s->GetWeight(), 0.0F), 1.0F);
                    // With key 0 at 1, a sampled 3 and weight 0.5 a component grows by (3 - 1) *
                    // 0.5 = 1. Scale is added in the same way, not multiplied.
                    v += (curve->EvaluateHoldingEnds(s->GetWrappedTime()) - curve->GetKey(0).value) * a;
                    any = true;
                }
            if (any)
                WriteVector(target, v);
        }
    }
}

void Animation::NotifyTouchedTransforms()
{
    // The 16 lies outside the channel bits 1, 2 and 8, so it can be told apart from them in the
    // combined mask.
    const int mask = m_ChannelMask | (m_AnimatePhysics ? 16 : 0);
    const unsigned generation = m_BindingGeneration;
    // A notified listener may destroy a target; DropBindings then clears this list, and the
    // generation test ends the loop.
    for (size_t i = 0; i < m_TopmostTransforms.size() && m_BindingGeneration == generation; ++i)
        m_TopmostTransforms[i]->NotifyTransformChanged(mask);
}

void Animation::ApplyStates()
{
    // Every state's changes first: an event handler may have changed a clip after its state was
    // looked at, and its curve slots must not be read before the rebinding.
    for (std::unique_ptr<AnimationState>& state : m_States)
        m_RebuildFlags |= state->TakeDirtyFlags();
    if (m_RebuildFlags & kRebindCurves)
        RebindCurves();
    if (m_RebuildFlags & kResortStates)
        SortStates();
    if (m_BoundTargets.empty())
        return;
    bool intact = true;
    if (!CollectContributingStates())
        intact = BlendPerCurve();
    else if (m_ContributingCount != 0)
        intact = BlendMasked();
    if (!intact)
        return; // a notified script destroyed this component or one of its targets
    // Runs even when no state took part in the blend. The blend stores absolute values, the
    // additive pass builds on them, and the transforms are told last, once the pose is final.
    ApplyAdditiveStates();
    NotifyTouchedTransforms();
}

// ---------------------------------------------------------------------------------------------

void SampleAnimation(Talmar::GameObject& gameObject, AnimationClip& clip, float time, int wrapMode)
{
    // Samples at full weight without states, layers or a kept binding: each curve is bound,
    // evaluated, written and forgotten. Without a transform there is no root to search below, so
    // nothing happens.
    Transform* root = gameObject.QueryComponent<Transform>();
    if (root == nullptr)
        return;
    const std::pair<float, float> range = clip.TimeRange();
    const float t = WrapStateTime(time, range.first, range.second, wrapMode);
    const int rootID = root->GetInstanceID();
    const int clipID = clip.GetInstanceID();
    // By index, looked up again after every write: the awakened scripts may change the clip's curve
    // lists or destroy the clip or the hierarchy.
    CurveKey key;
    void* curve = nullptr;
    int keyCount = 0;
    for (int list = 0; list < 4; ++list)
        for (size_t i = 0;; ++i)
        {
            // Checked before the record is fetched, since clip and root are references that the
            // last awakened script may have left dangling. The IDs were taken at the start and can
            // still be looked up after a destruction.
            if (Object::IDToPointer(clipID) == nullptr || Object::IDToPointer(rootID) == nullptr)
                return;
            if (!CurveRecordAt(clip, list, i, key, curve, keyCount))
                break;
            BoundTarget target;
            // A curve with fewer than two keys or a key that cannot be bound is passed over, and
            // the rest of the clip is still sampled.
            if (keyCount < 2 || !BindSingleCurve(TypeTreeCache::Get(), key, *root, target))
                continue;
            const BoundTargetKind kind = BoundKindOf(target.kind);
            if (kind == BoundTargetKind::LocalRotation)
                *static_cast<Quaternionf*>(target.target) = NormalizeSafe(SampleRotation(curve, t));
            else if (kind == BoundTargetKind::LocalPosition || kind == BoundTargetKind::LocalScale)
                *static_cast<Vector3f*>(target.target) = SampleVector(curve, t);
            else if (IsMaterialBoundKind(kind))
            {
                WriteFloat(target, OwnMaterial(target.targetObject, target.GetMaterialSlot()), SampleFloat(curve, t));
                continue;
            }
            else
                WriteFloat(target, nullptr, SampleFloat(curve, t));
            AwakeAnimated(target.targetObject != nullptr ? target.targetObject->GetInstanceID() : 0);
        }
}
