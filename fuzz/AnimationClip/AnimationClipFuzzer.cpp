// Fuzz entry of the animation clip's read transfer: the bytes of one stored clip (uncompressed or
// with compressed rotation curves) are read into a clip, which is then used as the player would:
// its range and curves are sampled, and it is written back (compressing again) and cropped. The
// input is copied into a block of exactly its size, so AddressSanitizer reports any read past it.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
void Prepare()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    if (!ObjectIsClassRegistered(CLASS_AnimationClip))
        AnimationClip::RegisterClass();
    // The damaged-record and negative-time messages are expected here; keep them off the console.
    AddLogEntryHandler([](const LogEntry&) { return false; });
}

template <class Records> void Sample(const Records& records, float t)
{
    for (const auto& record : records)
    {
        auto curve = record.curve;
        curve.EvaluateHoldingEnds(t);
        curve.EvaluateHoldingEnds(t + 0.25F);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Prepare();
    std::unique_ptr<std::uint8_t[]> exact = std::make_unique<std::uint8_t[]>(size > 0 ? size : 1);
    if (size > 0)
        std::memcpy(exact.get(), data, size);

    AnimationClip* clip = CreateObjectFromCode<AnimationClip>();
    BinaryReadTransfer reader(exact.get(), exact.get() + size);
    clip->VirtualRedirectTransfer(reader);
    if (!reader.HasError())
    {
        clip->AwakeAfterLoad(kDidLoadFromDisk);
        const std::pair<float, float> range = clip->TimeRange();
        for (float t : {range.first, (range.first + range.second) * 0.5F, range.second, range.second + 1.0F})
        {
            Sample(clip->GetRotationCurves(), t);
            Sample(clip->GetPositionCurves(), t);
            Sample(clip->GetScaleCurves(), t);
            for (const FloatCurve& record : clip->GetFloatCurves())
            {
                AnimationCurve curve = record.curve;
                curve.Evaluate(t);
            }
        }
        std::vector<std::uint8_t> again;
        BinaryWriteTransfer writer(again);
        clip->VirtualRedirectTransfer(writer);
        writer.Flush();
        clip->EnsureQuaternionContinuity();
        clip->CropToFrameRange(0, 30, true);
    }
    DestroyObject(clip);
    return 0;
}
