// Forward declarations of the four transfer kinds and the meta flags every transfer takes.
#pragma once

#include <cstdint>

// Fixed-size integer names used by serialized fields and type trees.
typedef std::uint8_t UInt8;
typedef std::int8_t SInt8;
typedef std::uint16_t UInt16;
typedef std::int16_t SInt16;
typedef std::uint32_t UInt32;
typedef std::int32_t SInt32;
typedef std::uint64_t UInt64;
typedef std::int64_t SInt64;

class TypeTreeTransfer;
class BinaryWriteTransfer;
class BinaryReadTransfer;
class PPtrRemapTransfer;

// Meta flags of a type-tree node, passed with each transferred field.
enum TransferMetaFlags
{
    kNoTransferFlags = 0,
    kHideInEditorMask = 1 << 0,
    kNotEditableMask = 1 << 4,
    kStrongPPtrMask = 1 << 6,
    kEditorDisplaysCheckBoxMask = 1 << 8,
    kTreatIntegerValueAsBoolean = 1 << 11,
    kTransferAsColor32 = 1 << 13,         // the 4-byte colour node; also set on Vector3f and ColorRGBA nodes
    kAlignBytesFlag = 1 << 14,            // this node is followed by alignment to 4 bytes
    kAnyChildUsesAlignBytesFlag = 1 << 15, // some child of this node is followed by alignment
    kStoredOnlyFlag18 = 1 << 18,          // carried in stored type trees (the font's per-character kerning); no meaning at run time
};

// Declares the templated transfer of a class and its override of Object's per-kind transfer entry.
#define DECLARE_OBJECT_SERIALIZE(x)                                                                    \
public:                                                                                                \
    template <class TransferFunction> void Transfer(TransferFunction& transfer);                       \
    void VirtualRedirectTransfer(TypeTreeTransfer& transfer) override;                                 \
    void VirtualRedirectTransfer(BinaryWriteTransfer& transfer) override;                              \
    void VirtualRedirectTransfer(BinaryReadTransfer& transfer) override;                               \
    void VirtualRedirectTransfer(PPtrRemapTransfer& transfer) override;

// Defines the per-kind entries; the .cpp that uses it includes the transfer kinds' headers
// (Runtime/Serialize/TransferFunctions.h) so that Transfer<T> is instantiated for each.
#define IMPLEMENT_OBJECT_SERIALIZE(x)                                                                  \
    void x::VirtualRedirectTransfer(TypeTreeTransfer& transfer) { Transfer(transfer); }                \
    void x::VirtualRedirectTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }             \
    void x::VirtualRedirectTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }              \
    void x::VirtualRedirectTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }

// TRANSFER(m_Field): transfers a field under its own name.
#define TRANSFER(x) transfer.Transfer(x, #x)
#define TRANSFER_WITH_FLAGS(x, flags) transfer.Transfer(x, #x, flags)

// For plain serializable structs (math records, file records): the type name used in type trees and
// the templated transfer. The _NO_PPTR form tells the reference remapper it can skip the struct.
#define DECLARE_SERIALIZE(x)                                                                           \
    static const char* GetTypeString() { return #x; }                                                  \
    static bool MightContainPPtr() { return true; }                                                    \
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

#define DECLARE_SERIALIZE_NO_PPTR(x)                                                                   \
    static const char* GetTypeString() { return #x; }                                                  \
    static bool MightContainPPtr() { return false; }                                                   \
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

// Options word of a transfer (GetFlags()).
enum TransferInstructionFlags
{
    kNoTransferInstructionFlags = 0,
    kReadWriteFromSerializedFile = 1 << 0, // references are converted to and from file-local pairs
    kThreadedSerialization = 1 << 23,      // the transfer runs on the loading thread
};
