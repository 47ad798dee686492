// libFuzzer entry: one input is a selector byte and the bytes a server answers one request with
// (HttpResponseFuzzHost.h).
#include "fuzz/HttpResponse/HttpResponseFuzzHost.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!StartHttpResponseFuzzHost())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RunHttpResponseInput(data, size);
    return 0;
}
