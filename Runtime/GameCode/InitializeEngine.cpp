// Engine start-up and the class clean-up at shutdown.
#include "Runtime/GameCode/InitializeEngine.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MainThread.h"

#include <vector>

namespace
{
bool gEngineInitialized = false;
bool gGraphicsInitialized = false;
std::vector<void (*)()>& GraphicsInitializers()
{
    static std::vector<void (*)()> list;
    return list;
}
} // namespace

// A program that links no generated registration list still starts, with only the classes that
// registered themselves; the generated list replaces this.
__attribute__((weak)) void RegisterAllClassCallbacks()
{
    ErrorString("No class registration list was linked into this program");
}

bool InitializeEngineNoGraphics()
{
    if (gEngineInitialized)
        return true;
    gEngineInitialized = true;
    SetCurrentThreadAsMainThread();
    RegisterAllClassCallbacks();
    RegisterAllClasses();
    RunClassInitializers();
    GetMessageHandler().Initialize();
    return true;
}

void RegisterGraphicsInitializer(void (*initializer)())
{
    if (initializer != nullptr)
        GraphicsInitializers().push_back(initializer);
}

bool InitializeEngineGraphics()
{
    if (gGraphicsInitialized)
        return true;
    gGraphicsInitialized = true;
    CreateJobScheduler();
    for (void (*initializer)() : GraphicsInitializers())
        initializer();
    return true;
}

void CleanupEngineClasses() { RunClassCleanups(); }
