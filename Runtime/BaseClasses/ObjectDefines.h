// The class-declaration macros of engine classes: class ID, name, registration and factory.
//
// In the class body:   REGISTER_DERIVED_CLASS(Transform, Component)
//                      (or REGISTER_DERIVED_ABSTRACT_CLASS(Renderer, Component))
// In one .cpp file, at global scope (add "using namespace Talmar;" first for classes in that
// namespace):          IMPLEMENT_CLASS(Transform)
//                      (or IMPLEMENT_CLASS_HAS_INIT(Transform), which also records the class's
//                      static InitializeClass() and CleanupClass())
// Every class constructor takes (BaseAllocator* allocator, ObjectCreationMode mode) and passes them on.
// The build scans the sources for IMPLEMENT_CLASS lines and generates the class-registration list
// (RegisterAllClassCallbacks), so no registration is lost when the linker drops unreferenced objects.
#pragma once

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Utilities/Allocator.h"

class Object;
class BaseAllocator;

// How an object is being made; passed to the factory and the constructor.
enum ObjectCreationMode
{
    kCreateObjectDefault = 0,           // on the main thread
    kCreateObjectFromNonMainThread = 1, // on the loading thread: no main-thread-only set-up
    kCreateObjectDefaultNoLock = 2,     // the caller already holds the object-creation lock
};

#define REGISTER_CLASS_COMMON_(x, d, isAbstract)                                                       \
public:                                                                                                \
    typedef d Super;                                                                                   \
    static constexpr int kClassID = CLASS_##x;                                                         \
    static constexpr bool kIsAbstract = isAbstract;                                                    \
    static int GetClassIDStatic() { return CLASS_##x; }                                                \
    static const char* GetClassStringStatic() { return #x; }                                           \
    static bool IsAbstractStatic() { return isAbstract; }                                              \
    /* Registers the class (and first its base when missing) with the class registry. */               \
    static void RegisterClass();                                                                       \
    /* The class factory: a new object from the allocator, or null for an abstract class. */           \
    static Object* PRODUCE(BaseAllocator* allocator, ObjectCreationMode mode);                         \
    int GetClassID() const override { return CLASS_##x; }                                              \
                                                                                                       \
private:

#define REGISTER_DERIVED_CLASS(x, d) REGISTER_CLASS_COMMON_(x, d, false) public:
#define REGISTER_DERIVED_ABSTRACT_CLASS(x, d) REGISTER_CLASS_COMMON_(x, d, true) public:

namespace ObjectDefinesDetail
{
template <class T, bool isAbstract> struct Producer
{
    static Object* Produce(BaseAllocator* allocator, ObjectCreationMode mode)
    {
        void* memory = allocator->Allocate(sizeof(T), alignof(T) > kDefaultMemoryAlignment ? alignof(T) : kDefaultMemoryAlignment);
        if (memory == nullptr)
            return nullptr;
        return ::new (memory) T(allocator, mode);
    }
};
template <class T> struct Producer<T, true>
{
    static Object* Produce(BaseAllocator*, ObjectCreationMode) { return nullptr; }
};
} // namespace ObjectDefinesDetail

// Object registers itself (as the root); every other class through these macros.
bool ObjectRegisterClassFromMacro(int classID, int baseClassID, const char* name, int size,
                                  Object* (*factory)(BaseAllocator*, ObjectCreationMode), bool isAbstract);
bool ObjectIsClassRegistered(int classID);

#define IMPLEMENT_CLASS_BODY_(x)                                                                       \
    void x::RegisterClass()                                                                            \
    {                                                                                                  \
        if (!ObjectIsClassRegistered(x::Super::GetClassIDStatic()))                                    \
            x::Super::RegisterClass();                                                                 \
        ObjectRegisterClassFromMacro(CLASS_##x, x::Super::GetClassIDStatic(), #x, (int)sizeof(x),      \
                                     &x::PRODUCE, x::kIsAbstract);                                     \
    }                                                                                                  \
    Object* x::PRODUCE(BaseAllocator* allocator, ObjectCreationMode mode)                              \
    {                                                                                                  \
        return ObjectDefinesDetail::Producer<x, x::kIsAbstract>::Produce(allocator, mode);             \
    }                                                                                                  \
    void RegisterClass_##x() { x::RegisterClass(); }

#define IMPLEMENT_CLASS(x) IMPLEMENT_CLASS_BODY_(x)

#define IMPLEMENT_CLASS_HAS_INIT(x)                                                                    \
    IMPLEMENT_CLASS_BODY_(x)                                                                           \
    void InitializeClass_##x() { x::InitializeClass(); }                                               \
    void CleanupClass_##x() { x::CleanupClass(); }
