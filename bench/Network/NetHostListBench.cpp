// A master server's host-list reply of 1,000 rows read by the master-server client into HostData
// records (the table's reader, the row checks and the address fields), next to copying the same
// reply's bytes (the floor of any reading of them). Rates are in replies per second.
#include "bench/Support/BenchmarkRun.h"

#include <benchmark/benchmark.h>

#include "Platform/Net/BitStream.h"
#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Platform/Net/NetTypes.h"
#include "Platform/Net/TableSerializer.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tools/NetServices/MasterServerService.h"

#include <cstring>
#include <vector>

namespace
{
// Times a client parsing one prepared reply over and over against a plain copy of the same bytes.
// HostListReply fills a table, serializes it behind its message byte and returns the bytes; each
// benchmark calls it before its loop, so building is untimed. The contents depend only on the row
// number, so both benchmarks work on identical data.
const int kRows = 1000;

std::vector<std::uint8_t> HostListReply()
{
    DataTable table = MasterServerService::MakeHostTable();
    for (int i = 0; i < kRows; ++i)
    {
        DataTableRow& row = *table.AddRow(static_cast<std::uint32_t>(i + 1));
        row.cells[1].Set(static_cast<double>(i + 1));
        row.cells[4].Set(static_cast<double>(i % 2));
        row.cells[5].Set("Game number " + std::to_string(i));
        row.cells[6].Set(static_cast<double>(i % 8));
        row.cells[7].Set(8.0);
        row.cells[8].Set(0.0);
        std::string ips = "10.0." + std::to_string(i / 256) + "." + std::to_string(i % 256);
        ips.resize(16, '\0');
        ips += std::string("80.1.1.1") + std::string(8, '\0');
        row.cells[9].SetBinary(ips.data(), ips.size());
        row.cells[10].Set(25000.0 + i);
        row.cells[11].Set(std::string("a comment of some length"));
        // The ull suffix makes the product 64-bit; the last row's value, 1,000,000,007,000, would
        // not fit in 32 bits.
        row.cells[12].Set(std::to_string(1000000007ull * (i + 1)));
    }
    BitStream out;
    // The message ID goes in first, ahead of the table.
    out.Write(static_cast<std::uint8_t>(kNetTableQueryReply));
    TableSerializer::SerializeTable(table, out);
    return std::vector<std::uint8_t>(out.GetData(), out.GetData() + out.GetNumberOfBytesUsed());
}

void BM_HostListRead(benchmark::State& state)
{
    // The library may call this function several times while it settles on an iteration count; the
    // static keeps engine start-up to one run, before the first object is made.
    static const bool started = [] {
        InitializeEngineNoGraphics();
        return true;
    }();
    (void)started;
    NetPacket packet;
    packet.data = HostListReply();
    MasterServerInterface* client = NewObject<MasterServerInterface>();
    for (auto _ : state)
    {
        client->ProcessPacket(packet);
        benchmark::DoNotOptimize(client->PollHostList().size());
    }
    // The same client takes the reply on every iteration, so this also catches rows piling up from
    // one reply to the next. It stands after the loop to stay out of the timing.
    if (client->PollHostList().size() != static_cast<size_t>(kRows))
        state.SkipWithError("the reply did not read into 1,000 hosts");
    DestroyObject(client);
    state.counters["rows"] = kRows;
    // One item is a whole reply, not a row.
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * packet.data.size()));
}

void BM_HostListCopy(benchmark::State& state)
{
    const std::vector<std::uint8_t> reply = HostListReply();
    std::vector<std::uint8_t> copy(reply.size());
    for (auto _ : state)
    {
        std::memcpy(copy.data(), reply.data(), reply.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reply.size()));
}
} // namespace

BENCHMARK(BM_HostListRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostListCopy)->Unit(benchmark::kMicrosecond);
TALMAR_BENCHMARK_MAIN()
