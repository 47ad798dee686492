// Fuzz entry of the Lumenform parser: the input is shader text, parsed and built into a runtime
// shader on the recording device once for renderer kind 7 and once for kind 8. A failed parse must
// say why ("Parse error: ..."), and every entry of the list must carry a line (-1 for the whole
// shader or above). The input is copied into a block of exactly its size, so AddressSanitizer
// reports any read past it; the text is not NUL-terminated.
#include "External/lumenform/Library/IntShader.h"
#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/LumenformParser.h"
#include "External/lumenform/Library/ParserTree.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
void Prepare()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    SetGfxDevice(std::make_unique<GfxDeviceRecording>());
    Lumenform::InitializeGlobals();
    // Unknown queues and light modes are reported; keep them off the console.
    AddLogEntryHandler([](const LogEntry&) { return false; });
}

void ParseFor(int rendererKind, const char* text, size_t size)
{
    ShaderErrors errors;
    std::unique_ptr<Lumenform::ParserShader> tree = Lumenform::ParseSource(text, size, rendererKind, errors);
    bool reported = false;
    for (const ShaderErrors::ShaderError& entry : errors.GetErrors())
    {
        if (entry.line < -1)
            std::abort();
        reported = reported || entry.message.rfind("Parse error: ", 0) == 0;
    }
    if (!tree)
    {
        if (!reported)
            std::abort(); // a failed parse always says why
        return;
    }
    std::unique_ptr<Lumenform::IntShader> shader = Lumenform::BuildRunnableShader(*tree, errors);
    if (shader)
        shader->ChooseSubShaders();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Prepare();
    std::unique_ptr<char[]> exact = std::make_unique<char[]>(size > 0 ? size : 1);
    std::memcpy(exact.get(), data, size);
    ParseFor(7, exact.get(), size);
    ParseFor(8, exact.get(), size);
    return 0;
}
