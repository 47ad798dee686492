// Script RPC arguments: method look-up, checks against the declaration, packing and invocation.
#include "Runtime/Network/NetworkRPCArguments.h"

#include "Platform/Net/BitStream.h"
#include "Platform/Net/StringCompressor.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Network/BitstreamPacker.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessageInfo.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace
{
// The kinds a declared parameter may have.
enum ArgumentKind
{
    // Also what KindOfClass gives for a null class. Packing refuses such a parameter with a logged
    // error, and ReadArguments returns false at it.
    kKindUnsupported,
    kKindBool,
    kKindInt,
    kKindFloat,
    kKindString,
    kKindPlayer,
    kKindViewID,
    kKindVector3,
    kKindQuaternion,
    kKindByteArray,
    // Has no form in the stream: the sender leaves it out and the receiver fills it in from the
    // call's sender, view ID and time.
    kKindMessageInfo,
};

// Declared apart from its body because GCC does not take an attribute after the parameter list of
// a definition. With it the compiler checks the variadic arguments, which start at position 3,
// against the format at position 2.
void RPCError(Object* view, const char* format, ...) __attribute__((format(printf, 2, 3)));
void RPCError(Object* view, const char* format, ...)
{
    // vsnprintf cuts a longer message to 4095 characters and the terminator.
    char text[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    // The finished text goes on through "%s", so a percent sign in a script or method name is not
    // taken for a format again. Without a network manager the entry goes straight to the log, with
    // instance ID 0 when there is no view.
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->NetLogError(view, "%s", text);
    else
        ReportLogEntry(text, 0, __FILE__, __LINE__, kError, view ? view->GetInstanceID() : 0);
}

// Compares class pointers for identity, so an enum or a derived class does not count as its
// underlying or base type and ends up unsupported.
ArgumentKind KindOfClass(MonoClass* klass)
{
    const MonoCommonClasses& common = GetMonoCommonClasses();
    if (klass == nullptr)
        return kKindUnsupported;
    if (klass == mono_get_boolean_class())
        return kKindBool;
    if (klass == mono_get_int32_class())
        return kKindInt;
    if (klass == mono_get_single_class())
        return kKindFloat;
    if (klass == mono_get_string_class())
        return kKindString;
    if (klass == mono_array_class_get(mono_get_byte_class(), 1))
        return kKindByteArray;
    if (common.networkPlayer != nullptr && klass == common.networkPlayer)
        return kKindPlayer;
    if (common.networkViewID != nullptr && klass == common.networkViewID)
        return kKindViewID;
    if (common.vector3 != nullptr && klass == common.vector3)
        return kKindVector3;
    if (common.quaternion != nullptr && klass == common.quaternion)
        return kKindQuaternion;
    if (common.networkMessageInfo != nullptr && klass == common.networkMessageInfo)
        return kKindMessageInfo;
    return kKindUnsupported;
}

std::string TypeName(MonoType* type)
{
    // The runtime allocates this name for the caller, so it is copied into the string and then
    // released with mono_free. A null type gives an empty string.
    char* name = type ? mono_type_get_name(type) : nullptr;
    std::string text = name ? name : "";
    mono_free(name);
    return text;
}

std::vector<MonoType*> Parameters(MonoMethod* method)
{
    std::vector<MonoType*> types;
    MonoMethodSignature* signature = mono_method_signature(method);
    // The runtime keeps its place in iter, which must start as null; a null type ends the loop.
    // The implicit `this` of an instance method is not among the types, so the count compares
    // directly with the script's arguments.
    void* iter = nullptr;
    while (MonoType* type = mono_signature_get_params(signature, &iter))
        types.push_back(type);
    return types;
}

const char* MethodName(MonoMethod* method)
{
    return mono_method_get_name(method);
}

// What one script class answers for one RPC name: the method and whether it carries the attribute.
struct CachedLookup
{
    // Null records that the class has no such method, so failed searches are cached as well.
    MonoMethod* method = nullptr;
    bool hasAttribute = false;
};
std::map<std::pair<MonoClass*, std::string>, CachedLookup>& LookupCache()
{
    // The class is part of the key because two scripts may declare the same name with different
    // parameters. Returning a reference lets FindRPCMethod add to this one map.
    static std::map<std::pair<MonoClass*, std::string>, CachedLookup> cache;
    return cache;
}

// Without a known RPC attribute class the answer is false, which FindRPCMethod then reports as a
// missing attribute.
bool HasRPCAttribute(MonoMethod* method)
{
    MonoClass* rpc = GetMonoCommonClasses().rpc;
    if (rpc == nullptr)
        return false;
    MonoCustomAttrInfo* attributes = mono_custom_attrs_from_method(method);
    if (attributes == nullptr)
        return false;
    const bool has = mono_custom_attrs_has_attr(attributes, rpc) != 0;
    // The attribute info belongs to the caller, so it is released once the answer has been taken
    // from it.
    mono_custom_attrs_free(attributes);
    return has;
}

// The script behaviours of the game object, by instance ID (scripts may destroy any of them).
std::vector<int> ScriptIDs(Talmar::GameObject& gameObject)
{
    std::vector<int> ids;
    // The list is complete before any script is called, so a component added by a running RPC is
    // not visited in the same call.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (gameObject.GetComponentClassIDAtIndex(i) == CLASS_MonoBehaviour)
            if (Talmar::Component* component = gameObject.GetComponentPtrAtIndex(i))
                ids.push_back(component->GetInstanceID());
    return ids;
}
} // namespace

namespace
{
// Runs body(script, method, context) for every script of the game object that declares the RPC,
// in component order, `context()` giving the log context anew for each (a script run before may
// have destroyed the view). False at the first failed look-up or body; `declared` tells whether
// any script declared the method.
template <class Context, class Body>
bool ForEachDeclaringScript(Talmar::GameObject& gameObject, const std::string& name, Context context, bool& declared, Body body)
{
    declared = false;
    for (int id : ScriptIDs(gameObject))
    {
        // The ID is resolved just before use. A script that an earlier body destroyed is passed
        // over without an error.
        MonoBehaviour* script = dynamic_pptr_cast<MonoBehaviour>(Object::IDToPointer(id));
        if (script == nullptr)
            continue;
        Object* view = context();
        MonoMethod* method = nullptr;
        const RPCMethodLookup lookup = FindRPCMethod(*script, name, view, method);
        // A script that lacks the method is no fault, as another one on the object may have it. A
        // failed look-up, already logged by FindRPCMethod, ends the whole walk instead, though
        // bodies of earlier scripts have run by then.
        if (lookup == kRPCMethodNotInScript)
            continue;
        if (lookup == kRPCMethodFailure)
            return false;
        // Taken before `declared` is set: with three declaring scripts the bodies get true, false,
        // false. PackRPC relies on this to write the arguments once.
        const bool first = !declared;
        declared = true;
        if (!body(*script, method, view, first))
            return false;
    }
    return true;
}
} // namespace

RPCMethodLookup FindRPCMethod(Talmar::Component& component, const std::string& name, Object* view, MonoMethod*& method)
{
    // Stays null for the caller unless the result is kRPCMethodFound.
    method = nullptr;
    // Must come before the static_cast below, which does no check of its own.
    if (!component.IsDerivedFrom(CLASS_MonoBehaviour))
    {
        RPCError(view, "RPC call failed because the observed object is not a script.");
        return kRPCMethodFailure;
    }
    MonoBehaviour& behaviour = static_cast<MonoBehaviour&>(component);
    CachedLookup lookup;
    // A script without an instance gets no class here. It therefore bypasses the cache and reaches
    // the "couldn't be loaded" error at the end, so a later successful load is not hidden by a
    // cached miss.
    MonoClass* klass = behaviour.GetInstance() ? behaviour.GetClass() : nullptr;
    if (klass != nullptr)
    {
        auto key = std::make_pair(klass, name);
        auto found = LookupCache().find(key);
        if (found == LookupCache().end())
        {
            // The method search and the attribute query run once for a class and name; later calls
            // take the stored pair.
            lookup.method = behaviour.FindMethod(name.c_str());
            lookup.hasAttribute = lookup.method != nullptr && HasRPCAttribute(lookup.method);
            found = LookupCache().emplace(key, lookup).first;
        }
        lookup = found->second;
    }
    if (lookup.method != nullptr)
    {
        if (lookup.hasAttribute)
        {
            method = lookup.method;
            return kRPCMethodFound;
        }
        RPCError(view,
                 "RPC call failed because the function '%s' in '%s' does not have the RPC attribute. You need to add the RPC "
                 "attribute in front of the function declaration",
                 name.c_str(), behaviour.GetScriptClassName().c_str());
        return kRPCMethodFailure;
    }
    // The script is loaded but has no such method. Nothing is logged here, because the callers
    // report it once if no script on the object declares the name.
    if (behaviour.GetInstance() != nullptr)
        return kRPCMethodNotInScript;
    RPCError(view, "RPC call failed because the script couldn't be loaded. The function was '%s'.", name.c_str());
    return kRPCMethodFailure;
}

bool PackRPC(Talmar::GameObject& gameObject, const std::string& name, BitStream& stream, MonoArray* args, Object* view)
{
    bool written = false;
    // Packing invokes no RPC method, so the same view pointer serves as context for every script.
    const bool packed = ForEachDeclaringScript(gameObject, name, [view] { return view; }, written,
                                               [&](MonoBehaviour& script, MonoMethod* method, Object*, bool first) {
                                                   // `first` becomes the `write` flag: the first
                                                   // declaring script checks and writes, the others
                                                   // check the same arguments against their own
                                                   // declaration. When a later one refuses, the stream
                                                   // already holds the first one's output, so a false
                                                   // result does not mean an untouched stream.
                                                   return PackRPCArguments(script, method, stream, args, view, first);
                                               });
    // When `packed` is false the cause has been logged, so this message is kept for a name that no
    // script declares.
    if (packed && !written)
        RPCError(view, "RPC call failed because the function '%s' does not exist in the any script attached to'%s'", name.c_str(),
                 gameObject.GetName());
    return packed && written;
}

bool PackRPCArguments(MonoBehaviour&, MonoMethod* method, BitStream& stream, MonoArray* args, Object* view, bool write)
{
    const std::vector<MonoType*> parameters = Parameters(method);
    const size_t n = args ? mono_array_length(args) : 0;
    const size_t p = parameters.size();
    const char* name = MethodName(method);
    // One parameter more than supplied is let through for now, since it may be the message info. A
    // method taking (string, int, NetworkMessageInfo) has p = 3 and accepts n = 2; n = 1 is
    // refused here.
    if (p != n && p != n + 1)
    {
        RPCError(view,
                 "Sending RPC '%s' failed because the number of supplied parameters doesn't match the rpc declaration. Expected "
                 "%d but got %d parameters.",
                 name, static_cast<int>(p), static_cast<int>(n));
        return false;
    }
    BitstreamPacker packer(stream, false);
    for (size_t i = 0; i < p; ++i)
    {
        MonoClass* declared = mono_class_from_mono_type(parameters[i]);
        // Reached only when p is n + 1, at the last parameter. Everything supplied has been
        // checked and written by then, so a message info ends the job with success and any other
        // type is an argument too few.
        if (i == n)
        {
            if (KindOfClass(declared) == kKindMessageInfo)
                return true;
            RPCError(view,
                     "Sending RPC '%s' failed because the number of supplied parameters doesn't match the RPC declaration. "
                     "Expected %d but got %d parameters.",
                     name, static_cast<int>(p), static_cast<int>(n));
            return false;
        }
        MonoObject* argument = mono_array_get(args, MonoObject*, i);
        // A null has no form in the stream, not even for a string or byte array. The test also has
        // to precede mono_object_get_class, which reads the object.
        if (argument == nullptr)
        {
            RPCError(view, "Sending RPC failed because '%s' parameter %d was null", name, static_cast<int>(i));
            return false;
        }
        MonoClass* supplied = mono_object_get_class(argument);
        const std::string suppliedName = TypeName(mono_class_get_type(supplied));
        // The classes must be identical, as nothing is converted: an int passed for a float
        // parameter is refused.
        if (supplied != declared)
        {
            RPCError(view, "Sending RPC failed because '%s' parameter %d didn't match the RPC declaration. Expected '%s' but got '%s'",
                     name, static_cast<int>(i), TypeName(parameters[i]).c_str(), suppliedName.c_str());
            return false;
        }
        const ArgumentKind kind = KindOfClass(declared);
        // A script may not supply the message info itself. Here i is below n, so a
        // NetworkMessageInfo among the arguments is an error even where the declaration has one.
        if (kind == kKindUnsupported || kind == kKindMessageInfo)
        {
            RPCError(view, "Sending RPC failed because '%s' parameter %d (%s) is not supported.", name, static_cast<int>(i),
                     suppliedName.c_str());
            return false;
        }
        // The checks above run in both modes, so a script that writes nothing still validates
        // every argument.
        if (!write)
            continue;
        // Strings and arrays are reference objects with nothing to unbox; the other kinds arrive
        // boxed, and this gives the address of the value inside the box.
        void* value = kind == kKindString || kind == kKindByteArray ? nullptr : mono_object_unbox(argument);
        switch (kind)
        {
        case kKindBool:
        {
            bool b = *static_cast<MonoBoolean*>(value) != 0;
            packer.Serialize(b);
            break;
        }
        case kKindInt:
        // A player is sent as the int at the start of its struct, the same form as a plain int.
        // ReadArguments pairs the two kinds in the same way.
        case kKindPlayer:
            packer.Serialize(*static_cast<int*>(value));
            break;
        case kKindFloat:
            packer.Serialize(*static_cast<float*>(value), 0.0F);
            break;
        case kKindString:
            WriteRPCString(stream, reinterpret_cast<MonoString*>(argument), view);
            break;
        case kKindViewID:
            packer.Serialize(*static_cast<NetworkViewID*>(value));
            break;
        case kKindVector3:
            packer.Serialize(*static_cast<Vector3f*>(value), 0.0F);
            break;
        case kKindQuaternion:
            packer.Serialize(*static_cast<Quaternionf*>(value), 0.0F);
            break;
        case kKindByteArray:
        {
            MonoArray* bytes = reinterpret_cast<MonoArray*>(argument);
            // The length goes first so that the reader can test it before making an array. An
            // empty array is sent as the length 0 alone.
            int length = static_cast<int>(mono_array_length(bytes));
            packer.Serialize(length);
            if (length > 0)
                packer.Serialize(mono_array_addr(bytes, char, 0), length);
            break;
        }
        default:
            break;
        }
    }
    return true;
}

void WriteRPCString(BitStream& stream, MonoString* string, Object* view)
{
    // The limit is compared with the UTF-8 size in bytes, not with the number of characters.
    // Reaching it logs an error but does not stop the call: 4095 bytes pass silently, while 4096
    // are reported and sent shortened.
    const std::string text = ManagedStringToUtf8(string);
    if (text.size() >= static_cast<size_t>(BitstreamPacker::kStringLimit))
        RPCError(view, "Strings sent via RPC calls may not be larger than 4096 UTF8 characters");
    // The compressor keeps the first 4095 bytes, cut before a character that would not fit whole.
    StringCompressor::EncodeString(text.c_str(), BitstreamPacker::kStringLimit, stream);
}

MonoString* ReadRPCString(BitStream& stream)
{
    // Decoding into a native string first means that a failed read makes no managed object.
    std::string text;
    if (!StringCompressor::DecodeString(text, BitstreamPacker::kStringLimit, stream))
        return nullptr;
    return StdStringToManagedString(text);
}

namespace
{
void (*gArgumentHook)() = nullptr;

// The arguments of one call as the runtime takes them: value kinds in scratch records, strings and
// byte arrays made in the managed heap and pinned by a handle each until the call is over, so that
// a collection while the next argument is made can neither free nor move an earlier one.
class CallArguments
{
public:
    // Both vectors get their full size here and are not resized later. m_Pointers holds addresses
    // inside m_Scratch, which a reallocation would leave dangling.
    explicit CallArguments(size_t count) : m_Scratch(count), m_Pointers(count, nullptr) {}
    ~CallArguments()
    {
        for (uint32_t handle : m_Handles)
            mono_gchandle_free(handle);
    }
    // A copy would free the same handles a second time, and its pointers would still lead into the
    // other object's scratch records.
    CallArguments(const CallArguments&) = delete;
    CallArguments& operator=(const CallArguments&) = delete;

    struct Scratch
    {
        union
        {
            MonoBoolean b;
            int i;
            float f;
            NetworkViewID id;
            Vector3f v;
            Quaternionf q;
        };
        NetworkMessageInfo info;
        // The union starts with `id` as its active member. The other value cases in ReadArguments
        // assign their own member.
        Scratch() : id() {}
    };
    Scratch& At(size_t i) { return m_Scratch[i]; }
    // The two setters follow the convention of mono_runtime_invoke: a value type is passed as the
    // address of its data, a reference type as the object pointer itself.
    void SetValue(size_t i, void* value) { m_Pointers[i] = value; }
    void SetObject(size_t i, MonoObject* object)
    {
        // The 1 asks for a pinned handle. The raw address kept in m_Pointers is not updated by the
        // collector, so the object must stay where it is. The handle is taken before the hook
        // runs, which may force a collection.
        m_Handles.push_back(mono_gchandle_new(object, 1));
        m_Pointers[i] = object;
        if (gArgumentHook != nullptr)
            gArgumentHook();
    }
    void** Pointers() { return m_Pointers.data(); }

private:
    std::vector<Scratch> m_Scratch;
    std::vector<void*> m_Pointers;
    std::vector<uint32_t> m_Handles;
};

// Reads the method's declared parameters from the stream. With `arguments`, each argument is made
// (the message info from `sender`, `viewID` and `remoteTime`); without, they are only read, nothing
// is allocated in the managed heap, and the call must end with its last argument. False when the
// stream does not hold them.
bool ReadArguments(MonoMethod* method, BitStream& stream, CallArguments* arguments, int sender, const NetworkViewID& viewID,
                   NetTime remoteTime)
{
    const std::vector<MonoType*> parameters = Parameters(method);
    BitstreamPacker packer(stream, true);
    // The check pass reuses this one record for all parameters, as their values are dropped.
    CallArguments::Scratch check;
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        CallArguments::Scratch& s = arguments ? arguments->At(i) : check;
        void* value = nullptr;
        switch (KindOfClass(mono_class_from_mono_type(parameters[i])))
        {
        case kKindBool:
        {
            // Read into a C++ bool and then stored as 0 or 1, the form the runtime expects of a
            // MonoBoolean.
            bool b = false;
            packer.Serialize(b);
            s.b = b ? 1 : 0;
            value = &s.b;
            break;
        }
        case kKindInt:
        case kKindPlayer:
            // Preset so that the argument does not start from what the record held before; the
            // float, vector and quaternion cases do likewise.
            s.i = 0;
            packer.Serialize(s.i);
            value = &s.i;
            break;
        case kKindFloat:
            s.f = 0.0F;
            packer.Serialize(s.f, 0.0F);
            value = &s.f;
            break;
        case kKindViewID:
            packer.Serialize(s.id);
            value = &s.id;
            break;
        case kKindVector3:
            s.v = Vector3f(0.0F, 0.0F, 0.0F);
            packer.Serialize(s.v, 0.0F);
            value = &s.v;
            break;
        case kKindQuaternion:
            s.q = Quaternionf::identity();
            packer.Serialize(s.q, 0.0F);
            value = &s.q;
            break;
        case kKindString:
        {
            std::string text;
            // DecodeString reads the stream directly, past the packer, so an earlier packer error
            // has to be caught here before more is read.
            if (!packer.HasNoErrors() || !StringCompressor::DecodeString(text, BitstreamPacker::kStringLimit, stream))
                return false;
            if (arguments)
                arguments->SetObject(i, reinterpret_cast<MonoObject*>(StdStringToManagedString(text)));
            // Skips SetValue at the end of the loop, which would replace the object pointer with
            // the null in `value`. The byte array case continues for the same reason.
            continue;
        }
        case kKindByteArray:
        {
            // With 80 bits left after the length, at most 10 bytes are accepted; 11 or a negative
            // length is refused before anything is allocated.
            int length = 0;
            packer.Serialize(length);
            // A length from outside is bounded by what the packet still holds.
            if (!packer.HasNoErrors() || length < 0 || static_cast<size_t>(length) > stream.GetNumberOfUnreadBits() / 8)
                return false;
            if (arguments == nullptr)
            {
                // Steps over the content so that the check pass reads the next parameter from the
                // right place without making an array.
                stream.IgnoreBits(static_cast<size_t>(length) * 8);
                continue;
            }
            MonoArray* bytes = mono_array_new(mono_domain_get(), mono_get_byte_class(), static_cast<uintptr_t>(length));
            // A failure while filling the array is not tested here. The packer keeps the error,
            // and the next parameter or the final return turns it into false.
            if (length > 0)
                packer.Serialize(mono_array_addr(bytes, char, 0), length);
            arguments->SetObject(i, reinterpret_cast<MonoObject*>(bytes));
            continue;
        }
        case kKindMessageInfo:
            // Converts milliseconds to seconds: a remoteTime of 2500 gives 2.5. Nothing is read
            // from the stream for this parameter.
            s.info.timestamp = static_cast<double>(remoteTime) / 1000.0;
            s.info.sender = sender;
            s.info.viewID = viewID;
            value = &s.info;
            break;
        default:
            return false;
        }
        if (!packer.HasNoErrors())
            return false;
        if (arguments)
            arguments->SetValue(i, value);
    }
    // Unread bits in the check pass mean that more was sent than this method declares: a call
    // carrying two ints is refused for a method that takes one. When invoking, leftover bits are
    // not tested.
    return packer.HasNoErrors() && (arguments != nullptr || stream.GetNumberOfUnreadBits() == 0);
}

void ReportMismatch(MonoBehaviour& script, MonoMethod* method, Object* view)
{
    RPCError(view, "Failed to invoke arriving RPC method because the parameters didn't match the function declaration. '%s' of '%s'.",
             MethodName(method), script.GetScriptClassName().c_str());
}
} // namespace

