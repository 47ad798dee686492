// Internal calls of NetworkView and BitStream. A view call resolves the wrapper first (a destroyed
// view or a wrapper of another class raises the null-reference exception); a stream call reads the
// packer from the stream's handle, which the engine sets only while OnSerializeNetworkView runs (a
// kept stream raises NullReferenceException with an empty message).
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/NetworkViewBindings.h"

#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/NetworkBindingSupport.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Network/BitstreamPacker.h"
#include "Runtime/Network/NetworkView.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <string>

namespace
{
// Connects the script classes NetworkView and BitStream to their native counterparts. View calls
// go through ViewOrRaise and stream calls through PackerOrRaise; both raise a managed exception
// and return null when there is no native object, and callers test for that null before they use
// it. The value calls of BitStream serve both directions: the packer either writes the value it is
// given or overwrites it with what was received. Scripts reach these functions through
// kNetworkViewBindings, which has to be registered first.
NetworkView* ViewOrRaise(MonoObject* self)
{
    NetworkView* view = ManagedObjectToNative<NetworkView>(self);
    if (view == nullptr)
        RaiseNullReferenceException();
    return view;
}

// ---- NetworkView ----

void NetworkView_Internal_RPC(MonoObject* self, MonoString* name, int mode, MonoArray* args)
{
    if (NetworkView* view = ViewOrRaise(self))
        view->RPC(ManagedStringToStdString(name), mode, args);
}
void NetworkView_Internal_RPC_Target(MonoObject* self, MonoString* name, int target, MonoArray* args)
{
    if (NetworkView* view = ViewOrRaise(self))
        view->RPCToPlayer(ManagedStringToStdString(name), target, args);
}
MonoObject* NetworkView_get_observed(MonoObject* self)
{
    // Null has two meanings here: the view was missing, in which case an exception was raised as
    // well, or the view observes nothing.
    NetworkView* view = ViewOrRaise(self);
    Talmar::Component* observed = view != nullptr ? view->GetObserved() : nullptr;
    return observed != nullptr ? GetManagedWrapper(observed) : nullptr;
}
void NetworkView_set_observed(MonoObject* self, MonoObject* component)
{
    // Only the view is checked. What the conversion yields for the component is handed on as it
    // is, with no exception raised here for it.
    if (NetworkView* view = ViewOrRaise(self))
        view->SetObserved(ManagedObjectToNative<Talmar::Component>(component));
}
int NetworkView_get_stateSynchronization(MonoObject* self)
{
    NetworkView* view = ViewOrRaise(self);
    return view != nullptr ? view->GetStateSynchronization() : 0;
}
void NetworkView_set_stateSynchronization(MonoObject* self, int mode)
{
    if (NetworkView* view = ViewOrRaise(self))
        view->SetStateSynchronization(mode);
}
void NetworkView_Internal_GetViewID(MonoObject* self, NetworkViewID* out)
{
    // `out` is written only when there is a view; otherwise the raised exception is the answer.
    if (NetworkView* view = ViewOrRaise(self))
        *out = view->GetViewID();
}
void NetworkView_INTERNAL_CALL_Internal_SetViewID(MonoObject* self, NetworkViewID* id)
{
    if (NetworkView* view = ViewOrRaise(self))
        view->SetViewID(*id);
}
int NetworkView_get_group(MonoObject* self)
{
    NetworkView* view = ViewOrRaise(self);
    return view != nullptr ? view->GetGroup() : 0;
}
void NetworkView_set_group(MonoObject* self, int group)
{
    // SetGroup receives an unsigned number, so -1 arrives there as 4294967295.
    if (NetworkView* view = ViewOrRaise(self))
        view->SetGroup(static_cast<unsigned>(group));
}
mono_bool NetworkView_SetScope(MonoObject* self, int player, mono_bool relevant)
{
    NetworkView* view = ViewOrRaise(self);
    // False means either that no view was found or that SetScope itself answered false.
    return view != nullptr && view->SetScope(player, relevant != 0);
}
MonoObject* NetworkView_INTERNAL_CALL_Find(NetworkViewID* id)
{
    // Has no view to start from, so an unknown ID gives null and not an exception. The manager's
    // entry is not the scripting object itself: its instance ID leads to the engine object, and
    // the cast makes sure that this is a NetworkView before a wrapper is fetched.
    NetworkViewInterface* found = WithNetworkManager<NetworkViewInterface*>(nullptr, [&](NetworkManager& m) { return m.FindNetworkView(*id); });
    NetworkView* view = found != nullptr ? dynamic_pptr_cast<NetworkView>(Object::IDToPointer(found->GetViewInstanceID())) : nullptr;
    return view != nullptr ? GetManagedWrapper(view) : nullptr;
}

// ---- BitStream ----

BitstreamPacker* PackerOrRaise(MonoObject* self)
{
    // Stays null for a null stream, for a class without the handle field and for a handle that is
    // not set, so all three end in the one raise below.
    BitstreamPacker* packer = nullptr;
    if (self != nullptr)
    {
        // The handle is the stream's only field, looked up once per class.
        static MonoClass* klass = nullptr;
        static MonoClassField* handle = nullptr;
        // The cached field belongs to one class. Comparing the class on each call means that a
        // stream of another class gets a fresh lookup and is not read through the wrong field.
        if (mono_object_get_class(self) != klass)
        {
            klass = mono_object_get_class(self);
            handle = mono_class_get_field_from_name(klass, "m_Ptr");
        }
        // Copies the field's content into `packer`, so the handle must hold a pointer-sized value
        // that is the packer's address.
        if (handle != nullptr)
            mono_field_get_value(self, handle, &packer);
    }
    if (packer == nullptr)
        RaiseNullReferenceExceptionFormat("%s", "");
    return packer;
}
void BitStream_Serializeb(MonoObject* self, int* value)
{
    if (BitstreamPacker* packer = PackerOrRaise(self))
    {
        // The packer works on a bool by reference, so the script's int goes through a local. The
        // result is stored as 0 or 1 in both directions: a 5 that is written becomes true and ends
        // as 1.
        bool flag = *value != 0;
        packer->Serialize(flag);
        *value = flag ? 1 : 0;
    }
}
// Only the low 8 bits of the 16-bit character travel; reading changes only those.
void BitStream_Serializec(MonoObject* self, UInt16* value)
{
    if (BitstreamPacker* packer = PackerOrRaise(self))
    {
        // Reading 0x7A into 0x0141 gives 0x017A. The result is widened through unsigned char
        // because a signed char holding 0xE9 would become 0xFFE9 and overwrite the high byte that
        // has to stay.
        char low = static_cast<char>(*value & 0xFF);
        packer->Serialize(low);
        *value = static_cast<UInt16>((*value & 0xFF00) | static_cast<unsigned char>(low));
    }
}
void BitStream_Serializes(MonoObject* self, short* value)
{
    // The type behind the pointer picks the packer's overload, so a change of this parameter's
    // type would also change how the value is packed.
    if (BitstreamPacker* packer = PackerOrRaise(self))
        packer->Serialize(*value);
}
void BitStream_Serializei(MonoObject* self, int* value)
{
    if (BitstreamPacker* packer = PackerOrRaise(self))
        packer->Serialize(*value);
}
void BitStream_Serializef(MonoObject* self, float* value, float maxDelta)
{
    // maxDelta is passed on unchanged; the float, quaternion and vector calls take it, the others
    // have no such parameter.
    if (BitstreamPacker* packer = PackerOrRaise(self))
        packer->Serialize(*value, maxDelta);
}
void BitStream_INTERNAL_CALL_Serializeq(MonoObject* self, Quaternionf* value, float maxDelta)
{
    if (BitstreamPacker* packer = PackerOrRaise(self))
        packer->Serialize(*value, maxDelta);
}
void BitStream_INTERNAL_CALL_Serializev(MonoObject* self, Vector3f* value, float maxDelta)
{
    if (BitstreamPacker* packer = PackerOrRaise(self))
        packer->Serialize(*value, maxDelta);
}
void BitStream_INTERNAL_CALL_Serializen(MonoObject* self, NetworkViewID* value)
{
    if (BitstreamPacker* packer = PackerOrRaise(self))
        packer->Serialize(*value);
}
mono_bool BitStream_get_isReading(MonoObject* self)
{
    BitstreamPacker* packer = PackerOrRaise(self);
    // Without a packer this and get_isWriting are both false, so one is not simply the opposite of
    // the other.
    return packer != nullptr && packer->IsReading();
}
mono_bool BitStream_get_isWriting(MonoObject* self)
{
    BitstreamPacker* packer = PackerOrRaise(self);
    return packer != nullptr && packer->IsWriting();
}
void BitStream_Serialize(MonoObject* self, MonoString** value)
{
    BitstreamPacker* packer = PackerOrRaise(self);
    if (packer == nullptr)
        return;
    // The script's string is converted only when it is to be sent. When reading, its old content
    // does not matter and the packer fills an empty text.
    std::string text = packer->IsWriting() ? ManagedStringToStdString(*value) : std::string();
    packer->Serialize(text);
    // The reference is replaced only when reading. A writer keeps its own string object, and a
    // null reference stays null there.
    if (packer->IsReading())
        *value = StdStringToManagedString(text);
}

// Matched by name like the Network table, and again without a signature check, so a changed
// parameter list has to be changed in the managed declaration too.
const InternalCallEntry kNetworkViewBindings[] = {
    {"TalmarEngine.NetworkView::Internal_RPC", (const void*)&NetworkView_Internal_RPC},
    {"TalmarEngine.NetworkView::Internal_RPC_Target", (const void*)&NetworkView_Internal_RPC_Target},
    {"TalmarEngine.NetworkView::get_observed", (const void*)&NetworkView_get_observed},
    {"TalmarEngine.NetworkView::set_observed", (const void*)&NetworkView_set_observed},
    {"TalmarEngine.NetworkView::get_stateSynchronization", (const void*)&NetworkView_get_stateSynchronization},
    {"TalmarEngine.NetworkView::set_stateSynchronization", (const void*)&NetworkView_set_stateSynchronization},
    {"TalmarEngine.NetworkView::Internal_GetViewID", (const void*)&NetworkView_Internal_GetViewID},
    {"TalmarEngine.NetworkView::INTERNAL_CALL_Internal_SetViewID", (const void*)&NetworkView_INTERNAL_CALL_Internal_SetViewID},
    {"TalmarEngine.NetworkView::get_group", (const void*)&NetworkView_get_group},
    {"TalmarEngine.NetworkView::set_group", (const void*)&NetworkView_set_group},
    {"TalmarEngine.NetworkView::SetScope", (const void*)&NetworkView_SetScope},
    {"TalmarEngine.NetworkView::INTERNAL_CALL_Find", (const void*)&NetworkView_INTERNAL_CALL_Find},
    {"TalmarEngine.BitStream::Serializeb", (const void*)&BitStream_Serializeb},
    {"TalmarEngine.BitStream::Serializec", (const void*)&BitStream_Serializec},
    {"TalmarEngine.BitStream::Serializes", (const void*)&BitStream_Serializes},
    {"TalmarEngine.BitStream::Serializei", (const void*)&BitStream_Serializei},
    {"TalmarEngine.BitStream::Serializef", (const void*)&BitStream_Serializef},
    {"TalmarEngine.BitStream::INTERNAL_CALL_Serializeq", (const void*)&BitStream_INTERNAL_CALL_Serializeq},
    {"TalmarEngine.BitStream::INTERNAL_CALL_Serializev", (const void*)&BitStream_INTERNAL_CALL_Serializev},
    {"TalmarEngine.BitStream::INTERNAL_CALL_Serializen", (const void*)&BitStream_INTERNAL_CALL_Serializen},
    {"TalmarEngine.BitStream::get_isReading", (const void*)&BitStream_get_isReading},
    {"TalmarEngine.BitStream::get_isWriting", (const void*)&BitStream_get_isWriting},
    {"TalmarEngine.BitStream::Serialize", (const void*)&BitStream_Serialize},
};
} // namespace

// Separate from the Network group's registration: registering one group does not make the other's
// calls available.
void RegisterNetworkViewInternalCalls()
{
    AddInternalCalls(kNetworkViewBindings);
}

const InternalCallEntry* GetNetworkViewInternalCalls(size_t& count)
{
    // Taken from the array's size, so it stays right when entries are added or removed.
    count = sizeof(kNetworkViewBindings) / sizeof(kNetworkViewBindings[0]);
    return kNetworkViewBindings;
}
