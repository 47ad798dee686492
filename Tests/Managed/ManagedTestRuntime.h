// Starts the engine and the scripting runtime once for a test process: the engine classes, the
// delayed-call manager, and a MonoManager that loaded the engine assembly (and an optional test
// assembly) from a temporary bundle folder, as the player does from Data/Managed.
#pragma once

#include "Runtime/Mono/MonoTypes.h"

#include <string>
#include <vector>

// Answers whether the engine assembly is loaded. Safe to call repeatedly; the first call decides.
// testAssembly (a .dll path, may be empty) is copied beside the engine assembly and loaded as
// assembly index 2.
bool StartManagedTestRuntime(const std::string& testAssembly = std::string());
// The same with several assemblies (.dll paths), copied beside the engine assembly and loaded from
// index 2 on in this order, the player's way (index 1 stays the placeholder it never loads); the
// last one is the test assembly.
bool StartManagedTestRuntime(const std::vector<std::string>& assemblies);
// The script assembly (from index 2 on) that holds the class; the last one when none does.
std::string AssemblyOfScriptClass(const std::string& nameSpace, const std::string& className);
// The image of the test assembly (null without one).
MonoImage* GetTestAssemblyImage();
MonoImage* GetTestEngineImage();
// The folder the engine reads as its application folder (holds Managed/).
const std::string& GetTestBundleFolder();
// "<message>\n<stack trace>" of a managed exception, for failure reports.
std::string DescribeManagedException(MonoObject* exception);
// Registers every method of the image marked with the test attribute as its own GoogleTest test,
// in the suite "<suitePrefix>.<class>"; answers how many. A static method of the class marked with
// the TearDownAttribute of the test attribute's namespace runs after each of its tests. With
// sweepGameObjects the game objects a test made are destroyed after it (for hosts whose tests make
// scene objects only; a host whose tests register game objects as resources keeps them).
int RegisterManagedTests(MonoImage* image, MonoClass* testAttribute, const char* suitePrefix,
                         bool sweepGameObjects = false);
// Removes the temporary bundle folder (call before the process ends).
void RemoveTestBundleFolder();
