// The script host's side of the immediate-mode GUI, over the MonoManager's cached GUI methods.
#include "Runtime/GUI/GUIScriptHost.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/GUI/GUIClip.h"
#include "Runtime/GUI/GUIState.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <memory>
#include <new>

namespace
{
// Owns the host. The dispatcher and the script side hold plain pointers to it, so both must let go
// before it is reset.
std::unique_ptr<GUIScriptHost> gHost;

MonoBehaviour* BehaviourOf(int instanceID)
{
    // Looked up anew on each call and null when the ID no longer names a MonoBehaviour, so callers
    // check the result.
    return dynamic_pptr_cast<MonoBehaviour>(Object::IDToPointer(instanceID));
}

// A static managed method with its arguments; its exception is logged and dropped. False when the
// method was not found.
bool InvokeStatic(MonoMethod* method, void** arguments, int instanceID = 0)
{
    if (method == nullptr)
        return false;
    // With this slot Mono hands a managed exception back instead of letting it pass through native
    // frames. A method that threw still returns true below.
    MonoObject* exception = nullptr;
    mono_runtime_invoke(method, nullptr, arguments, &exception);
    if (exception != nullptr)
        LogManagedException(exception, instanceID);
    return true;
}

// The record a managed Event carries after its header; null when the class is too small to hold it.
InputEvent* EventData(MonoObject* managedEvent)
{
    if (managedEvent == nullptr)
        return nullptr;
    static MonoClass* checkedClass = nullptr;
    static bool fits = false;
    MonoClass* klass = mono_object_get_class(managedEvent);
    // The size is checked again only when the class pointer changes, so a class that is too small
    // logs its error once, not on every event.
    if (klass != checkedClass)
    {
        checkedClass = klass;
        // Mono's instance size includes the object header, so the header is added to the record's
        // size before comparing.
        fits = mono_class_instance_size(klass) >= (int)(sizeof(MonoObject) + sizeof(InputEvent));
        if (!fits)
            ErrorString("The managed Event class is too small for the input event record: GUI events carry no data");
    }
    return fits ? reinterpret_cast<InputEvent*>(reinterpret_cast<char*>(managedEvent) + sizeof(MonoObject)) : nullptr;
}

MonoClassField* PointerField(MonoObject* idList)
{
    return idList != nullptr ? mono_class_get_field_from_name(mono_object_get_class(idList), "m_Ptr") : nullptr;
}

// The cast restores the real type so that the right destructor runs; the temporary owner deletes
// the list on return.
void DeleteNativeList(void* list) { std::unique_ptr<IDList> owned(static_cast<IDList*>(list)); }
} // namespace

// ---- Dispatcher side ----

bool GUIScriptHost::IsBehaviourAlive(int instanceID)
{
    MonoBehaviour* behaviour = BehaviourOf(instanceID);
    // The native object alone is not enough: without its managed instance there is nothing to run
    // OnGUI on.
    return behaviour != nullptr && behaviour->GetInstance() != nullptr;
}

bool GUIScriptHost::UsesGUILayout(int instanceID)
{
    MonoBehaviour* behaviour = BehaviourOf(instanceID);
    return behaviour != nullptr && behaviour->GetUseGUILayout();
}

bool GUIScriptHost::RunOnGUI(int instanceID, const InputEvent& event, bool useLayout, bool layoutPass, bool windows,
                             int skinMode)
{
    MonoBehaviour* behaviour = BehaviourOf(instanceID);
    return behaviour != nullptr && behaviour->DoGUI(event, useLayout, layoutPass, windows, skinMode);
}

