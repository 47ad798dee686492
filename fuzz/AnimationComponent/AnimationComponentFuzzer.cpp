// Fuzz entry of the animation component's stored form: the bytes of one stored component are read
// into a component on a small hierarchy (Root / Arm / Hand), which is then awakened as the loader
// does (playing its default clip) and used as the player and scripts would: every state played,
// cross-faded, blended and queued, advanced past events and ends, sampled, culled by each type and
// stopped. The input is copied into a block of exactly its size, so AddressSanitizer reports any
// read past it.
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "fuzz/AnimationComponent/AnimationComponentFuzzSeeds.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace
{
void Prepare()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    PrepareAnimationComponentClasses();
    GetAnimationManager();
    SetIsWorldPlaying(true);
    // The not-found and culling messages are expected here; keep them off the console.
    AddLogEntryHandler([](const LogEntry&) { return false; });
}

Talmar::GameObject& Child(const char* name, Talmar::GameObject& parent)
{
    Talmar::GameObject& go = CreateGameObject(name, "Transform", nullptr);
    go.GetTransformPtr()->SetParent(parent.GetTransformPtr(), Transform::kLocalPositionStays);
    return go;
}

void Use(Animation& animation)
{
    const int count = animation.GetStateCount();
    for (int i = 0; i < count && i < 8; ++i)
    {
        AnimationState* state = animation.GetStateAtIndex(i);
        if (state == nullptr)
            continue;
        const std::string name = state->GetName();
        animation.CrossFade(name, 0.2F, Animation::kPlayModeSameLayer);
        animation.Blend(name, 0.5F, 0.1F);
        animation.CrossFadeQueued(name, 0.3F, Animation::kQueueAfterOthers, Animation::kPlayModeAllLayers);
    }
    animation.Play("missing", Animation::kPlayModeAllLayers);
    animation.SyncLayer(0);
    for (double t : {0.25, 0.75, 1.5, 3.0, 2.0})
        animation.AdvanceToTime(t);
    animation.Sample();
    AABB box;
    for (int type : {animation.GetCullingType(), 2, 3, 1, 0})
    {
        animation.SetCullingType(type);
        animation.GetCullingWorldBounds(box);
        animation.SetVisibleFromScene(true);
    }
    animation.StopByName(count > 0 && animation.GetStateAtIndex(0) ? animation.GetStateAtIndex(0)->GetName() : "");
    animation.Stop();
    animation.AdvanceToTime(4.0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Prepare();
    std::unique_ptr<std::uint8_t[]> exact = std::make_unique<std::uint8_t[]>(size > 0 ? size : 1);
    if (size > 0)
        std::memcpy(exact.get(), data, size);

    Talmar::GameObject& root = CreateGameObject("Root", "Transform", nullptr);
    Child("Hand", Child("Arm", root));
    std::string error;
    Animation* animation = static_cast<Animation*>(AddComponentToGameObject(root, CLASS_Animation, nullptr, &error));
    BinaryReadTransfer reader(exact.get(), exact.get() + size);
    animation->VirtualRedirectTransfer(reader);
    // The stored game object reference means nothing here: the component stays on this root.
    animation->SetGameObjectInternal(&root);
    if (!reader.HasError())
    {
        animation->AwakeAfterLoad(kDidLoadFromDisk);
        Use(*animation);
    }
    DestroyObjectImmediate(&root);
    return 0;
}
