// ProgramList: the GPU program variants of one program slot of a pass, each with the keyword mask it
// was compiled for, choosing the variant that best fits the enabled keywords. Reference-counted: the
// pass states that use a list share it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class GpuProgram;
class ShaderChannelBinding;

namespace Lumenform
{
class PropertySheet;

class ProgramList
{
public:
    // Holds one reference on a shared program (given back when the handle goes).
    class Handle
    {
    public:
        // Takes over the reference CreateGpuProgram gave; null is allowed.
        explicit Handle(GpuProgram* program) : m_Program(program) {}
        ~Handle();
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        GpuProgram* GetProgram() const { return m_Program; }

    private:
        GpuProgram* m_Program;
    };

    // A new list holding one reference (the caller's), with room for the given number of variants.
    static ProgramList* Create(int capacity);
    explicit ProgramList(int capacity);
    ~ProgramList();
    ProgramList(const ProgramList&) = delete;
    ProgramList& operator=(const ProgramList&) = delete;

    // A null handle (a subprogram not meant for this device) changes nothing; a handle whose program
    // is missing or unsupported marks the list and is dropped.
    void Add(std::unique_ptr<Handle> handle, uint32_t keywordMask);
    // Some program was meant for this device and every such program was built.
    bool IsUsable() const { return m_HasPrograms && !m_HasUnsupportedProgram; }
    // Notes whether some variant uses a shadow keyword and merges every variant's channel binding
    // into the pass's.
    void Prepare(ShaderChannelBinding& passChannels);
    // Binds the texture coordinates each variant's texture parameters read (parameter i to unit i),
    // from what their texture environments generate.
    void MergeTextureChannels(ShaderChannelBinding& passChannels, const PropertySheet* sheet) const;
    // The variant for gShaderKeywords: most wanted keywords, each unwanted one costing 16; the first
    // of equal scores. Cached on the last keyword set. Null when the list is empty.
    GpuProgram* Select();

    int GetCount() const { return static_cast<int>(m_Programs.size()); }
    GpuProgram* GetProgram(int index) const { return m_Programs[index]->GetProgram(); }
    uint32_t GetKeywordMask(int index) const { return m_KeywordMasks[index]; }
    bool UsesShadowKeywords() const { return m_UsesShadowKeywords; }

    void Retain() { ++m_RefCount; }
    // Deletes the list when the last reference goes.
    void Release();
    int GetRefCount() const { return m_RefCount; }

private:
    std::vector<std::unique_ptr<Handle>> m_Programs;
    std::vector<uint32_t> m_KeywordMasks;
    uint32_t m_CachedKeywords = 0;
    int m_CachedIndex = -1;
    int m_RefCount = 1;
    bool m_HasPrograms = false;
    bool m_HasUnsupportedProgram = false;
    bool m_UsesShadowKeywords = false;
};
} // namespace Lumenform
