// Object: the class registry, instance IDs under concurrency, the factory, flags and references.
#include "Tests/Runtime/BaseClasses/ObjectTestSupport.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

namespace
{
// Checks the class registry, the instance-ID table, the object factory, the flag word and the
// reference types against a running engine. The fixture starts the engine if needed before a test
// and destroys leftover objects after it, so tests can compare exact object counts. The registry,
// ID table, load hook and scripting hooks are shared by the whole process. Tests that replace a
// hook or lower the class-ID limit therefore put it back as their last step, and counters are
// reset or compared with a starting value.
class ObjectTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureTestEngine(); }
    void TearDown() override { DestroyAllTestObjects(); }
};

TEST_F(ObjectTest, ClassRegistryAnswersNamesBasesAndDerivation)
{
    struct Case
    {
        const char* name;
        int classID;
        int superClassID;
    };
    // Object is listed as its own base class. That sets the root apart from an unregistered ID,
    // for which GetSuperClassID answers -1.
    const Case cases[] = {
        {"Object", CLASS_Object, CLASS_Object},
        {"GameObject", CLASS_GameObject, CLASS_EditorExtension},
        {"Component", CLASS_Component, CLASS_EditorExtension},
        {"Transform", CLASS_Transform, CLASS_Component},
        {"Behaviour", CLASS_Behaviour, CLASS_Component},
        {"NamedObject", CLASS_NamedObject, CLASS_EditorExtension},
        {"GlobalGameManager", CLASS_GlobalGameManager, CLASS_GameManager},
        {"TestBehaviour", CLASS_TestBehaviour, CLASS_Behaviour},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Object::FindClassIDByName(c.name), c.classID) << c.name;
        EXPECT_EQ(Object::GetClassNameOfID(c.classID), c.name);
        EXPECT_EQ(Object::GetSuperClassID(c.classID), c.superClassID) << c.name;
        EXPECT_TRUE(Object::IsClassIDDerivedFrom(c.classID, CLASS_Object)) << c.name;
        EXPECT_TRUE(Object::IsClassIDDerivedFrom(c.classID, c.classID)) << c.name;
    }
    // Derivation is transitive: TestBehaviour reaches Component through Behaviour. It does not run
    // from base to subclass, nor between unrelated classes.
    EXPECT_TRUE(Object::IsClassIDDerivedFrom(CLASS_TestBehaviour, CLASS_Component));
    EXPECT_FALSE(Object::IsClassIDDerivedFrom(CLASS_Component, CLASS_Behaviour));
    EXPECT_FALSE(Object::IsClassIDDerivedFrom(CLASS_Transform, CLASS_GameObject));

    // Unknown names and IDs, including IDs outside the derived-from matrix.
    EXPECT_EQ(Object::FindClassIDByName("NoSuchClass"), -1);
    EXPECT_EQ(Object::FindClassIDByName(""), -1);
    EXPECT_EQ(Object::GetClassNameOfID(7), "");
    EXPECT_FALSE(Object::IsClassIDDerivedFrom(-5, CLASS_Object));
    EXPECT_FALSE(Object::IsClassIDDerivedFrom(CLASS_Transform, 100000));
    EXPECT_EQ(Object::GetSuperClassID(7), -1);
}

TEST_F(ObjectTest, FindDerivedClassIDsListsSubclassesAndCanSkipAbstractOnes)
{
    std::vector<int> all;
    Object::FindDerivedClassIDs(CLASS_Component, all, false);
    std::vector<int> concrete;
    // The last argument drops abstract classes from the result. Behaviour is abstract here, so it
    // appears in the first list and is missing from this one.
    Object::FindDerivedClassIDs(CLASS_Component, concrete, true);
    auto has = [](const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); };
    EXPECT_TRUE(has(all, CLASS_Transform));
    EXPECT_TRUE(has(all, CLASS_Behaviour));
    EXPECT_TRUE(has(all, CLASS_TestAbstractComponent));
    EXPECT_TRUE(has(concrete, CLASS_Transform));
    EXPECT_FALSE(has(concrete, CLASS_Behaviour));
    EXPECT_FALSE(has(concrete, CLASS_TestAbstractComponent));
    EXPECT_FALSE(has(all, CLASS_GameObject));
}

