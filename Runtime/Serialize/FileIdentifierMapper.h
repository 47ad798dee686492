// What the binary transfers need from the persistent manager while reading or writing a file:
// the conversion between instance IDs and file-local references, and the file's resource images.
#pragma once

#include "Runtime/Serialize/TransferFunctionsFwd.h"

#include <cstddef>
#include <string>

class FileIdentifierMapper
{
public:
    virtual ~FileIdentifierMapper() = default;
    // Instance ID -> (file ID, path ID) as seen from the file being written; (0, 0) for none.
    virtual void InstanceIDToLocalIdentifier(SInt32 instanceID, SInt32& fileID, SInt32& pathID) = 0;
    // (file ID, path ID) in the file being read -> instance ID; 0 for a null reference.
    virtual SInt32 LocalIdentifierToInstanceID(SInt32 fileID, SInt32 pathID) = 0;
};

// A block of bulk array data kept outside the object stream. The image is not owned by the
// arrays that point into it; it stays alive as long as its file is loaded.
struct ResourceImage
{
    std::string m_Path;            // the file the image belongs to
    const UInt8* m_Data = nullptr;
    size_t m_Size = 0;
};

enum ResourceImageKind
{
    kNoResourceImage = 0,
    kActiveResourceImage = 1,   // the image of the file being read
    kStreamedResourceImage = 2, // the streamed image a class may switch to
};
