// How a network codec fuzz input is laid out: a target byte, an option byte, then the bytes the
// reader gets (for delta coding, the previous state's length comes from the option byte and its
// bytes come first).
#pragma once

enum NetCodecFuzzTarget
{
    kNetFuzzViewIDs = 0,   // view IDs read until the stream ends
    kNetFuzzPackerKinds,   // a body of every packer kind (option bit 7: delta)
    kNetFuzzTransform,     // the Transform layout (option bit 7: delta)
    kNetFuzzRigidbody,     // the rigid-body layout over a fake body (option bit 7: delta)
    kNetFuzzAnimation,     // the animation layout over a fake with (option & 7) states (bit 7: delta)
    kNetFuzzMessage,       // a message header, then the reader of the id it names
    kNetFuzzRelayed,       // a relay header (134 or 135) and the message it carries
    kNetFuzzPayload,       // an internal call's payload (option % 3)
    kNetFuzzString,        // the string decoder with the limit 1 + option * 16
    kNetFuzzTargetCount
};

// Bit 7 of the option byte: code the body against a previous state.
const int kNetFuzzDelta = 0x80;
// With delta coding the previous state is this many bytes of the input (at most what there is).
inline unsigned NetFuzzPreviousBytes(unsigned option) { return (option & 0x7F) * 2; }
