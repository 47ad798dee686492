// The property-name table: one map from name to ID and the plain names by ID. Names are interned from
// the loading thread too (materials read their property names while they load), so the table is locked.
#include "Runtime/GfxDevice/FastPropertyName.h"

#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"

#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace
{
struct PropertyNameTable
{
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::deque<std::string> plainNames; // by plain ID; a deque keeps handed-out names in place
};

PropertyNameTable& GetTable()
{
    static PropertyNameTable table;
    return table;
}

int BuiltinID(const char* name)
{
    int index;
    if (GetBuiltinVectorParamIndex(name, &index))
        return index | kBuiltinPropertyVectorTag;
    if (GetBuiltinMatrixParamIndex(name, &index))
        return index | kBuiltinPropertyMatrixTag;
    if (GetBuiltinTextureParamIndex(name, &index))
        return index | kBuiltinPropertyTextureTag;
    return -1;
}
} // namespace

void FastPropertyName::Init(const char* name)
{
    if (!name)
    {
        index = -1;
        return;
    }
    PropertyNameTable& table = GetTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto found = table.ids.find(name);
    if (found != table.ids.end())
    {
        index = found->second;
        return;
    }
    int id = BuiltinID(name);
    if (id == -1)
    {
        id = static_cast<int>(table.plainNames.size());
        table.plainNames.emplace_back(name);
    }
    table.ids.emplace(name, id);
    index = id;
}

const char* FastPropertyName::GetName() const
{
    if (index == -1)
        return "<noninit>";
    switch (index & kBuiltinPropertyTagMask)
    {
    case kBuiltinPropertyVectorTag:
        return GetBuiltinVectorParamName(BuiltinIndex());
    case kBuiltinPropertyMatrixTag:
        return GetBuiltinMatrixParamName(BuiltinIndex());
    case kBuiltinPropertyTextureTag:
        return GetBuiltinTextureParamName(BuiltinIndex());
    default:
        break;
    }
    PropertyNameTable& table = GetTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (index < 0 || static_cast<size_t>(index) >= table.plainNames.size())
        return "<noninit>";
    return table.plainNames[static_cast<size_t>(index)].c_str();
}

void FastPropertyName::Cleanup()
{
    PropertyNameTable& table = GetTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.ids.clear();
    table.plainNames.clear();
}