TEST_F(ObjectTest, RegistrationIsIdempotentAndCallbacksAreUnique)
{
    // The entry's address is kept so the test can show that refused registrations leave the
    // existing entry in place instead of replacing it.
    const Object::RTTI* before = Object::FindRTTI(CLASS_Transform);
    {
        // The same class again is silent; another class under a taken ID is an error.
        LogCapture log;
        // False means only that no new entry was made. The log tells a harmless repeat (nothing
        // logged) from a clash over the ID (one message naming both classes).
        EXPECT_FALSE(Object::RegisterClass(CLASS_Transform, CLASS_Component, "Transform", 4, nullptr, false));
        EXPECT_EQ(log.Count(), 0u);
        EXPECT_FALSE(Object::RegisterClass(CLASS_Transform, CLASS_Component, "Other", 4, nullptr, false));
        EXPECT_EQ(log.Messages(), std::vector<std::string>{"Class Other cannot be registered with ID 4: class Transform has it"});
    }
    EXPECT_EQ(Object::FindRTTI(CLASS_Transform), before);
    EXPECT_EQ(Object::GetClassNameOfID(CLASS_Transform), "Transform");

    LogCapture log;
    EXPECT_FALSE(RegisterClassCallbacks(CLASS_Transform, nullptr));
    EXPECT_TRUE(log.Contains("ClassID: 4 is already registered. ClassID's have to be unique"));
}

TEST_F(ObjectTest, RegisterAllClassesReportsATooSmallMaxClassIDAndStillCoversEveryClass)
{
    int saved = Object::ms_MaxClassID;
    // 10 lies below IDs already in use, such as 196 for TestAsset, so the registration has to
    // notice that the limit is too small, report it and raise it.
    Object::ms_MaxClassID = 10;
    LogCapture log;
    RegisterAllClasses();
    EXPECT_TRUE(log.Contains("ms_MaxClassID < (--gRTTI.end ())->first + 1"));
    // The limit is exclusive: with an ID of 196 registered it must be at least 197.
    EXPECT_GT(Object::ms_MaxClassID, CLASS_TestAsset);
    EXPECT_TRUE(Object::IsClassIDDerivedFrom(CLASS_TestAsset, CLASS_NamedObject));
    // The old limit goes back first and the registration then runs again under it, so later tests
    // do not work with the limit this test provoked.
    Object::ms_MaxClassID = saved;
    RegisterAllClasses();
}

TEST_F(ObjectTest, RunTimeInstanceIDsAreNegativeEvenAndCountDownByTwo)
{
    TestAsset* a = NewObject<TestAsset>();
    TestAsset* b = NewObject<TestAsset>();
    ASSERT_NE(a, nullptr);
    EXPECT_LT(a->GetInstanceID(), 0);
    EXPECT_EQ(a->GetInstanceID() % 2, 0);
    // The two objects are made back to back on one thread, so their IDs are neighbours: if a has
    // -10, b has -12.
    EXPECT_EQ(b->GetInstanceID(), a->GetInstanceID() - 2);
    EXPECT_EQ(Object::IDToPointer(a->GetInstanceID()), a);
    EXPECT_EQ(Object::FindLoadedObject(b->GetInstanceID()), b);
    EXPECT_FALSE(a->IsPersistent());
}

