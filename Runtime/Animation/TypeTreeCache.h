// TypeTreeCache: the process-wide type trees of the classes whose fields animation binds, one per
// class, made on first use and kept for the run (script components are never cached: their trees
// point into one particular instance).
#pragma once

#include <map>
#include <memory>

class TypeTree;

class TypeTreeCache
{
public:
    TypeTreeCache();
    ~TypeTreeCache();
    TypeTreeCache(const TypeTreeCache&) = delete;
    TypeTreeCache& operator=(const TypeTreeCache&) = delete;

    // The tree of the class, or null.
    const TypeTree* Find(int classID) const;
    // Keeps the tree for the class (a class already held keeps its first tree); answers the kept one.
    const TypeTree& Insert(int classID, std::unique_ptr<TypeTree> tree);
    size_t size() const { return m_Trees.size(); }

    // The process-wide cache, made on first use and destroyed at exit.
    static TypeTreeCache& Get();

private:
    std::map<int, std::unique_ptr<TypeTree>> m_Trees;
};
