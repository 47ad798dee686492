// MeshFilter: the mesh reference, its stored form and the push into the receivers beside it.
#include "Runtime/Filters/Mesh/MeshFilter.h"

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <array>

// Keeps a game object's mesh reference and hands it to the components beside it that use one.
// Those component classes register a getter and a setter in a shared table, which PushMesh walks
// to find them on the game object. Setting a mesh pushes it everywhere, while loading and the
// arrival of a component push it only where the receiver holds another mesh.
IMPLEMENT_CLASS_HAS_INIT(MeshFilter)
IMPLEMENT_OBJECT_SERIALIZE(MeshFilter)

namespace
{
// The mesh renderer and the mesh particle emitter; room for a few more.
std::array<MeshFilterReceiver, 4> gReceivers;

void OnDidAddComponent(void* receiver, int, MessageData&)
{
    static_cast<MeshFilter*>(static_cast<Object*>(receiver))->AssignMeshToRenderer();
}
} // namespace

MeshFilter::MeshFilter(BaseAllocator* allocator, ObjectCreationMode mode) : Component(allocator, mode) {}

void MeshFilter::InitializeClass()
{
    RegisterMessageHandler(ClassID(MeshFilter), kDidAddComponent, &OnDidAddComponent, CLASS_Component);
}

void MeshFilter::RegisterReceiver(const MeshFilterReceiver& receiver)
{
    for (MeshFilterReceiver& slot : gReceivers)
    {
        // Slots fill from the front and are not freed, so a class already registered is met before
        // the first free slot. With all slots held by other classes the call changes nothing.
        if (slot.classID == receiver.classID || slot.classID == 0)
        {
            slot = receiver;
            return;
        }
    }
}

template <class TransferFunction> void MeshFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh", static_cast<TransferMetaFlags>(2050));
}

void MeshFilter::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    AssignMeshToRenderer();
}

void MeshFilter::SetSharedMesh(PPtr<Mesh> mesh)
{
    m_Mesh = mesh;
    PushMesh(false);
}

void MeshFilter::PushMesh(bool onlyWhereDifferent)
{
    Talmar::GameObject* go = GetGameObjectPtr();
    if (go == nullptr)
        return;
    for (const MeshFilterReceiver& receiver : gReceivers)
    {
        if (receiver.classID == 0)
            continue;
        Talmar::Component* component = go->QueryComponentOfClass(receiver.classID);
        if (component == nullptr)
            continue;
        if (!onlyWhereDifferent || receiver.getMesh(*component).GetInstanceID() != m_Mesh.GetInstanceID())
            receiver.setMesh(*component, m_Mesh);
    }
}

void MeshFilter::SetInstantiatedMesh(Mesh* mesh)
{
    PPtr<Mesh> reference;
    // Instance ID 0 stands for no mesh.
    reference.SetInstanceID(mesh != nullptr ? mesh->GetInstanceID() : 0);
    SetSharedMesh(reference);
}

Mesh* MeshFilter::GetInstantiatedMesh()
{
    Mesh* mesh = Mesh::InstantiateMeshForOwner(m_Mesh, *this);
    // When the call returns another mesh than the stored one, it becomes the filter's mesh and the
    // receivers get it too; otherwise nothing is pushed.
    if (mesh != nullptr && mesh->GetInstanceID() != m_Mesh.GetInstanceID())
        SetInstantiatedMesh(mesh);
    return mesh;
}

void MeshFilter::AssignMeshToRenderer()
{
    PushMesh(true);
}
