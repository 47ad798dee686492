// PcmRing: a first-in first-out ring of interleaved float frames between a decoder and the mixer.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

class PcmRing
{
public:
    void Reset(int channels, size_t capacityFrames)
    {
        m_Channels = channels;
        m_Data.assign(capacityFrames * static_cast<size_t>(channels), 0.0F);
        m_Capacity = capacityFrames;
        Clear();
    }
    void Clear()
    {
        m_Read = 0;
        m_Count = 0;
    }
    int Channels() const { return m_Channels; }
    size_t Available() const { return m_Count; }
    size_t Space() const { return m_Capacity - m_Count; }

    // Appends up to frames frames; answers how many fitted.
    size_t Push(const float* frames, size_t count)
    {
        count = std::min(count, Space());
        for (size_t i = 0; i < count; ++i)
        {
            const size_t slot = (m_Read + m_Count + i) % m_Capacity;
            for (int c = 0; c < m_Channels; ++c)
                m_Data[slot * m_Channels + c] = frames[i * m_Channels + c];
        }
        m_Count += count;
        return count;
    }
    // Sample c of the frame index frames after the oldest (index < Available()).
    float At(size_t index, int c) const { return m_Data[((m_Read + index) % m_Capacity) * m_Channels + c]; }
    void Pop(size_t count)
    {
        count = std::min(count, m_Count);
        m_Read = (m_Read + count) % std::max<size_t>(m_Capacity, 1);
        m_Count -= count;
    }

private:
    std::vector<float> m_Data;
    int m_Channels = 0;
    size_t m_Capacity = 0;
    size_t m_Read = 0;
    size_t m_Count = 0;
};
