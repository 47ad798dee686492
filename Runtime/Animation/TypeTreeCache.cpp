// TypeTreeCache: a map from class ID to an owned type tree.
#include "Runtime/Animation/TypeTreeCache.h"

#include "Runtime/Serialize/TypeTree.h"

// Owns one tree per class ID in a map, whose entries do not move, so a tree handed out stays valid
// while other classes are added.
TypeTreeCache::TypeTreeCache() = default;
TypeTreeCache::~TypeTreeCache() = default;

const TypeTree* TypeTreeCache::Find(int classID) const
{
    auto found = m_Trees.find(classID);
    return found != m_Trees.end() ? found->second.get() : nullptr;
}

const TypeTree& TypeTreeCache::Insert(int classID, std::unique_ptr<TypeTree> tree)
{
    // For a class already held, emplace adds nothing and the passed tree is destroyed, so go on
    // with the returned reference.
    auto inserted = m_Trees.emplace(classID, std::move(tree));
    return *inserted.first->second;
}

TypeTreeCache& TypeTreeCache::Get()
{
    static TypeTreeCache cache;
    return cache;
}
