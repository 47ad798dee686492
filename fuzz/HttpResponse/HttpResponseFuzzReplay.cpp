// Runs the HTTP response fuzz entry over the built-in seeds, damaged copies of them (the selector
// byte kept), random responses and the files named on the command line, for builds without
// libFuzzer.
#include "fuzz/FuzzReplay.h"
#include "fuzz/HttpResponse/HttpResponseFuzzHost.h"
#include "fuzz/HttpResponse/HttpResponseFuzzSeeds.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (!StartHttpResponseFuzzHost())
    {
        std::fprintf(stderr, "HTTP response fuzz: no loopback port\n");
        return 1;
    }
    return RunFuzzReplay({.entry = LLVMFuzzerTestOneInput,
                          .seeds = MakeHttpResponseSeeds(),
                          .selectorBytes = 1,
                          .randomInput = RandomHttpResponseInput},
                         argc, argv);
}