void SetRPCArgumentHook(void (*hook)())
{
    // The hook stays in force for all later calls until it is replaced or set to null.
    gArgumentHook = hook;
}

bool CheckRPCArguments(Talmar::GameObject& gameObject, const std::string& name, BitStream& stream, Object* view)
{
    // Kept because every declaring script reads the same arguments from the beginning, whatever
    // the one before it consumed.
    const size_t start = stream.GetReadOffset();
    bool declared = false;
    const bool read = ForEachDeclaringScript(gameObject, name, [view] { return view; }, declared,
                                             [&](MonoBehaviour& script, MonoMethod* method, Object*, bool) {
                                                 stream.SetReadOffset(start);
                                                 // The sender, view ID and time are mere fillers:
                                                 // without `arguments` no message info reaches a
                                                 // script.
                                                 const bool whole = ReadArguments(method, stream, nullptr, -1, NetworkViewID(), 0);
                                                 // Rewound before the result is looked at, so the
                                                 // caller finds the offset unchanged after a mismatch
                                                 // too.
                                                 stream.SetReadOffset(start);
                                                 if (!whole)
                                                     ReportMismatch(script, method, view);
                                                 return whole;
                                             });
    if (read && !declared)
        RPCError(view, "RPC call failed because the function '%s' does not exist in any script attached to'%s'", name.c_str(),
                 gameObject.GetName());
    return read && declared;
}

