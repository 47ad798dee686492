// Incremental decoder of the LZMA payload of streamed bundles (the ".lzma" container), over liblzma.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LzmaDecoder
{
public:
    // memoryLimit bounds the decoder's dictionary: a payload asking for more fails.
    explicit LzmaDecoder(std::uint64_t memoryLimit = 256u * 1024u * 1024u);
    ~LzmaDecoder();
    LzmaDecoder(const LzmaDecoder&) = delete;
    LzmaDecoder& operator=(const LzmaDecoder&) = delete;

    enum Result
    {
        kOK = 0,        // input used up, more may come
        kStreamEnd = 1, // the payload's end marker (or its stored size) was reached
        kOutputFull = 2, // the output is full with input left (the end marker too needs free output)
        kError = 3,
    };

    // Decodes from input into output[outPos..outSize). *inUsed and *outPos tell how far it got.
    Result Decode(const std::uint8_t* input, size_t inSize, size_t* inUsed, std::uint8_t* output, size_t outSize,
                  size_t* outPos);
    const std::string& GetError() const { return m_Error; }

private:
    struct State;
    std::unique_ptr<State> m_State;
    std::string m_Error;
};

// LZMA-compresses bytes in the ".lzma" container (what "xz --format=lzma" reads). False on failure.
bool CompressLzmaAlone(const std::uint8_t* data, size_t size, int preset, std::vector<std::uint8_t>& out,
                       std::string* error);
