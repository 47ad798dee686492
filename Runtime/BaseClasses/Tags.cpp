// The tag table and layer names.
#include "Runtime/BaseClasses/Tags.h"

#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <map>

// Keeps the process-wide tables that translate between tags or layers and their names. A
// TagManager carries the serialized names and copies them into the tables when it awakes; the
// static lookups read the tables and need no manager. The tables start with the built-in names on
// first use. Whoever changes the tag map must rebuild the name index, since StringToTag reads the
// index and TagToString the map.
IMPLEMENT_CLASS(TagManager)
IMPLEMENT_OBJECT_SERIALIZE(TagManager)

namespace
{
struct TagTables
{
    std::map<int, std::string> tagNames;
    // The names with their tags, in the order of the tags: a name's tag is the first entry with the
    // name. Scripts ask for tags by name many times a frame; the names lie side by side here.
    std::vector<std::pair<std::string, int>> tagsByName;
    std::string layerNames[kNumLayers];

    TagTables() { ResetToBuiltins(); }
    void IndexTagNames()
    {
        // The map is walked in ascending tag order, so the lowest tag wins a shared name. If user
        // tag 20000 were also called "Player", StringToTag would still answer 6.
        tagsByName.clear();
        for (const auto& entry : tagNames)
            tagsByName.emplace_back(entry.second, entry.first);
    }
    void ResetToBuiltins()
    {
        tagNames = {{kUntagged, "Untagged"}, {kRespawnTag, "Respawn"}, {kFinishTag, "Finish"},
                    {kEditorOnlyTag, "EditorOnly"}, {kMainCameraTag, "MainCamera"}, {kPlayerTag, "Player"},
                    {kGameControllerTag, "GameController"}};
        IndexTagNames();
        for (std::string& name : layerNames)
            name.clear();
        layerNames[0] = "Default";
        layerNames[1] = "TransparentFX";
        layerNames[2] = "Ignore Raycast";
        layerNames[4] = "Water";
    }
};

TagTables& Tables()
{
    // Built on the first call, so lookups made before a manager has awoken find the built-in
    // names.
    static TagTables tables;
    return tables;
}

const std::string& EmptyString()
{
    // Lookups return references, so the empty answer needs a string that outlives the call.
    static const std::string empty;
    return empty;
}
} // namespace

TagManager::TagManager(BaseAllocator* allocator, ObjectCreationMode mode) : GlobalGameManager(allocator, mode)
{
    m_Layers.resize(kNumLayers);
}

void TagManager::Reset()
{
    Super::Reset();
    m_Tags.clear();
    m_Layers.assign(kNumLayers, std::string());
    m_Layers[0] = "Default";
    m_Layers[1] = "TransparentFX";
    m_Layers[2] = "Ignore Raycast";
    m_Layers[4] = "Water";
}

void TagManager::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // Replaces the whole set of user tags, including those installed by an earlier manager.
    SetUserTags(m_Tags);
    // Only the names the file holds; a short list leaves the rest as they are.
    for (size_t i = 0; i < m_Layers.size() && i < static_cast<size_t>(kNumLayers); ++i)
        Tables().layerNames[i] = m_Layers[i];
}

const std::string& TagManager::LayerToString(int layer)
{
    // As unsigned, a negative layer becomes a huge number, so one comparison rejects both -1 and
    // 32.
    if (static_cast<unsigned>(layer) >= static_cast<unsigned>(kNumLayers))
    {
        ReportLogEntry("Layer index out of bounds", 0, "Runtime/BaseClasses/Tags", 136, kError);
        return EmptyString();
    }
    return Tables().layerNames[layer];
}

int TagManager::StringToLayer(const std::string& name)
{
    // Unnamed layers are skipped, so an empty name answers -1 and not the first unnamed layer.
    for (int i = 0; i < kNumLayers; ++i)
        if (!Tables().layerNames[i].empty() && Tables().layerNames[i] == name)
            return i;
    return -1;
}

int TagManager::StringToTag(std::string_view name)
{
    for (const auto& entry : Tables().tagsByName)
        if (entry.first == name)
            return entry.second;
    return -1;
}

const std::string& TagManager::TagToString(int tag)
{
    auto it = Tables().tagNames.find(tag);
    return it != Tables().tagNames.end() ? it->second : EmptyString();
}

void TagManager::SetUserTags(const std::vector<std::string>& tags)
{
    auto& names = Tables().tagNames;
    // Clears the old user tags and leaves the built-in ones; erase hands back the next iterator,
    // so the loop continues safely past a removed entry.
    for (auto it = names.begin(); it != names.end();)
        it = it->first >= kFirstUserTag ? names.erase(it) : std::next(it);
    // The position decides the number and an empty entry leaves a gap: "A", "", "B" become 20000
    // and 20002. Entries past kMaxUserTags are ignored.
    for (size_t i = 0; i < tags.size() && i < static_cast<size_t>(kMaxUserTags); ++i)
        if (!tags[i].empty())
            names[kFirstUserTag + static_cast<int>(i)] = tags[i];
    Tables().IndexTagNames();
}

void TagManager::SetLayerName(int layer, const std::string& name)
{
    // A layer out of range is ignored without a log entry, unlike in LayerToString.
    if (static_cast<unsigned>(layer) < static_cast<unsigned>(kNumLayers))
        Tables().layerNames[layer] = name;
}