bool InvokeRPC(Talmar::GameObject& gameObject, const std::string& name, BitStream& stream, int sender, const NetworkViewID& viewID,
               NetTime remoteTime, Object* view)
{
    const size_t start = stream.GetReadOffset();
    // The name and the view's ID are copied before any script runs, because an RPC may destroy
    // both objects.
    const std::string objectName = gameObject.GetName();
    const int viewInstanceID = view ? view->GetInstanceID() : 0;
    bool declared = false;
    // Looks the view up again for each script, so a destroyed view is not used through an old
    // pointer. ID 0 stands for no view.
    const auto context = [viewInstanceID] { return viewInstanceID != 0 ? Object::IDToPointer(viewInstanceID) : nullptr; };
    if (!ForEachDeclaringScript(gameObject, name, context, declared, [&](MonoBehaviour& script, MonoMethod* method, Object* now, bool) {
            stream.SetReadOffset(start);
            // The result is ignored on purpose of the loop: a mismatch or an exception in one
            // script does not keep the next from being called. InvokeRPC's true therefore says
            // that a script declared the method, not that the call succeeded. The offset is left
            // wherever the last read ended.
            UnpackAndInvoke(script, method, stream, sender, viewID, remoteTime, now);
            return true;
        }))
        return false;
    if (!declared)
        RPCError(Object::IDToPointer(viewInstanceID), "RPC call failed because the function '%s' does not exist in any script attached to'%s'",
                 name.c_str(), objectName.c_str());
    return declared;
}