bool GUIScriptHost::SendEventToWindows(const InputEvent& event, int skinMode, int ownerInstanceID)
{
    const MonoCommonClasses& cache = GetMonoCommonClasses();
    if (cache.beginGUI == nullptr && cache.beginWindows == nullptr)
        return false;
    MonoObject* managedEvent = NewManagedEvent(event);
    MonoObject* windowList = GetInGameWindowsIDListObject();
    int instanceID = 0;
    mono_bool useLayout = 1;
    // Mono takes value arguments by address and object references directly, which is why the event
    // and the list have no address sign.
    void* beginArguments[5] = {managedEvent, &skinMode, &instanceID, &useLayout, windowList};
    InvokeStatic(cache.beginGUI, beginArguments);
    void* windowArguments[4] = {managedEvent, &skinMode, windowList, &ownerInstanceID};
    InvokeStatic(cache.beginWindows, windowArguments);
    // Both calls share one managed event, so use by either of them shows here. BeginWindows runs
    // even when BeginGUI threw.
    return IsEventUsed(managedEvent);
}

void GUIScriptHost::BeginTabControlSearch() { InvokeStatic(GetMonoCommonClasses().beginTabControlSearch, nullptr); }

void GUIScriptHost::EndTabControlSearch(int direction)
{
    void* arguments[1] = {&direction};
    InvokeStatic(GetMonoCommonClasses().endTabControlSearch, arguments);
}

void GUIScriptHost::SetKeyboardControl(int controlID)
{
    void* arguments[1] = {&controlID};
    InvokeStatic(GetMonoCommonClasses().setKeyboardControl, arguments);
}

float GUIScriptHost::GetRealTimeSinceStartup()
{
    TimeManager* time = GetTimeManagerPtr();
    // Gives 0 when no time manager exists.
    return time != nullptr ? (float)time->GetRealtimeSinceStartup() : 0.0F;
}

void GUIScriptHost::ClearTextFieldInput()
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetTextFieldInput(false);
}

// ---- Behaviour side ----

MonoObject* GUIScriptHost::NewManagedEvent(const InputEvent& event)
{
    MonoClass* klass = GetMonoCommonClasses().managedEvent;
    if (klass == nullptr)
        return nullptr;
    MonoObject* managed = mono_object_new(mono_domain_get(), klass);
    // The fresh object is zeroed: the record is constructed in place as a copy, command name included.
    if (InputEvent* data = EventData(managed))
        new (data) InputEvent(event);
    return managed;
}

// Through the managed constructor (list handle) when the class has one, else by the field alone.
MonoObject* GUIScriptHost::NewIDList(void* nativeList)
{
    MonoClass* klass = GetMonoCommonClasses().idList;
    if (klass == nullptr)
        return nullptr;
    MonoObject* list = NewManagedObjectFromNative(nativeList, klass);
    if (MonoClassField* field = PointerField(list))
        mono_field_set_value(list, field, &nativeList);
    return list;
}

bool GUIScriptHost::IsIDListBound(MonoObject* idList)
{
    MonoClassField* field = PointerField(idList);
    // A list class without the pointer field cannot be checked, so a list that is not null counts
    // as bound.
    if (field == nullptr)
        return idList != nullptr;
    void* pointer = nullptr;
    mono_field_get_value(idList, field, &pointer);
    return pointer != nullptr;
}

void* GUIScriptHost::NewNativeIDList(void (*&deleter)(void*))
{
    // The caller gets an untyped pointer together with the one function that knows how to delete
    // it, and must keep the two together.
    deleter = &DeleteNativeList;
    return std::make_unique<IDList>().release(); // freed by the behaviour through the deleter
}

void GUIScriptHost::UnbindIDList(MonoObject* idList)
{
    // Clears only the managed side, so a script that kept the list no longer points at the native
    // one. Freeing the native list is left to its deleter.
    if (MonoClassField* field = PointerField(idList))
    {
        void* none = nullptr;
        mono_field_set_value(idList, field, &none);
    }
}

void GUIScriptHost::AddGUIBehaviour(int instanceID) { GetGUIEventDispatcher().AddBehaviour(instanceID); }