TEST_F(ObjectTest, InstanceIDsStayUniqueAndFindableUnderConcurrentCreation)
{
    const int kThreads = 4;
    const int kPerThread = 2000;
    // The outer vector gets its full size before a thread starts, and each thread appends only to
    // its own inner vector, so the bookkeeping needs no lock.
    std::vector<std::vector<Object*>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
            {
                // Instance ID 0 asks for a fresh run-time ID, and the creation mode tells the
                // factory that the call comes from a worker thread.
                Object* o = Object::Produce(CLASS_TestAsset, 0, nullptr, kCreateObjectFromNonMainThread);
                // The object is stored before the lookup. A failed lookup adds a null entry after
                // it, which the main thread reports with ASSERT_NE once the threads are joined.
                made[t].push_back(o);
                // Another thread's objects are visible too.
                if (Object::IDToPointer(o->GetInstanceID()) != o)
                    made[t].push_back(nullptr);
            }
        });
    for (std::thread& t : threads)
        t.join();
    std::set<int> ids;
    for (auto& list : made)
        for (Object* o : list)
        {
            ASSERT_NE(o, nullptr);
            ids.insert(o->GetInstanceID());
            EXPECT_EQ(Object::IDToPointer(o->GetInstanceID()), o);
        }
    // The set drops duplicates, so two objects sharing an ID would leave it smaller than 4 × 2000
    // = 8000. The next line checks the same total against the engine's own search.
    EXPECT_EQ(ids.size(), static_cast<size_t>(kThreads * kPerThread));
    EXPECT_EQ(Object::FindAllDerivedObjects(CLASS_TestAsset, nullptr), kThreads * kPerThread);
}

// A thread that holds the creation lock (as a file's read does for all its objects) makes and finds
// objects without locking again for each; every other thread still waits for the lock.
TEST_F(ObjectTest, ObjectsMadeUnderAHeldCreationLockAndElsewhereStayUniqueAndFindable)
{
    const int kPerThread = 3000;
    std::vector<Object*> underLock, elsewhere;
    std::thread holder([&] {
        // Held until the lambda returns, so the creations, lookups and deletions below all happen
        // while this thread owns the lock.
        ObjectCreationLock lock;
        for (int i = 0; i < kPerThread; ++i)
        {
            Object* o = Object::Produce(CLASS_TestAsset, 0, nullptr, kCreateObjectFromNonMainThread);
            underLock.push_back(Object::IDToPointer(o->GetInstanceID()) == o ? o : nullptr);
        }
        // Destroys the objects at even indices while the lock is still held, covering removal from
        // the ID table as well as insertion. Their slots become null so that no dangling pointer
        // stays in the vector.
        for (int i = 0; i < kPerThread; i += 2)
        {
            DestroyObject(underLock[(size_t)i]);
            underLock[(size_t)i] = nullptr;
        }
    });
    // Competes with the holder for the lock. Either thread may get going first, and the checks
    // after the joins hold for both orders.
    std::thread other([&] {
        for (int i = 0; i < kPerThread; ++i)
        {
            Object* o = Object::Produce(CLASS_TestAsset, 0, nullptr, kCreateObjectFromNonMainThread);
            elsewhere.push_back(Object::IDToPointer(o->GetInstanceID()) == o ? o : nullptr);
        }
    });
    holder.join();
    other.join();
    std::set<int> ids;
    for (int i = 0; i < kPerThread; ++i)
    {
        ASSERT_NE(elsewhere[(size_t)i], nullptr);
        ids.insert(elsewhere[(size_t)i]->GetInstanceID());
        EXPECT_EQ(Object::IDToPointer(elsewhere[(size_t)i]->GetInstanceID()), elsewhere[(size_t)i]);
        // Only the odd indices of the locked batch are still alive.
        if (i % 2 == 1)
        {
            ASSERT_NE(underLock[(size_t)i], nullptr);
            ids.insert(underLock[(size_t)i]->GetInstanceID());
            EXPECT_EQ(Object::IDToPointer(underLock[(size_t)i]->GetInstanceID()), underLock[(size_t)i]);
        }
    }
    // 3000 objects from the other thread plus the 1500 survivors of the locked batch make 4500.
    EXPECT_EQ(ids.size(), (size_t)(kPerThread + kPerThread / 2));
    EXPECT_EQ(Object::FindAllDerivedObjects(CLASS_TestAsset, nullptr), kPerThread + kPerThread / 2);
}

