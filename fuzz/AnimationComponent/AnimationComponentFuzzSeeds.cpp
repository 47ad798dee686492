// The animation component fuzz seeds: components with one or both clips, each culling type,
// physics timing, a user box, and a missing default clip.
#include "fuzz/AnimationComponent/AnimationComponentFuzzSeeds.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Serialize/TransferFunctions.h"

namespace
{
// Produces serialized animation components as named seeds. Each one is made by adding an Animation
// component to a temporary game object, applying the given settings, writing the component to
// bytes and destroying the object. The clips come from a shared pair that is created once, so the
// seeds refer to the same two objects.
std::vector<std::uint8_t> Stored(const Animation::Clips& clips, int defaultClip, int culling, bool physics, int wrap)
{
    AnimationClip* const* made = PrepareAnimationComponentClasses();
    Talmar::GameObject& go = CreateGameObject("seed", "Transform", nullptr);
    std::string error;
    Animation* animation = static_cast<Animation*>(AddComponentToGameObject(go, CLASS_Animation, nullptr, &error));
    animation->SetClips(clips);
    // The index picks from the shared pair, not from the clips list; a negative one stores no
    // default clip.
    animation->SetClip(defaultClip >= 0 ? made[defaultClip] : nullptr);
    animation->SetCullingType(culling);
    animation->SetAnimatePhysics(physics);
    animation->SetWrapMode(wrap);
    animation->SetUserAABB(AABB(Vector3f(1, 2, 3), Vector3f(0.5F, 0.5F, 0.5F)));
    std::vector<std::uint8_t> bytes;
    BinaryWriteTransfer writer(bytes);
    animation->VirtualRedirectTransfer(writer);
    writer.Flush();
    // Comes after the write, because the component belongs to this object.
    DestroyObjectImmediate(&go);
    return bytes;
}
} // namespace

FuzzSeeds MakeAnimationComponentSeeds()
{
    AnimationClip* const* clips = PrepareAnimationComponentClasses();
    const PPtr<AnimationClip> walk(clips[0]), wave(clips[1]);
    FuzzSeeds seeds;
    seeds.push_back({"animation-default", Stored({walk}, 0, 0, false, 0)});
    seeds.push_back({"animation-two-clips-renderers", Stored({walk, wave}, 1, 1, false, 2)});
    // The list holds an empty reference between two clips. Default index 0 means walk, although
    // walk is third in this list.
    seeds.push_back({"animation-clip-bounds-physics", Stored({wave, PPtr<AnimationClip>(), walk}, 0, 2, true, 8)});
    seeds.push_back({"animation-user-bounds-no-default", Stored({walk}, -1, 3, false, 4)});
    return seeds;
}