void GUIScriptHost::RemoveGUIBehaviour(int instanceID)
{
    // Uses the pointer getter, unlike adding: removing a behaviour after shutdown must not create
    // a new dispatcher.
    if (GUIEventDispatcher* dispatcher = GetGUIEventDispatcherPtr())
        dispatcher->RemoveBehaviour(instanceID);
}

void GUIScriptHost::BeginGUI(MonoObject* managedEvent, int skinMode, int instanceID, bool useLayout, MonoObject* idList)
{
    mono_bool layout = useLayout ? 1 : 0;
    void* arguments[5] = {managedEvent, &skinMode, &instanceID, &layout, idList};
    InvokeStatic(GetMonoCommonClasses().beginGUI, arguments, instanceID);
}

void GUIScriptHost::EndGUI(bool layoutPass, bool lastBehaviour, MonoObject* idList)
{
    mono_bool layout = layoutPass ? 1 : 0;
    mono_bool windows = lastBehaviour ? 1 : 0;
    void* arguments[3] = {&layout, &windows, idList};
    InvokeStatic(GetMonoCommonClasses().endGUI, arguments);
}

bool GUIScriptHost::EndGUIFromException(MonoObject* exception)
{
    MonoMethod* method = GetMonoCommonClasses().endGUIFromException;
    if (method == nullptr)
        return false;
    void* arguments[1] = {exception};
    MonoObject* inner = nullptr;
    // Invoked directly because InvokeStatic discards the return value, which is the answer here. A
    // missing method, a second exception or a null result all give false.
    MonoObject* result = mono_runtime_invoke(method, nullptr, arguments, &inner);
    if (inner != nullptr)
    {
        LogManagedException(inner, 0);
        return false;
    }
    return result != nullptr && *static_cast<mono_bool*>(mono_object_unbox(result)) != 0;
}

bool GUIScriptHost::IsEventUsed(MonoObject* managedEvent)
{
    const InputEvent* data = EventData(managedEvent);
    // Reads the record inside the managed object itself, so a type changed by managed code is seen
    // without copying anything back.
    return data != nullptr && data->type == InputEvent::kUsed;
}

// ---- Installation ----

void InitializeGUIScriptHost()
{
    if (gHost)
        return;
    gHost = std::make_unique<GUIScriptHost>();
    // The clip stack exists before the host is handed out, so no OnGUI can run through this host
    // without it.
    CreateGUIClipStack();
    GetGUIEventDispatcher().SetHost(gHost.get());
    SetScriptGUIDispatch(gHost.get());
}

void CleanupGUIScriptHost()
{
    // Cleared only if this host is still the installed one; a different one stays in place.
    if (GetScriptGUIDispatch() == gHost.get())
        SetScriptGUIDispatch(nullptr);
    if (const uint32_t handle = GetGUIWindowIDListHandle())
    {
        // The handle can be freed only while Mono runs. Its stored number is reset either way, so
        // that a later start does not use a stale handle.
        if (IsMonoRuntimeInitialized())
            mono_gchandle_free(handle);
        SetGUIWindowIDListHandle(0);
    }
    // The dispatcher goes before the host because it holds a plain pointer to it.
    DestroyGUIEventDispatcher();
    DestroyGUIClipStack();
    gHost.reset();
}

MonoObject* GetInGameWindowsIDListObject()
{
    if (const uint32_t handle = GetGUIWindowIDListHandle())
    {
        // A handle whose target is gone is freed and reset to 0, and a new list is made below.
        if (MonoObject* list = mono_gchandle_get_target(handle))
            return list;
        mono_gchandle_free(handle);
        SetGUIWindowIDListHandle(0);
    }
    // Made here when no assembly load made it yet (the same list the script host makes after a load).
    CreateScriptGUIWindowIDList();
    // Read again because the call above may have stored a new handle. If it is still 0, the result
    // is null and the windows pass runs with a null list.
    const uint32_t handle = GetGUIWindowIDListHandle();
    return handle != 0 ? mono_gchandle_get_target(handle) : nullptr;
}
