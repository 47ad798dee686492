// The main of the service programs talmar-masterserver, talmar-facilitator, talmar-proxy and
// talmar-conntester (TALMAR_NET_SERVICE names the one built): `--port N` (default: the service's
// port), `--verbose` (print what the service does) and `--seconds N` (serve that long, then exit);
// one line once it listens, then it serves until interrupted.
#include "Tools/NetServices/ConnectionTesterService.h"
#include "Tools/NetServices/FacilitatorService.h"
#include "Tools/NetServices/MasterServerService.h"
#include "Tools/NetServices/ProxyService.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <chrono>
#include <thread>
#include <type_traits>

namespace
{
// Runs one networking service as a command-line program: main picks the service type when
// compiled, and Serve reads the options, starts the service and updates it until a signal or the
// time limit ends the loop. The signal handler and the loop share only gStop, a volatile
// sig_atomic_t because a handler may portably write little else. The exit code is 0 after serving,
// 1 when the service cannot start and 2 for bad arguments.
volatile std::sig_atomic_t gStop = 0;

void OnSignal(int)
{
    gStop = 1;
}

template <class Service> int Serve(const char* name, unsigned short defaultPort, int argc, char** argv)
{
    unsigned long port = defaultPort;
    bool verbose = false;
    // Negative means no time limit; 0 ends the loop before its first update.
    double seconds = -1.0;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc)
        {
            char* end = nullptr;
            port = std::strtoul(argv[++i], &end, 10);
            // Catches text without digits, trailing characters as in 80x, and values above 65535,
            // which the later cast to unsigned short would wrap: 65536 would become 0, any free
            // port.
            if (end == argv[i] || *end != '\0' || port > 65535)
            {
                std::fprintf(stderr, "%s: bad port \"%s\"\n", name, argv[i]);
                return 2;
            }
        }
        else if (std::strcmp(argv[i], "--verbose") == 0)
            verbose = true;
        else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else
        {
            std::fprintf(stderr, "usage: %s [--port N] [--verbose] [--seconds N]\n", name);
            return 2;
        }
    }
    Service service;
    service.SetEcho(verbose);
    bool started;
    // The branch not taken is discarded for each Service, so one without StartTester still
    // compiles.
    if constexpr (std::is_same_v<Service, ConnectionTesterService>)
        started = service.StartTester(static_cast<unsigned short>(port));
    else
        started = service.Start(static_cast<unsigned short>(port));
    if (!started)
    {
        std::fprintf(stderr, "%s: cannot listen on port %lu\n", name, port);
        return 1;
    }
    // The handlers go in before the listening line is printed, so a program that waits for that
    // line can stop the service by signal at once.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("%s listening on port %u\n", name, unsigned(service.GetPort()));
    std::fflush(stdout);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!gStop && (seconds < 0 || std::chrono::steady_clock::now() < end))
    {
        service.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
#if TALMAR_NET_SERVICE == 1
    return Serve<MasterServerService>("talmar-masterserver", MasterServerService::kDefaultPort, argc, argv);
#elif TALMAR_NET_SERVICE == 2
    return Serve<FacilitatorService>("talmar-facilitator", FacilitatorService::kDefaultPort, argc, argv);
#elif TALMAR_NET_SERVICE == 3
    return Serve<ProxyService>("talmar-proxy", ProxyService::kDefaultPort, argc, argv);
#else
    // Also chosen when TALMAR_NET_SERVICE is undefined, as the preprocessor then reads it as 0.
    return Serve<ConnectionTesterService>("talmar-conntester", ConnectionTesterService::kDefaultPort, argc, argv);
#endif
}
