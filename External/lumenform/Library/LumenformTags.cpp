// The tag table: an ordered map from tag string to ID under a case-insensitive order.
#include "External/lumenform/Library/LumenformTags.h"

#include "Runtime/Utilities/Word.h"

#include <map>
#include <string>

namespace
{
// Interns tag strings as integers in one map created on first use. Its case-insensitive order lets
// another spelling find the existing entry, while the reverse lookup walks the map.
struct CaseInsensitiveLess
{
    bool operator()(const std::string& a, const std::string& b) const { return StrICmp(a.c_str(), b.c_str()) < 0; }
};
typedef std::map<std::string, int, CaseInsensitiveLess> TagTable;

TagTable& GetTagTable()
{
    static TagTable table;
    return table;
}
} // namespace

namespace Lumenform
{
int TagNameToID(const char* name)
{
    TagTable& table = GetTagTable();
    // Null shares the ID of the empty string.
    const std::string key = name ? name : "";
    auto found = table.find(key);
    if (found != table.end())
        return found->second;
    // Entries leave only all together, so the size is the next unused ID.
    const int id = static_cast<int>(table.size());
    table.emplace(key, id);
    return id;
}

const char* TagIDToName(int id)
{
    for (const auto& entry : GetTagTable())
        if (entry.second == id)
            return entry.first.c_str();
    return "<unknown tag>";
}

void ClearTagTable() { GetTagTable().clear(); }
} // namespace Lumenform
