// PlayerPrefs: the engine's native preferences interface over the device's user-defaults store.
#pragma once

#include <string>

// Every call goes to the store; nothing is cached here. The three kinds stay apart: a key written
// with one setter reads as the default through the getters of the other two kinds.
class PlayerPrefs
{
public:
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0F);
    static std::string GetString(const std::string& key, const std::string& defaultValue = std::string());

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store to disk.
    static void Sync();
};