TEST_F(ObjectTest, ProduceRefusesAbstractAndUnknownClasses)
{
    EXPECT_EQ(Object::Produce(CLASS_TestAbstractComponent), nullptr);
    EXPECT_EQ(Object::Produce(CLASS_Behaviour), nullptr);
    // The capture starts after the two abstract classes were refused, so the single message
    // counted below belongs to the unknown ID alone.
    LogCapture log;
    EXPECT_EQ(Object::Produce(7), nullptr);
    EXPECT_EQ(log.Count(), 1u);
}

TEST_F(ObjectTest, ProduceWithAGivenInstanceIDRefusesOneAlreadyInUse)
{
    Object* first = Object::Produce(CLASS_TestAsset, 1000);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetInstanceID(), 1000);
    EXPECT_EQ(Object::IDToPointer(1000), first);
    LogCapture log;
    // The refusal must leave the table untouched: ID 1000 still leads to the first object
    // afterwards.
    EXPECT_EQ(Object::Produce(CLASS_TestAsset, 1000), nullptr);
    EXPECT_EQ(Object::IDToPointer(1000), first);
    DestroyObject(first);
}

// The count moves exactly when an instance ID stops naming the object it named: a destroyed
// object, or a run-time ID handed to a new object while an object registered under it lives on.
TEST_F(ObjectTest, InstanceIDReleaseCountMovesOnlyWhenAnIDStopsNamingItsObject)
{
    // The count runs for the whole process, so every check below is relative to this value.
    const size_t start = Object::GetInstanceIDReleaseCount();
    TestAsset* a = NewObject<TestAsset>();
    Object* loaded = Object::Produce(CLASS_TestAsset, 2000);
    ASSERT_NE(loaded, nullptr);
    {
        LogCapture log;
        EXPECT_EQ(Object::Produce(CLASS_TestAsset, 2000), nullptr); // refused and destroyed: 2000 keeps its object
    }
    EXPECT_EQ(Object::IDToPointer(2000), loaded);
    EXPECT_EQ(Object::GetInstanceIDReleaseCount(), start);

    // Takes the next run-time ID by explicit request before the counter gets there. With a at -10
    // this object gets -12. The objects made under 2000 in between did not advance the counter.
    Object* squatter = Object::Produce(CLASS_TestAsset, a->GetInstanceID() - 2); // the next run-time ID
    ASSERT_NE(squatter, nullptr);
    // The counter hands out the occupied ID all the same, and the table entry moves to the new
    // object. The older one lives on but can no longer be found by ID, which counts as one
    // release.
    TestAsset* next = NewObject<TestAsset>();
    ASSERT_EQ(next->GetInstanceID(), squatter->GetInstanceID());
    EXPECT_EQ(Object::IDToPointer(next->GetInstanceID()), next);
    EXPECT_EQ(Object::GetInstanceIDReleaseCount(), start + 1);

    DestroyObject(loaded);
    EXPECT_EQ(Object::GetInstanceIDReleaseCount(), start + 2);
    DestroyObject(squatter); // its ID names `next` by now, which stays
    EXPECT_EQ(Object::IDToPointer(next->GetInstanceID()), next);
    EXPECT_EQ(Object::GetInstanceIDReleaseCount(), start + 2);
    DestroyObject(next);
    DestroyObject(a);
    // Both remaining objects were still named by their IDs, so each deletion adds one: start + 2
    // becomes start + 4.
    EXPECT_EQ(Object::GetInstanceIDReleaseCount(), start + 4);
}

