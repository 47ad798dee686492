// The script-field fuzzer's process: the engine and the scripting runtime started once, a small
// script assembly loaded, and the objects the stored references may name.
//
// One input is a selector byte and then the stored bytes of one script behaviour (its behaviour
// fields, m_Script, m_Name and the script's fields). Selector bit 0: references are file-local pairs
// converted through the fuzzer's table of objects (as a serialized file is read), otherwise plain
// instance IDs; bit 1: the read runs with the loading-thread option; bit 2: the read runs on a
// second, long-lived thread (the write-back checks stay on the first).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum ScriptFieldFuzzSelector
{
    kScriptFuzzFileReferences = 1 << 0,
    kScriptFuzzLoadingThread = 1 << 1,
    kScriptFuzzOnLoadingThread = 1 << 2,
};

// Starts everything once; false when the runtime or one of the assemblies cannot be loaded. The
// assemblies are taken from TALMAR_SCRIPT_FUZZ_MANAGED (a folder holding TalmarEngine.dll and
// Assembly-CSharp.dll) when set, else from the folders the build recorded.
bool StartScriptFieldFuzzHost();
// Reads the input into the fuzzed behaviour, writes it back, reads that again and aborts when a
// second write differs from the first (the read lost or corrupted data); then remaps its
// references and builds its type tree. rewritten (optional) receives the selector byte and the first
// write, which equals the input when the input is an undamaged seed.
void ReadScriptFieldInput(const uint8_t* data, size_t size, std::vector<uint8_t>* rewritten = nullptr);
// Writes the seed corpus (each script class, with fields at their defaults and with every
// reference set, in each selector form) into the folder.
bool WriteScriptFieldSeeds(const std::string& folder);
// Removes the temporary application folder and leaves the process without running static
// destructors under the runtime's threads.
[[noreturn]] void ExitScriptFieldFuzzHost(int code);
