// VertexArrayCache: vertex-array objects of one static buffer, each holding the whole array set-up of
// one set of source channels.
#pragma once

#include "Runtime/GfxDevice/GLVertexArrayCalls.h"

#include <cstdint>
#include <utility>
#include <vector>

class VertexArrayCache
{
public:
    // The object cached under the source channels, 0 when none.
    unsigned Find(uint32_t sourceChannels) const
    {
        for (const auto& entry : m_Entries)
            if (entry.first == sourceChannels)
                return entry.second;
        return 0;
    }
    void Add(uint32_t sourceChannels, unsigned vertexArray) { m_Entries.emplace_back(sourceChannels, vertexArray); }
    // Binds the object cached under the source channels, or makes, caches and binds a new one and
    // runs `setUp` (the buffer bindings and the arrays) inside it. False when no object could be made:
    // nothing is bound then.
    template <class SetUp> bool Bind(const GLVertexArrayCalls& gl, uint32_t sourceChannels, SetUp&& setUp)
    {
        GLuint vertexArray = Find(sourceChannels);
        if (vertexArray)
        {
            gl.bindVertexArray(vertexArray);
            return true;
        }
        gl.genVertexArrays(1, &vertexArray);
        if (!vertexArray)
            return false;
        Add(sourceChannels, vertexArray);
        gl.bindVertexArray(vertexArray);
        setUp();
        return true;
    }
    bool IsEmpty() const { return m_Entries.empty(); }
    size_t GetCount() const { return m_Entries.size(); }
    // Forgets every object, handing their names to the caller to delete.
    std::vector<unsigned> TakeAll()
    {
        std::vector<unsigned> names;
        names.reserve(m_Entries.size());
        for (const auto& entry : m_Entries)
            names.push_back(entry.second);
        m_Entries.clear();
        return names;
    }

private:
    std::vector<std::pair<uint32_t, unsigned>> m_Entries;
};
