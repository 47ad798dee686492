// Managed exceptions, strings, arrays and invocation: the conventions every internal call and every
// engine-to-script call follows.
#pragma once

#include "Runtime/Mono/MonoTypes.h"

#include <cstddef>
#include <string>

class Object;

// ---- Raising managed exceptions ----
// The exception is made pending on the calling thread and thrown when the internal call returns to
// managed code, so no native frame is unwound and every C++ destructor runs. The caller returns at
// once after raising: code after the raise must not touch managed state.
void RaiseNullReferenceException();
void RaiseManagedExceptionFormat(const char* nameSpace, const char* className, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void RaiseSystemExceptionFormat(const char* className, const char* format, ...) __attribute__((format(printf, 2, 3)));
void RaiseNullReferenceExceptionFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
void RaiseIndexOutOfRangeExceptionFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
void RaiseSecurityExceptionFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
void RaiseTalmarExceptionFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Size of the formatting buffer (a longer message is cut to one byte less).
constexpr size_t kRaiseMessageBufferSize = 5120;

// ---- Strings and arrays ----
// The whole text as UTF-8, NULs included; empty for null and for unpaired surrogates (logged once).
std::string ManagedStringToStdString(MonoString* string);
inline std::string ManagedStringToUtf8(MonoString* string) { return ManagedStringToStdString(string); }
// A managed string in the current domain; the empty managed string for text the runtime refuses.
MonoString* NewManagedString(const char* utf8);
inline MonoString* NewManagedStringOrEmpty(const char* utf8) { return NewManagedString(utf8); }
// These two keep every byte of the text, NULs included.
MonoString* NewManagedStringFromBuffer(const char* bytes, size_t length);
inline MonoString* StdStringToManagedString(const std::string& s) { return NewManagedStringFromBuffer(s.data(), s.size()); }
MonoArray* NewManagedArray(MonoClass* elementClass, size_t length);
// A one-dimensional array of `count` elements of a value-type class whose native layout is the
// managed one (numbers, vectors, colours, matrices, bytes, key frames), filled by a raw copy of the
// source; a null source or a negative count gives an empty array.
MonoArray* NewManagedArrayFromBuffer(const void* source, int count, MonoClass* elementClass);
// Arrays of rank 2 and 3 with the lengths in the order given and no lower bounds, all elements zero
// for the caller to fill; null for a negative length or a null class.
MonoArray* NewManagedArray2D(int length0, int length1, MonoClass* elementClass);
MonoArray* NewManagedArray3D(int length0, int length1, int length2, MonoClass* elementClass);

// ---- Managed engine-object wrappers ----
// The two header fields every TalmarEngine.Object wrapper carries. Offsets are looked up once from
// the class the first time a wrapper is seen.
int GetWrapperInstanceID(MonoObject* wrapper);
void* GetCachedNativePointer(MonoObject* wrapper);
inline void* GetCachedNativePointerChecked(MonoObject* wrapper)
{
    return wrapper ? GetCachedNativePointer(wrapper) : nullptr;
}
void SetWrapperFields(MonoObject* wrapper, int instanceID, void* nativePointer);
// The object is a wrapper whose native object is still there (non-null native pointer).
bool IsScriptInstanceAlive(MonoObject* wrapper);
// Binds a freshly allocated managed object to a native object as its wrapper, under the
// object-creation lock; answers the wrapper bound afterwards: the given one, or the one another
// caller bound first (the given one then stays unbound).
MonoObject* CreateManagedWrapper(MonoObject* managed, Object* native);
// The managed wrapper of a native object, created and bound on first use. Null for null, for a
// script behaviour without script instance (its wrapper is its script instance, which the behaviour
// makes) and for a class without a managed wrapper class.
MonoObject* GetManagedWrapper(Object* object);
// The wrapper of a tracked record: a native record that is no engine object and whose first member
// is a 32-bit word holding the GC handle of its wrapper (0: none). While the handle's object lives it
// is the answer; otherwise a new object of the class, pinned by a new handle in that word, with the
// record's address in its first field. Null for a null record or class.
MonoObject* GetOrCreateTrackedWrapper(void* record, MonoClass* klass);
// The record is going away: a wrapper still alive gets a null record address, and the handle in the
// record's first word is freed and cleared.
void ReleaseTrackedWrapper(void* record);

// ---- Questions about managed classes and objects ----
// A boxed Boolean that is true; false for null and for any other class.
bool IsBoxedTrue(MonoObject* object);
// A class of the engine's own assembly that does not derive from MonoBehaviour (the wrapper
// classes of engine objects and values, as opposed to script classes).
bool IsEngineNonBehaviourClass(MonoClass* klass);
// The size in bytes of an instance of the class (object header included), as the runtime lays it
// out, the class initialised first if needed; 0 for null.
int ManagedClassInstanceSize(MonoClass* klass);

// ---- Invocation ----
MonoObject* InvokeManagedMethod(MonoClass* klass, MonoObject* instance, MonoMethod* method, MonoObject* argument,
                                MonoObject* logObject = nullptr);
MonoObject* InvokeManagedMethodByName(MonoObject* instance, const char* methodName, MonoObject* argument,
                                      MonoObject* logObject = nullptr);
MonoObject* InvokeStaticMethodWithException(MonoMethod* method, void** arguments, MonoObject** exception);
MonoObject* InvokeStaticMethod(MonoMethod* method, void** arguments);
MonoMethod* FindStaticMethodByName(const char* className, const char* methodName);
MonoObject* InvokeStaticMethodByName(const char* className, const char* methodName, void** arguments,
                                     MonoObject** exception = nullptr);
// A new object of the class whose one-parameter constructor (when it has one) got the pointer.
MonoObject* NewManagedObjectFromNative(void* nativePointer, MonoClass* klass);
// The same object under a strong GC handle (0 without a class).
unsigned NewManagedObjectWithNativeCtor(void* nativePointer, MonoClass* klass);
// A compiled method's native entry: called with (target, exception slot address). Its result is the
// method's own (a reference, or a boolean in the low byte), not boxed as the runtime's invoke boxes it.
typedef MonoObject* (*DirectEntry)(MonoObject* target, MonoObject** exception);
// The same for a method of one parameter of a reference type: called with (target, argument,
// exception slot address).
typedef MonoObject* (*DirectArgumentEntry)(MonoObject* target, MonoObject* argument, MonoObject** exception);
// The parameterless method through the runtime's generic invoke.
MonoObject* InvokeThroughRuntime(MonoMethod* method, MonoObject* target, MonoObject** exception);
// Calls through the entry when there is one, else through the runtime's invoke (a hash look-up and
// a fence per call); inline, as the update passes call it once per behaviour.
inline MonoObject* InvokeWithDirectEntry(MonoMethod* method, DirectEntry directEntry, MonoObject* target,
                                         MonoObject** exception)
{
    return directEntry != nullptr ? directEntry(target, exception) : InvokeThroughRuntime(method, target, exception);
}
// Runs the parameterless constructor of the object's class, logging a thrown exception.
void RunDefaultConstructor(MonoObject* object);

// ---- Exceptions in the log ----
// Cleans a runtime stack trace through StackTraceUtility.PostprocessStacktrace; leaves the output
// unchanged when the method is missing or throws.
void PostprocessStackTraceText(const std::string& text, std::string& output);
// Logs a thrown managed exception (mode 0x20104) against the object: the prefix and the message,
// the post-processed and the raw stack text, and the location ExtractLogLocation takes from the
// post-processed text. When the stack-trace utility itself throws, an error naming that exception's
// class is logged instead.
void LogManagedException(MonoObject* exception, int instanceID = 0, const char* prefix = "");
// The location of a stack text, whose frames end in "(at <file>:<line>)": the first frame's, unless
// its file is an absolute path outside the application folder; then the first later frame with a
// relative path (the first frame's stays when there is none) and the answer is true. Without a
// first frame, file and line are left as they are and the answer is false.
bool ExtractLogLocation(const std::string& stackTrace, int* line, std::string* file);

// ---- Method lookup in a class chain (the class first, then each base) ----
MonoMethod* FindMethodByName(MonoClass* klass, const char* name, bool isStatic);
MonoMethod* FindParameterlessMethod(MonoClass* klass, const char* name);
MonoMethod* FindMethodByNameSuffix(MonoClass* klass, const char* suffix);

// Direct entries are handed out only when switched on (the module registration at program start).
void SetDirectCallsEnabled(bool enabled);
bool AreDirectCallsEnabled();
// The method's compiled native entry, or null when direct calls are off or the method has none of
// the DirectEntry form (parameters, a value-type result, a static method, no code of its own).
DirectEntry GetDirectEntry(MonoMethod* method);
// The same for the DirectArgumentEntry form: one parameter, of a reference type and not by reference.
DirectArgumentEntry GetDirectArgumentEntry(MonoMethod* method);
