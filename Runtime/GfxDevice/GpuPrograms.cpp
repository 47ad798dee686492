// Program kinds by text prefix and the process-wide program cache.
#include "Runtime/GfxDevice/GpuPrograms.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstring>
#include <map>

namespace
{
// One entry per text ever asked for; a failed text keeps a null program so it is not tried again.
std::map<std::string, std::unique_ptr<GpuProgram>> gProgramCache;
GpuProgramCacheCounters gCounters;
GLESGpuProgramFactory gGLESFactory = nullptr;

enum ProgramTextKind
{
    kTextUnsupported, // a kind no device here runs, refused without a message
    kTextGLES,
    kTextATIfs,
    kTextOther,
};

const char kGLESPrefix[] = "!!GLES";

bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Prefixes are compared from the first character and are case-sensitive, so leading white space
// makes a text kTextOther.
ProgramTextKind GetProgramTextKind(const char* text)
{
    static const char* const kDesktopPrefixes[] = {"!!ARBvp1.0", "3.0-!!ARBvp1.0", "!!ARBfp1.0", "3.0-!!ARBfp1.0",
                                                   "!!GLSL"};
    static const char* const kOtherPlatformPrefixes[] = {"vs_1_1",  "vs_2_0",  "vs_3_0",     "ps_2_0",     "ps_3_0",
                                                         "vs_dx11", "ps_dx11", "vs_360",     "ps_360",     "sce_vp_rsx",
                                                         "sce_fp_rsx", "agal_vs", "agal_ps"};
    for (const char* prefix : kDesktopPrefixes)
        if (StartsWith(text, prefix))
            return kTextUnsupported;
    if (StartsWith(text, kGLESPrefix))
        return kTextGLES;
    if (StartsWith(text, "!!ATIfs1.0"))
        return kTextATIfs;
    for (const char* prefix : kOtherPlatformPrefixes)
        if (StartsWith(text, prefix))
            return kTextUnsupported;
    return kTextOther;
}

bool DeviceRunsGLES()
{
    const GfxDevice* device = GetGfxDevicePtr();
    return device && (device->GetRenderer() == kGfxRendererOpenGLES20 ||
                      device->GetRenderer() == kGfxRendererOpenGLES20Desktop);
}

void PrintATIfsNote()
{
    PrintConsole("@TODO: found ATIfs1.0 shader; those are not supported anymore\n");
}

// Every path except a successful factory call gives null. Only the kTextOther branch adds to the
// error list here; the factory receives the same list for its own messages.
std::unique_ptr<GpuProgram> MakeProgram(const std::string& source, ShaderErrors& errors)
{
    switch (GetProgramTextKind(source.c_str()))
    {
    case kTextUnsupported:
        return nullptr;
    case kTextGLES:
        if (!DeviceRunsGLES() || !gGLESFactory)
            return nullptr;
        // The factory gets the text without its six-character prefix, while the cache key in
        // CreateGpuProgram keeps the whole text.
        return gGLESFactory(source.substr(std::strlen(kGLESPrefix)), errors);
    case kTextATIfs:
        PrintATIfsNote();
        return nullptr;
    case kTextOther:
        break;
    }
    if (source == "!!error")
        PrintConsole("Shader had programs with errors, disabling subshader\n");
    else if (source.empty())
        errors.AddError("Empty program string", -1, false);
    else
        errors.AddError(FormatString("Unrecognized program string: %s ...", source.substr(0, 10).c_str()), -1, false);
    return nullptr;
}
} // namespace

// Judges by prefix and device alone, without building anything. True is no promise of a program:
// an unrecognised text passes here, yet MakeProgram returns null for it and reports the problem.
bool IsGpuProgramSupported(const char* source)
{
    if (!source)
        return false;
    switch (GetProgramTextKind(source))
    {
    case kTextUnsupported:
        return false;
    case kTextGLES:
        return DeviceRunsGLES();
    case kTextATIfs:
        PrintATIfsNote();
        return false;
    case kTextOther:
        break;
    }
    return true;
}

// The first request decides the outcome for a text, because a null result is cached too. The
// device and the GLES factory must therefore be in place before an "!!GLES" text is first
// requested. Each non-null result needs one matching ReleaseGpuProgram.
GpuProgram* CreateGpuProgram(const std::string& source, ShaderErrors& errors)
{
    // One call both searches and reserves the entry, which holds null until MakeProgram has run.
    auto [entry, inserted] = gProgramCache.try_emplace(source);
    if (!inserted)
    {
        GpuProgram* program = entry->second.get();
        if (program)
        {
            // A new program already starts with a count of 1, so only repeated requests raise it.
            // A cached failure counts as neither a hit nor a new text.
            program->m_RefCount++;
            gCounters.hits++;
        }
        return program;
    }
    gCounters.newTexts++;
    entry->second = MakeProgram(source, errors);
    // Map nodes do not move when other entries come or go, so this pointer to the key stays valid
    // as long as the entry exists.
    if (entry->second)
        entry->second->m_CacheKey = &entry->first;
    return entry->second.get();
}

void ReleaseGpuProgram(GpuProgram* program)
{
    if (!program)
        return;
    // The comparison sees the count before the decrement: 2 becomes 1 and returns, while 1 becomes
    // 0 and goes on to deletion.
    if (program->m_RefCount-- > 1)
        return;
    if (program->m_CacheKey)
    {
        auto entry = gProgramCache.find(*program->m_CacheKey);
        // Erasing is right only if the entry still owns this very program; otherwise the code
        // below deletes it directly.
        if (entry != gProgramCache.end() && entry->second.get() == program)
        {
            // The cache owns the program: erasing its entry deletes it.
            gProgramCache.erase(entry);
            return;
        }
    }
    // A program nobody cached belongs to its last reference.
    std::unique_ptr<GpuProgram> last(program);
}

void SetGLESGpuProgramFactory(GLESGpuProgramFactory factory)
{
    gGLESFactory = factory;
}

const GpuProgramCacheCounters& GetGpuProgramCacheCounters()
{
    return gCounters;
}
