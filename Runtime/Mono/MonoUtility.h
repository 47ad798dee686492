// Managed exceptions, strings, arrays and invocation: the conventions every internal call and every
// engine-to-script call follows.
#pragma once

#include "Runtime/Mono/MonoTypes.h"

#include <cstddef>
#include <string>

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
std::string ManagedStringToStdString(MonoString* string);
inline std::string ManagedStringToUtf8(MonoString* string) { return ManagedStringToStdString(string); }
// A managed string in the current domain; the empty managed string for text the runtime refuses.
MonoString* NewManagedString(const char* utf8);
inline MonoString* NewManagedStringOrEmpty(const char* utf8) { return NewManagedString(utf8); }
inline MonoString* StdStringToManagedString(const std::string& s) { return NewManagedString(s.c_str()); }
MonoString* NewManagedStringFromBuffer(const char* bytes, size_t length);
MonoArray* NewManagedArray(MonoClass* elementClass, size_t length);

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
// A strong GC handle of a new object of the class whose one-parameter constructor got the pointer.
unsigned NewManagedObjectWithNativeCtor(void* nativePointer, MonoClass* klass);
// A compiled method's native entry: called with (target, exception slot address).
typedef MonoObject* (*DirectEntry)(MonoObject* target, MonoObject** exception);
MonoObject* InvokeWithDirectEntry(MonoMethod* method, DirectEntry directEntry, MonoObject* target,
                                  MonoObject** exception);
// Runs the parameterless constructor of the object's class, logging a thrown exception.
void RunDefaultConstructor(MonoObject* object);

// ---- Exceptions in the log ----
// Cleans a runtime stack trace through StackTraceUtility.PostprocessStacktrace; leaves the output
// unchanged when the method is missing or throws.
void PostprocessStackTraceText(const std::string& text, std::string& output);
// Logs a thrown managed exception with its managed stack trace (mode 0x20104) against the object,
// with file and line taken from the first "(at <file>:<line>)" frame.
void LogManagedException(MonoObject* exception, int instanceID = 0, const char* prefix = "");
// The file and line of the first "(at <file>:<line>)" frame; false when there is none.
bool ExtractFileAndLine(const std::string& stackTrace, std::string& file, long& line);

// ---- Method lookup in a class chain (the class first, then each base) ----
MonoMethod* FindMethodByName(MonoClass* klass, const char* name, bool isStatic);
MonoMethod* FindParameterlessMethod(MonoClass* klass, const char* name);
MonoMethod* FindMethodByNameSuffix(MonoClass* klass, const char* suffix);

// Direct entries are handed out only when switched on (the module registration at program start).
void SetDirectCallsEnabled(bool enabled);
bool AreDirectCallsEnabled();
// The method's compiled native entry, or null when direct calls are off or the method has none.
DirectEntry GetDirectEntry(MonoMethod* method);
