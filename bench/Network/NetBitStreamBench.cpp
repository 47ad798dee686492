// Delta-coded Transform state updates of 10,000 network views: packing every view's update into
// a stream against its last recorded state, and unpacking them again, each next to a memcpy of
// the same recorded state bytes (the floor of any state copy). Rates are in updates per second.
#include "bench/Support/BenchmarkRun.h"

#include <benchmark/benchmark.h>

#include "Platform/Net/BitStream.h"
#include "Runtime/Network/BitstreamPacker.h"
#include "Runtime/Network/StateLayouts.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
const int kViews = 10000;

struct Pose
{
    Vector3f position;
    Quaternionf rotation = Quaternionf::identity();
    Vector3f scale = Vector3f(1.0F, 1.0F, 1.0F);
};

// A frame's poses: every view moved, one in three also turned, one in ten moved below the
// tolerance only.
std::vector<Pose> MakePoses(float step)
{
    std::vector<Pose> poses(kViews);
    for (int i = 0; i < kViews; ++i)
    {
        Pose& p = poses[(size_t)i];
        const float move = i % 10 == 0 ? 0.000001F * step : 0.01F * step;
        p.position = Vector3f(i * 0.5F + move, 1.0F, -i * 0.25F);
        if (i % 3 == 0)
            p.rotation = NormalizeSafe(Quaternionf(0.0F, 0.1F * step, 0.0F, 1.0F));
    }
    return poses;
}

// One view's packet: a stream holding the body, and the views' records (delta bases).
struct Channel
{
    std::vector<std::vector<std::uint8_t>> bases = std::vector<std::vector<std::uint8_t>>(kViews);
    std::vector<std::uint8_t> record;

    // Codes view i's pose against its base and makes the new record its base; true when it differs.
    bool Run(BitStream& stream, size_t i, Pose& pose, bool reading)
    {
        std::vector<std::uint8_t>& base = bases[i];
        BitstreamPacker packer(stream, &record, base.data(), base.size(), reading);
        SerializeTransformLayout(packer, pose.position, pose.rotation, pose.scale);
        base.swap(record);
        return packer.Differs();
    }
};

// Sender and receiver after the initial packets of frame 0; the updates of frame 1 as written.
struct Fixture
{
    Channel sender, receiver;
    std::vector<Pose> frame0 = MakePoses(0.0F), frame1 = MakePoses(1.0F);
    std::vector<BitStream> packets = std::vector<BitStream>(kViews);

    Fixture()
    {
        BitStream stream;
        for (size_t i = 0; i < (size_t)kViews; ++i)
        {
            stream.Reset();
            sender.Run(stream, i, frame0[i], false);
            stream.ResetReadPointer();
            Pose received;
            receiver.Run(stream, i, received, true);
        }
        // The frame 1 packets, for unpacking, from a copy of the sender so its bases stay at frame 0.
        Channel copy = sender;
        for (size_t i = 0; i < (size_t)kViews; ++i)
            copy.Run(packets[i], i, frame1[i], false);
    }
};

void SetRate(benchmark::State& state)
{
    state.counters["updates"] = benchmark::Counter((double)state.iterations() * kViews, benchmark::Counter::kIsRate);
}

void BM_PackTransformUpdates(benchmark::State& state)
{
    Fixture fixture;
    BitStream stream;
    size_t bits = 0;
    for (auto _ : state)
    {
        // Every iteration codes frame 1 against frame 0 again: the bases are put back untimed.
        state.PauseTiming();
        Channel sender = fixture.sender;
        state.ResumeTiming();
        bits = 0;
        for (size_t i = 0; i < (size_t)kViews; ++i)
        {
            stream.Reset();
            benchmark::DoNotOptimize(sender.Run(stream, i, fixture.frame1[i], false));
            bits += stream.GetNumberOfBitsUsed();
        }
    }
    state.counters["bits/update"] = (double)bits / kViews;
    SetRate(state);
}

void BM_UnpackTransformUpdates(benchmark::State& state)
{
    Fixture fixture;
    std::vector<Pose> received(kViews);
    for (auto _ : state)
    {
        state.PauseTiming();
        Channel receiver = fixture.receiver;
        state.ResumeTiming();
        for (size_t i = 0; i < (size_t)kViews; ++i)
        {
            BitStream& packet = fixture.packets[i];
            packet.ResetReadPointer();
            receiver.Run(packet, i, received[i], true);
        }
        benchmark::DoNotOptimize(received.data());
        benchmark::ClobberMemory();
    }
    SetRate(state);
}

void BM_MemcpyRecordedState(benchmark::State& state)
{
    // The recorded states of frame 0, each copied whole as a swap-free base update would.
    Fixture fixture;
    std::vector<std::vector<std::uint8_t>> copies = fixture.sender.bases;
    for (auto _ : state)
    {
        for (size_t i = 0; i < (size_t)kViews; ++i)
            std::memcpy(copies[i].data(), fixture.sender.bases[i].data(), fixture.sender.bases[i].size());
        benchmark::DoNotOptimize(copies.data());
        benchmark::ClobberMemory();
    }
    SetRate(state);
}
} // namespace

BENCHMARK(BM_PackTransformUpdates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnpackTransformUpdates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyRecordedState)->Unit(benchmark::kMillisecond);
TALMAR_BENCHMARK_MAIN()
