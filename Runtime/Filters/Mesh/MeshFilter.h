// MeshFilter (class 33): the component that names a game object's mesh and pushes it into the
// components beside it that draw or emit from it (the mesh renderer, the mesh particle emitter).
#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"

class Mesh;

// A class of component that takes its mesh from the filter on its game object. The classes above
// this library register themselves when their class is initialised.
struct MeshFilterReceiver
{
    int classID = 0;
    PPtr<Mesh> (*getMesh)(Talmar::Component& receiver) = nullptr;
    void (*setMesh)(Talmar::Component& receiver, PPtr<Mesh> mesh) = nullptr;
};

class MeshFilter : public Talmar::Component
{
    REGISTER_DERIVED_CLASS(MeshFilter, Component)
    DECLARE_OBJECT_SERIALIZE(MeshFilter)
public:
    MeshFilter(BaseAllocator* allocator, ObjectCreationMode mode);

    static void InitializeClass();
    static void CleanupClass() {}
    // A second registration of a class replaces the first.
    static void RegisterReceiver(const MeshFilterReceiver& receiver);

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    // Stores the mesh and pushes it into every receiver on the game object, even when unchanged.
    void SetSharedMesh(PPtr<Mesh> mesh);
    // SetSharedMesh with the mesh (null for none): the script's mesh setter.
    void SetInstantiatedMesh(Mesh* mesh);
    // The filter's own copy of its mesh (made once; a new empty mesh without one): the script's getter.
    Mesh* GetInstantiatedMesh();
    // Pushes the mesh into the receivers whose mesh differs (on load and when a component arrives).
    void AssignMeshToRenderer();

private:
    // The mesh into every receiver on the game object (only those holding another mesh).
    void PushMesh(bool onlyWhereDifferent);

    PPtr<Mesh> m_Mesh;
};