bool UnpackAndInvoke(MonoBehaviour& script, MonoMethod* method, BitStream& stream, int sender, const NetworkViewID& viewID,
                     NetTime remoteTime, Object* view)
{
    // Lives until this function returns, so the scratch values and pinned objects outlast the
    // invocation.
    CallArguments arguments(Parameters(method).size());
    if (!ReadArguments(method, stream, &arguments, sender, viewID, remoteTime))
    {
        ReportMismatch(script, method, view);
        return false;
    }
    MonoObject* instance = script.GetInstance();
    if (instance == nullptr)
        return false;
    // Taken beforehand, since the method may destroy its own script; after the call `script` must
    // not be touched.
    const int scriptID = script.GetInstanceID();
    MonoObject* exception = nullptr;
    // Given a place for it, the runtime stores a managed exception there instead of letting it
    // escape into native code.
    MonoObject* result = mono_runtime_invoke(method, instance, arguments.Pointers(), &exception);
    if (exception != nullptr)
    {
        LogManagedException(exception, scriptID);
        return false;
    }
    // Resolved anew by ID; a script that destroyed itself during the call gets no coroutine.
    if (MonoBehaviour* still = dynamic_pptr_cast<MonoBehaviour>(Object::IDToPointer(scriptID)))
        still->StartCoroutineFromReturnValue(method, result);
    return true;
}

