// Serialized-form helpers and a private preferences folder for the settings tests.
#pragma once

#include "Platform/Device/Settings/PrefsStore.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Platform/Device/Settings/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Carries an object through the binary transfers and describes it as a type tree, in each case
// through the object's own VirtualRedirectTransfer; the fixture keeps preferences in a folder that
// lives as long as one test.
inline std::vector<UInt8> WriteObject(Object& object)
{
    std::vector<UInt8> out;
    {
        // The inner scope ends the writer's life before out is returned.
        BinaryWriteTransfer writer(out);
        object.VirtualRedirectTransfer(writer);
    }
    return out;
}

inline bool ReadObject(Object& object, const std::vector<UInt8>& bytes)
{
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    object.VirtualRedirectTransfer(reader);
    // Left-over bytes count as failure too, so an object that reads less than was written gives
    // false.
    return !reader.HasError() && reader.GetRemaining() == 0;
}

inline void Describe(Object& object, TypeTree& tree)
{
    TypeTreeTransfer transfer(tree);
    object.VirtualRedirectTransfer(transfer);
}

inline std::vector<std::string> ChildNames(const TypeTree& node)
{
    std::vector<std::string> names;
    for (const TypeTree& child : node.m_Children)
        names.push_back(child.m_Name);
    return names;
}

// Gives each test an empty standard preferences store in its own folder.
class PrefsFolderTest : public ::testing::Test
{
protected:
    void SetUp() override { SetPreferencesFolder(m_Folder.Path()); }
    // Moves the store off the folder before m_Folder is destroyed with the fixture.
    void TearDown() override { SetPreferencesFolder(m_Folder.Path() + "/closed"); }
    TemporaryFolder m_Folder;
};
