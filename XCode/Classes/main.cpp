// talmar-player: the desktop shell's entry point. It reads the shell options, registers the script
// modules and runs the application delegate.
#include "Platform/Device/GLContext.h"
#include "Runtime/Utilities/LogAssert.h"
#include "XCode/Classes/AppController.h"
#include "XCode/Classes/PlayerBindings.h"
#include "XCode/Classes/RegisterMonoModules.h"
#include "XCode/Classes/ShellHelp.h"

#include <cstdio>

// Turns the command line into a ShellOptions and hands it to an AppController, but only when
// parsing succeeded and help was not requested. The exit code is 2 for a rejected command line, 0
// after printing help, and otherwise whatever Run returns. Script modules and player bindings are
// set up before the controller is constructed.
int main(int argc, char** argv)
{
    ShellOptions options;
    std::string error;
    if (!ParseShellOptions(argc, argv, IsDisplayAvailable(), options, error))
    {
        std::fprintf(stderr, "talmar-player: %s\n%s(talmar-player --help explains every option)\n", error.c_str(),
                     GetShellUsage());
        return 2;
    }
    if (options.help)
    {
        std::fputs(GetShellHelp().c_str(), stdout);
        return 0;
    }
    const void* modules = RegisterScriptModules();
    PrintConsole("-> registered mono modules %p\n", modules);
    int listed = 0, registered = 0;
    const PluginEntry* entries = GetPluginEntries(&listed);
    // An entry with a null function counts as listed but not registered.
    for (int i = 0; i < listed; ++i)
        registered += entries[i].function != nullptr ? 1 : 0;
    PrintConsole("-> plug-in entries: %d of %d registered\n", registered, listed);
    InstallPlayerBindings();
    AppController controller(options);
    return controller.Run();
}
