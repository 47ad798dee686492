// Tags and layers: the tag table (built-in tags 0-7, user tags from 20000) and the 32 layer names,
// held by the TagManager (a global game manager read from "mainData").
#pragma once

#include "Runtime/BaseClasses/GameManager.h"

#include <string>
#include <string_view>
#include <vector>

enum BuiltinTags
{
    kUntagged = 0,
    kRespawnTag = 1,
    kFinishTag = 2,
    kEditorOnlyTag = 3,
    kMainCameraTag = 5,
    kPlayerTag = 6,
    kGameControllerTag = 7,
    kFirstUserTag = 20000,
    kMaxUserTags = 10000,
};

enum
{
    kDefaultLayer = 0,
    kIgnoreRaycastLayer = 2,
    kNumLayers = 32,
};

class TagManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(TagManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(TagManager)
public:
    TagManager(BaseAllocator* allocator, ObjectCreationMode mode);

    // Installs the manager's user tags and layer names into the global tables.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Reset() override;

    // The name of layers 0-31 (empty for unnamed layers); any other value logs "Layer index out of
    // bounds" and answers a shared empty string.
    static const std::string& LayerToString(int layer);
    // The layer of a name (exact comparison); -1 when none.
    static int StringToLayer(const std::string& name);
    // The tag number of a name; -1 when the name is not a tag.
    static int StringToTag(std::string_view name);
    // The tag's name; an empty string for an index without a name.
    static const std::string& TagToString(int tag);

    // Sets a user tag or layer name directly (used by the data builder and tests).
    static void SetUserTags(const std::vector<std::string>& tags);
    static void SetLayerName(int layer, const std::string& name);

private:
    std::vector<std::string> m_Tags;   // user tags, in order from 20000
    std::vector<std::string> m_Layers; // 32 layer names
};

inline const std::string& LayerToString(int layer) { return TagManager::LayerToString(layer); }
inline int StringToLayer(const std::string& name) { return TagManager::StringToLayer(name); }
inline int StringToTag(std::string_view name) { return TagManager::StringToTag(name); }
inline const std::string& TagToString(int tag) { return TagManager::TagToString(tag); }

template <class TransferFunction> void TagManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Tags, "tags");
    transfer.Transfer(m_Layers, "layers");
}