TEST_F(ObjectTest, FindObjectsOfTypeFollowsDerivationAndSortsByInstanceID)
{
    GameObject& go = MakeGameObject("a");
    TestBehaviour* b = AddComponent<TestBehaviour>(go);
    ASSERT_NE(b, nullptr);
    std::vector<Object*> behaviours;
    // The search is for the abstract base class, yet it finds the TestBehaviour, because
    // subclasses count as matches.
    EXPECT_EQ(Object::FindObjectsOfType(CLASS_Behaviour, &behaviours, true), 1);
    EXPECT_EQ(behaviours[0], b);

    std::vector<int> components;
    int count = Object::FindAllDerivedObjects(CLASS_Component, &components, true);
    EXPECT_EQ(count, 2); // the Transform and the behaviour
    EXPECT_TRUE(std::is_sorted(components.begin(), components.end()));
    // With a null vector the search only counts. The game object, its Transform and the behaviour
    // give at least 3. The bound is not exact because other engine objects may exist.
    EXPECT_GE(Object::FindObjectsOfType(CLASS_Object, nullptr), 3);
}

TEST_F(ObjectTest, FlagWordKeepsPersistentBitHideFlagsAndMarkApart)
{
    TestAsset* a = NewObject<TestAsset>();
    a->SetPersistent(true);
    struct Case
    {
        int set;
        int expected;
    };
    // Hide flags keep the lowest four bits: 0x1F is cut to 0xF, and 0x10 leaves nothing. A higher
    // bit must not spill into its neighbours in the word, hence the persistence check in each
    // round.
    for (Case c : {Case{13, 13}, Case{4, 4}, Case{0x1F, 0xF}, Case{0x10, 0}})
    {
        a->SetHideFlags(c.set);
        EXPECT_EQ(a->GetHideFlags(), c.expected) << c.set;
        EXPECT_TRUE(a->IsPersistent());
    }
    a->SetTemporaryFlags(0xAB);
    a->SetHideFlags(13);
    EXPECT_EQ(a->GetTemporaryFlags(), 0xAB);
    // Clears the hide flags but has to leave the persistent bit and the temporary flags as they
    // were.
    a->ClearBeforeReload();
    EXPECT_EQ(a->GetHideFlags(), 0);
    EXPECT_TRUE(a->IsPersistent());
    EXPECT_EQ(a->GetTemporaryFlags(), 0xAB);
    a->SetPersistent(false);
}

// ---------------------------------------------------------------------------------------------
int gLoadCalls = 0;
// What CountingLoader returns. Both this and the call counter outlive a test, so each test using
// them sets them first.
Object* gLoadResult = nullptr;
// Ignores the requested ID, so a test can tell from the counter whether a reference reached the
// loader at all.
Object* CountingLoader(int) { ++gLoadCalls; return gLoadResult; }

TEST_F(ObjectTest, PPtrResolvesLiveObjectsLoadsPositiveIDsAndNeverNegativeOnes)
{
    gLoadCalls = 0;
    gLoadResult = nullptr;
    SetPPtrLoadObjectHook(CountingLoader);
    TestAsset* asset = NewObject<TestAsset>();
    PPtr<TestAsset> ref(asset);
    EXPECT_EQ(ref.Deref(), asset);
    EXPECT_EQ(static_cast<TestAsset*>(PPtr<TestAsset>()), nullptr);

    // Read before the deletion, since the object can't be asked for its ID afterwards.
    int id = asset->GetInstanceID();
    DestroyObject(asset);
    EXPECT_EQ(ref.Deref(), nullptr); // a destroyed run-time object is not loaded again
    EXPECT_TRUE(ref.IsNull());
    EXPECT_EQ(PPtr<Object>::FromInstanceID(id).Deref(), nullptr);
    EXPECT_EQ(gLoadCalls, 0);

    // A positive ID with no live object goes to the loader, once. The null it returns becomes the
    // result of the reference.
    EXPECT_EQ(PPtr<Object>::FromInstanceID(4242).Deref(), nullptr);
    EXPECT_EQ(gLoadCalls, 1);
    // A reference of the wrong class resolves to null.
    TestAsset* other = NewObject<TestAsset>();
    EXPECT_EQ(PPtr<Transform>::FromInstanceID(other->GetInstanceID()).Deref(), nullptr);
    SetPPtrLoadObjectHook(nullptr);
}

