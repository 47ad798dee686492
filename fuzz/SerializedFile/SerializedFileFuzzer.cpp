// libFuzzer entry: one input is one serialized file.
#include "fuzz/SerializedFile/SerializedFileFuzzClasses.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadSerializedFileInput(data, size);
    return 0;
}
