// The builder's seam to the engine: class registration and the serialized-file writer and reader.
#include "Tools/DataBuilder/BuilderEngine.h"
#include "Tools/DataBuilder/Builder.h"
#include "Tools/DataBuilder/SourceFile.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Serialize/PerObjectLayout.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

namespace DataBuilder
{
void InitializeBuilderEngine()
{
    // The engine's own start-up without graphics: the class-registration list linked into the
    // program, the class registry and initialisers. Running it twice does nothing.
    InitializeEngineNoGraphics();
    // Texture constructors take their device texture IDs from a device: the recording device
    // stands in for one, with no GL behind it.
    if (GetGfxDevicePtr() == nullptr)
        SetGfxDevice(std::make_unique<GfxDeviceRecording>());
}

bool StartBuilderScriptingRuntime(const std::vector<std::string>& references)
{
    std::string folder = ".";
    if (!references.empty())
    {
        std::filesystem::path parent = std::filesystem::path(references[0]).parent_path();
        if (!parent.empty())
            folder = parent.string();
    }
    return InitializeMonoRuntime({folder}, folder);
}

namespace
{
// References of the file being written: the same file by path ID, others through its externals.
class WriteMapper : public FileIdentifierMapper
{
public:
    WriteMapper(const std::string& pathName, SerializedFileWriter& writer, const InstanceLocator& locator)
        : m_PathName(pathName), m_Writer(writer), m_Locator(locator)
    {
    }
    void InstanceIDToLocalIdentifier(SInt32 instanceID, SInt32& fileID, SInt32& pathID) override
    {
        std::string file;
        int32_t localID = 0;
        fileID = 0;
        pathID = 0;
        if (instanceID == 0 || !m_Locator.Locate(instanceID, file, localID))
            return;
        fileID = file == m_PathName ? 0 : m_Writer.AddExternal(file);
        pathID = localID;
    }
    SInt32 LocalIdentifierToInstanceID(SInt32, SInt32) override { return 0; }

private:
    std::string m_PathName;
    SerializedFileWriter& m_Writer;
    const InstanceLocator& m_Locator;
};

bool WriteWholeFile(const std::string& path, const std::vector<UInt8>& bytes, std::string& error)
{
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush())
    {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}
} // namespace

bool WriteSerializedFiles(const std::vector<BuiltFile>& files, const InstanceLocator& locator, std::string& error)
{
    // Every file is assembled first; only then is anything written, each through a temporary
    // name, so a failure leaves no half-built set behind.
    std::vector<std::vector<UInt8>> images(files.size());
    for (size_t f = 0; f < files.size(); ++f)
    {
        const BuiltFile& file = files[f];
        SerializedFileWriter writer;
        WriteMapper mapper(file.pathName, writer, locator);
        // In path-ID order, so that the external files and types are numbered as they are for the
        // same objects read back from a dump (which lists them in that order).
        std::vector<BuiltFile::Entry> entries = file.objects;
        std::stable_sort(entries.begin(), entries.end(),
                         [](const BuiltFile::Entry& a, const BuiltFile::Entry& b) { return a.pathID < b.pathID; });
        for (const BuiltFile::Entry& entry : entries)
        {
            TypeTree tree;
            BuildTypeTreeOf(*entry.object, tree, kReadWriteFromSerializedFile);
            // Script behaviours store one tree per script; other classes one per class.
            const std::string identity = GetObjectLayoutIdentity(*entry.object);
            int typeIndex = writer.AddType(entry.object->GetClassID(), tree, identity);
            if (typeIndex < 0)
            {
                error = file.pathName + ": path ID " + std::to_string(entry.pathID) + " gives another type tree for '" +
                        identity + "' than an earlier object of it";
                return false;
            }
            std::vector<UInt8> bytes;
            BinaryWriteTransfer transfer(bytes, kReadWriteFromSerializedFile, &mapper);
            entry.object->VirtualRedirectTransfer(transfer);
            transfer.Flush();
            // An object changed since it was read is stored as the engine writes it now.
            if (entry.writtenAfterRead != nullptr && bytes == *entry.writtenAfterRead)
                bytes = *entry.storedInstead;
            if (!writer.AddObject(entry.pathID, entry.object->GetClassID(), bytes, typeIndex))
            {
                error = file.pathName + ": the serialized-file writer refused path ID " + std::to_string(entry.pathID);
                return false;
            }
        }
        writer.Finish(images[f]);
    }
    std::vector<std::string> temporaries;
    for (size_t f = 0; f < files.size(); ++f)
    {
        std::string temporary = files[f].outputPath + ".building";
        if (!WriteWholeFile(temporary, images[f], error))
        {
            for (const std::string& t : temporaries)
                std::filesystem::remove(t);
            return false;
        }
        temporaries.push_back(temporary);
    }
    for (size_t f = 0; f < files.size(); ++f)
    {
        std::error_code ec;
        std::filesystem::rename(temporaries[f], files[f].outputPath, ec);
        if (ec)
        {
            error = "cannot write '" + files[f].outputPath + "': " + ec.message();
            return false;
        }
    }
    return true;
}

bool ReadStoredFile(const std::string& path, StoredFile& out, std::string& error)
{
    std::string text;
    if (!ReadSourceFile(path, "the serialized file", text, error))
        return false;
    std::vector<UInt8> bytes(text.begin(), text.end());
    SerializedFile file;
    if (!file.ReadFromMemory(std::move(bytes), path, true))
    {
        error = "not a readable serialized file: " + file.GetError();
        return false;
    }
    out = StoredFile();
    out.externals = file.GetExternals();
    for (const SerializedObjectInfo& info : file.GetObjects())
    {
        StoredObject object;
        object.pathID = info.localIdentifierInFile;
        object.classID = info.classID;
        // Each object's own entry: script behaviours have one per script.
        const TypeTree* tree = &file.GetTypeOfObject(info).tree;
        object.type = FieldTypeFromTypeTree(*tree);
        object.className = Object::GetClassNameOfID(info.classID);
        if (object.className.empty())
            object.className = tree->m_Type;
        const UInt8* data = file.GetObjectData(info);
        object.bytes.assign(data, data + info.byteSize);
        out.objects.push_back(std::move(object));
    }
    return true;
}
} // namespace DataBuilder
