// PlayerPrefs over the standard PrefsStore, with the getters' type tests.
#include "Runtime/Misc/PlayerPrefs.h"

#include "Platform/Device/Settings/PrefsStore.h"

// Reads and writes typed preferences through the one standard PrefsStore, fetched anew at each
// call. Setters wrap the value in a PrefsValue of their kind and report true without checking the
// store. Getters hand back the caller's default when the key is absent or its value is of another
// kind.
bool PlayerPrefs::SetInt(const std::string& key, int value)
{
    PrefsStore::GetStandard().SetValue(key, PrefsValue::Int32(value));
    return true;
}

bool PlayerPrefs::SetFloat(const std::string& key, float value)
{
    PrefsStore::GetStandard().SetValue(key, PrefsValue::Float(value));
    return true;
}

bool PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    PrefsStore::GetStandard().SetValue(key, PrefsValue::String(value));
    return true;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue)
{
    PrefsValue value;
    // No conversion between kinds: a stored float 2.5 gives defaultValue here, not 2.
    if (!PrefsStore::GetStandard().GetValue(key, value) || !value.IsIntegral())
        return defaultValue;
    return static_cast<int>(value.integer);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue)
{
    PrefsValue value;
    if (!PrefsStore::GetStandard().GetValue(key, value) || !value.IsFloatingPoint())
        return defaultValue;
    return static_cast<float>(value.real);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    PrefsValue value;
    if (!PrefsStore::GetStandard().GetValue(key, value) || !value.IsString())
        return defaultValue;
    return value.text;
}

bool PlayerPrefs::HasKey(const std::string& key)
{
    return PrefsStore::GetStandard().HasValue(key);
}

void PlayerPrefs::DeleteKey(const std::string& key)
{
    PrefsStore::GetStandard().RemoveValue(key);
}

void PlayerPrefs::DeleteAll()
{
    PrefsStore& store = PrefsStore::GetStandard();
    // The keys are copied first, so removing entries does not disturb the walk.
    const std::vector<std::string> keys = store.AllKeys();
    for (size_t i = 0; i < keys.size(); ++i)
        store.RemoveValue(keys[i]);
}

// No setter or delete above calls this, so a caller that needs the write at a given moment must
// ask for it.
void PlayerPrefs::Sync()
{
    PrefsStore::GetStandard().Synchronize();
}
