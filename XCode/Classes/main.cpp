// talmar-player: the desktop shell's entry point. It reads the shell options, registers the script
// modules and runs the application delegate.
#include "Platform/Device/GLContext.h"
#include "Runtime/Utilities/LogAssert.h"
#include "XCode/Classes/AppController.h"
#include "XCode/Classes/PlayerBindings.h"
#include "XCode/Classes/RegisterMonoModules.h"

#include <cstdio>

int main(int argc, char** argv)
{
    ShellOptions options;
    std::string error;
    if (!ParseShellOptions(argc, argv, IsDisplayAvailable(), options, error))
    {
        std::fprintf(stderr,
                     "talmar-player: %s\nusage: talmar-player [--headless|--window] [--unpaced] [--frames N] "
                     "[--screenshot FILE] [--input FILE] BUNDLE_FOLDER\n",
                     error.c_str());
        return 2;
    }
    const void* modules = RegisterScriptModules();
    PrintConsole("-> registered mono modules %p\n", modules);
    InstallPlayerBindings();
    AppController controller(options);
    return controller.Run();
}