TEST_F(ObjectTest, LazyObjectPtrResolvesOnceAndKeepsANullResult)
{
    gLoadCalls = 0;
    gLoadResult = nullptr;
    SetPPtrLoadObjectHook(CountingLoader);
    LazyObjectPtr<Object> missing;
    missing.SetInstanceID(5000);
    EXPECT_TRUE(missing.IsUnresolved());
    EXPECT_EQ(missing.GetInstanceID(), 5000);
    EXPECT_EQ(missing.Resolve(), nullptr);
    // From here on the loader would succeed, so a second attempt by the same pointer would show up
    // as a non-null result and a second call.
    gLoadResult = NewObject<TestAsset>();
    EXPECT_EQ(missing.Resolve(), nullptr); // not retried
    EXPECT_EQ(gLoadCalls, 1);

    LazyObjectPtr<Object> live;
    // This ID belongs to a live object. Once resolved, the pointer must still report the same ID
    // although it no longer counts as unresolved.
    live.SetInstanceID(gLoadResult->GetInstanceID());
    EXPECT_EQ(live.Resolve(), gLoadResult);
    EXPECT_FALSE(live.IsUnresolved());
    EXPECT_EQ(live.GetInstanceID(), gLoadResult->GetInstanceID());
    // Odd and large IDs survive the tagged word.
    LazyObjectPtr<Object> odd;
    odd.SetInstanceID(-7);
    EXPECT_EQ(odd.GetInstanceID(), -7);
    SetPPtrLoadObjectHook(nullptr);
}

// ---------------------------------------------------------------------------------------------
int gHandles = 0;
std::vector<std::pair<void*, uint32_t>> gReleased;
// Handles count up from 1, so 0 is never given out and can stand for no handle in the check below.
uint32_t FakeHandle(ScriptingObjectPtr) { return static_cast<uint32_t>(++gHandles); }
void FakeRelease(ScriptingObjectPtr wrapper, uint32_t handle) { gReleased.emplace_back(wrapper, handle); }

TEST_F(ObjectTest, DestroyingAnObjectReleasesItsManagedWrapper)
{
    ScriptingObjectHooks hooks;
    hooks.createStrongHandle = FakeHandle;
    hooks.releaseWrapper = FakeRelease;
    SetScriptingObjectHooks(hooks);
    gReleased.clear();
    // Only the address of this local matters. It serves as an opaque wrapper pointer that the test
    // compares and does not read through.
    int wrapper = 0;
    TestAsset* a = NewObject<TestAsset>();
    a->SetCachedScriptingObject(&wrapper);
    EXPECT_EQ(a->GetCachedScriptingObject(), &wrapper);
    uint32_t handle = a->GetCachedScriptingObjectHandle();
    EXPECT_NE(handle, 0u);
    // Destroying the object must call the release hook exactly once, with the wrapper and the
    // handle that were stored together.
    DestroyObject(a);
    ASSERT_EQ(gReleased.size(), 1u);
    EXPECT_EQ(gReleased[0].first, &wrapper);
    EXPECT_EQ(gReleased[0].second, handle);
    // Default hooks go back in so that objects destroyed later do not report to the fakes.
    SetScriptingObjectHooks(ScriptingObjectHooks());
}

TEST_F(ObjectTest, ManagerContextAnswersEmptySlotsWithOrWithoutAReport)
{
    LogCapture log;
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kTimeManager), nullptr);
    EXPECT_EQ(log.Count(), 0u);
    // Same empty slot, other accessor: GetManagerPtrFromContext stays silent, while this one also
    // returns null but logs a message.
    EXPECT_EQ(GetManagerFromContext(ManagerContext::kTimeManager), nullptr);
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_EQ(GetManagerPtrFromContext(21), nullptr);
    EXPECT_EQ(GetManagerPtrFromContext(-1), nullptr);
    // The two reads above and this store together add exactly one message, taking the count from 1
    // to 2.
    SetManagerInContext(40, nullptr);
    EXPECT_EQ(log.Count(), 2u);
    EXPECT_EQ(ManagerContext::GetManagerClassID(ManagerContext::kDelayedCallManager), CLASS_DelayedCallManager);
}
} // namespace