namespace
{
void CollectScripts(Talmar::GameObject& go, std::vector<int>& scripts)
{
    // Depth first: an object's own scripts come before those of its children, and one child's
    // whole subtree before the next child.
    for (int id : ScriptIDs(go))
        scripts.push_back(id);
    if (Transform* transform = go.GetTransformPtr())
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
            if (Talmar::GameObject* child = transform->GetChild(i).GetGameObjectPtr())
                CollectScripts(*child, scripts);
}
} // namespace

void SendNetworkInstantiate(Talmar::GameObject& root, const NetworkMessageInfo& info)
{
    std::vector<int> scripts;
    // All IDs are gathered before the first call, so handlers may destroy scripts or change the
    // hierarchy. Scripts added meanwhile are not notified.
    CollectScripts(root, scripts);
    for (int id : scripts)
    {
        MonoBehaviour* script = dynamic_pptr_cast<MonoBehaviour>(Object::IDToPointer(id));
        if (script == nullptr)
            continue;
        MonoObject* instance = script->GetInstance();
        // The script component exists but has no managed object to call. It is reported and the
        // rest still get their message.
        if (instance == nullptr)
        {
            Talmar::GameObject* go = script->GetGameObjectPtr();
            RPCError(script, "Network instantiated object, %s, has a missing script component attached", go ? go->GetName() : "");
            continue;
        }
        MonoMethod* method = script->GetMethod(ScriptMessage::kNetworkInstantiate);
        // Implementing OnNetworkInstantiate is optional, so its absence is not logged, and no RPC
        // attribute is asked for.
        if (method == nullptr)
            continue;
        // The runtime takes the argument by a non-const address, so each script gets a fresh copy
        // and `info` stays as it was passed.
        NetworkMessageInfo copy = info;
        void* arguments[1] = {&copy};
        MonoObject* exception = nullptr;
        mono_runtime_invoke(method, instance, arguments, &exception);
        // The exception is logged under this script's ID and the loop goes on with the next one.
        if (exception != nullptr)
            LogManagedException(exception, id);
    }
}
