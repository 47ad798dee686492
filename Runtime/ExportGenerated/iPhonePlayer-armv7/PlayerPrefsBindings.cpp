// Internal calls of PlayerPrefs: keys and strings cross as UTF-8 to the device's preference store.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/PlayerPrefsBindings.h"

#include "Runtime/Misc/PlayerPrefs.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"

namespace
{
// Each function converts its managed arguments, makes one call on the PlayerPrefs store and
// converts the answer back; no state is kept between calls. Keys and string values become
// std::string on the way in, and the store's booleans become one byte on the way out. The
// scripting host finds the functions by name through the table at the end, which
// RegisterPlayerPrefsInternalCalls hands over.
typedef unsigned char MonoBool; // the runtime's one-byte boolean

// A false from the store reaches the script as 0; nothing is raised here, so the caller has to
// look at the result.
MonoBool PlayerPrefs_TrySetInt(MonoString* key, int value)
{
    return PlayerPrefs::SetInt(ManagedStringToStdString(key), value) ? 1 : 0;
}
MonoBool PlayerPrefs_TrySetFloat(MonoString* key, float value)
{
    return PlayerPrefs::SetFloat(ManagedStringToStdString(key), value) ? 1 : 0;
}
MonoBool PlayerPrefs_TrySetSetString(MonoString* key, MonoString* value)
{
    return PlayerPrefs::SetString(ManagedStringToStdString(key), ManagedStringToStdString(value)) ? 1 : 0;
}
int PlayerPrefs_GetInt(MonoString* key, int defaultValue)
{
    return PlayerPrefs::GetInt(ManagedStringToStdString(key), defaultValue);
}
float PlayerPrefs_GetFloat(MonoString* key, float defaultValue)
{
    return PlayerPrefs::GetFloat(ManagedStringToStdString(key), defaultValue);
}
// The default is converted on every call, even when the key exists, because the store picks
// between the two.
MonoString* PlayerPrefs_GetString(MonoString* key, MonoString* defaultValue)
{
    std::string value = PlayerPrefs::GetString(ManagedStringToStdString(key), ManagedStringToStdString(defaultValue));
    return StdStringToManagedString(value); // whole, NULs included
}
MonoBool PlayerPrefs_HasKey(MonoString* key)
{
    return PlayerPrefs::HasKey(ManagedStringToStdString(key)) ? 1 : 0;
}
void PlayerPrefs_DeleteKey(MonoString* key)
{
    PlayerPrefs::DeleteKey(ManagedStringToStdString(key));
}
void PlayerPrefs_DeleteAll()
{
    PlayerPrefs::DeleteAll();
}
// The script's Save is the store's Sync; the setters above do not call it themselves.
void PlayerPrefs_Save()
{
    PlayerPrefs::Sync();
}

// The cast to const void* drops the signature, so the compiler cannot check a function against its
// managed declaration; change both together.
const InternalCallEntry kPlayerPrefsBindings[] = {
    {"TalmarEngine.PlayerPrefs::TrySetInt", (const void*)&PlayerPrefs_TrySetInt},
    {"TalmarEngine.PlayerPrefs::TrySetFloat", (const void*)&PlayerPrefs_TrySetFloat},
    {"TalmarEngine.PlayerPrefs::TrySetSetString", (const void*)&PlayerPrefs_TrySetSetString},
    {"TalmarEngine.PlayerPrefs::GetInt", (const void*)&PlayerPrefs_GetInt},
    {"TalmarEngine.PlayerPrefs::GetFloat", (const void*)&PlayerPrefs_GetFloat},
    {"TalmarEngine.PlayerPrefs::GetString", (const void*)&PlayerPrefs_GetString},
    {"TalmarEngine.PlayerPrefs::HasKey", (const void*)&PlayerPrefs_HasKey},
    {"TalmarEngine.PlayerPrefs::DeleteKey", (const void*)&PlayerPrefs_DeleteKey},
    {"TalmarEngine.PlayerPrefs::DeleteAll", (const void*)&PlayerPrefs_DeleteAll},
    {"TalmarEngine.PlayerPrefs::Save", (const void*)&PlayerPrefs_Save},
};
} // namespace

void RegisterPlayerPrefsInternalCalls()
{
    AddInternalCalls(kPlayerPrefsBindings);
}
