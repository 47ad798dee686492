// LZMA decoding and encoding of streamed-bundle payloads over liblzma's ".lzma" (alone) coders.
#include "PlatformDependent/CommonWebPlugin/LzmaDecoder.h"

#include "Runtime/Utilities/LogAssert.h"

#include <lzma.h>

// Turns compressed bytes into output in steps, and compresses a whole buffer in one call. The
// struct holds one liblzma stream that lives from constructor to destructor, so decoding goes on
// where the previous Decode stopped, while the input and output pointers are set afresh from the
// caller's buffers each time. An error or the end of the stream is final: later Decode calls
// repeat that result without reading input. CompressLzmaAlone shares only the error texts with the
// decoder.
struct LzmaDecoder::State
{
    lzma_stream stream = LZMA_STREAM_INIT;
    bool initialised = false;
    bool ended = false;
    bool failed = false;
};

static const char* LzmaErrorText(lzma_ret ret)
{
    switch (ret)
    {
    case LZMA_MEM_ERROR: return "out of memory";
    case LZMA_MEMLIMIT_ERROR: return "the payload needs more decoder memory than allowed";
    case LZMA_FORMAT_ERROR: return "the payload is not LZMA data";
    case LZMA_OPTIONS_ERROR: return "the payload has unsupported LZMA options";
    case LZMA_DATA_ERROR: return "the LZMA data is corrupt";
    case LZMA_BUF_ERROR: return "the LZMA data ends too early";
    default: return "LZMA decoder error";
    }
}

// When liblzma refuses to start, nothing is thrown; the failure is kept with its text, so the
// first Decode returns kError.
LzmaDecoder::LzmaDecoder(std::uint64_t memoryLimit) : m_State(std::make_unique<State>())
{
    lzma_ret ret = lzma_alone_decoder(&m_State->stream, memoryLimit);
    m_State->initialised = ret == LZMA_OK;
    if (!m_State->initialised)
    {
        m_State->failed = true;
        m_Error = LzmaErrorText(ret);
    }
}

LzmaDecoder::~LzmaDecoder()
{
    if (m_State->initialised)
        lzma_end(&m_State->stream);
}

LzmaDecoder::Result LzmaDecoder::Decode(const std::uint8_t* input, size_t inSize, size_t* inUsed, std::uint8_t* output,
                                        size_t outSize, size_t* outPos)
{
    *inUsed = 0;
    if (m_State->failed)
        return kError;
    if (m_State->ended)
        return kStreamEnd;
    lzma_stream& s = m_State->stream;
    s.next_in = input;
    s.avail_in = inSize;
    // *outPos is read as well as written and must not exceed outSize, or the subtraction below
    // wraps. liblzma keeps its own dictionary, so the next call may bring a moved or larger
    // buffer.
    s.next_out = output + *outPos;
    s.avail_out = outSize - *outPos;
    lzma_ret ret = LZMA_OK;
    while (true)
    {
        size_t inBefore = s.avail_in, outBefore = s.avail_out;
        ret = lzma_code(&s, LZMA_RUN);
        // With the output full the decoder may still read the end marker, so stop only when a call
        // made no progress at all.
        if (ret != LZMA_OK || s.avail_in == 0 || (s.avail_in == inBefore && s.avail_out == outBefore))
            break;
    }
    *inUsed = inSize - s.avail_in;
    *outPos = outSize - s.avail_out;
    if (ret == LZMA_STREAM_END)
    {
        m_State->ended = true;
        return kStreamEnd;
    }
    // LZMA_BUF_ERROR comes once calls in a row make no progress, so calling again with neither new
    // input nor output room ends in a lasting kError.
    if (ret != LZMA_OK)
    {
        m_State->failed = true;
        m_Error = LzmaErrorText(ret);
        return kError;
    }
    // Output full with input left (or the decoder still holding bytes): more data than declared.
    if (s.avail_out == 0 && s.avail_in != 0)
        return kOutputFull;
    return kOK;
}

bool CompressLzmaAlone(const std::uint8_t* data, size_t size, int preset, std::vector<std::uint8_t>& out,
                       std::string* error)
{
    lzma_options_lzma options;
    if (preset < 0 || preset > 9 || lzma_lzma_preset(&options, (uint32_t)preset))
    {
        if (error)
            *error = "bad LZMA preset";
        return false;
    }
    lzma_stream s = LZMA_STREAM_INIT;
    if (lzma_alone_encoder(&s, &options) != LZMA_OK)
    {
        if (error)
            *error = "cannot start the LZMA encoder";
        return false;
    }
    out.clear();
    // For 1000 input bytes this is 2524, and an empty input still gets 1024.
    out.resize(size + size / 2 + 1024);
    s.next_in = data;
    s.avail_in = size;
    s.next_out = out.data();
    s.avail_out = out.size();
    lzma_ret ret;
    while ((ret = lzma_code(&s, LZMA_FINISH)) == LZMA_OK)
    {
        if (s.avail_out == 0)
        {
            // avail_out is zero, so the whole vector holds output. Resizing may move it, hence
            // next_out is set again from data().
            size_t used = out.size();
            out.resize(used * 2);
            s.next_out = out.data() + used;
            s.avail_out = out.size() - used;
        }
    }
    bool ok = ret == LZMA_STREAM_END;
    out.resize(ok ? out.size() - s.avail_out : 0);
    lzma_end(&s);
    if (!ok && error)
        *error = LzmaErrorText(ret);
    return ok;
}
