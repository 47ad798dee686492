// The device's user-defaults store: typed values under string keys, kept in one file per bundle.
#pragma once

#include "Runtime/Threads/Mutex.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One stored value. typeCode says what kind of number or text it is, with the letters the
// preferences code tests: integral kinds "cCiIsSlLqQ", floating-point kinds "f" and "d", and '@' for
// a string.
struct PrefsValue
{
    char typeCode = 'i';
    int64_t integer = 0; // integral kinds
    double real = 0.0;   // floating-point kinds
    std::string text;    // strings

    static PrefsValue Int32(int32_t v);
    static PrefsValue Float(float v);
    static PrefsValue String(const std::string& v);
    static PrefsValue Bool(bool v); // a char-typed number, as booleans are stored
    static PrefsValue Double(double v);
    static PrefsValue Int64(int64_t v);

    bool IsIntegral() const;
    bool IsFloatingPoint() const;
    bool IsString() const { return typeCode == '@'; }
};

// The most bytes a preferences file may hold: a larger one is refused on reading, and values that
// would make a larger one are not written.
const size_t kMaxPrefsFileBytes = 4u << 20;

// Reads the text of a preferences file into values (emptied first). Every line that reads is kept,
// a key given twice by its first line; a last line without its newline (a cut file) is not read.
// True when the whole text is sound; false with damage saying what is wrong (how many lines do not
// read and the first of them, a missing or wrong end line, another header, a text over
// kMaxPrefsFileBytes). Values are only kept under the header of this format.
bool ReadPrefsText(const std::string& data, std::map<std::string, PrefsValue>& values, std::string& damage);
// The text of a preferences file holding the values (what ReadPrefsText reads back).
std::string WritePrefsText(const std::map<std::string, PrefsValue>& values);

// Holds the values in memory; Synchronize writes them to the file atomically (a temporary file of
// its own in the same folder, flushed, then renamed over the old one), so a crash mid-write keeps
// the previous file whole and two stores writing one file never write into each other's temporary
// file. Of a damaged file the values that read are kept, and the damage is reported once; anything
// but a regular file of at most kMaxPrefsFileBytes (a folder, a device, a pipe, a larger file) is
// refused with one message, without waiting on it or reading past the limit, and the store starts
// empty. Every operation takes the store's lock, so any thread may use it.
class PrefsStore
{
public:
    // Opens the store kept in filePath (the file need not exist yet).
    explicit PrefsStore(const std::string& filePath);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // The store of the running application, opened on first use at GetPreferencesFilePath().
    static PrefsStore& GetStandard();

    bool GetValue(const std::string& key, PrefsValue& out) const;
    bool HasValue(const std::string& key) const;
    void SetValue(const std::string& key, const PrefsValue& value);
    void RemoveValue(const std::string& key);
    std::vector<std::string> AllKeys() const;

    // Writes the values to the file when they changed since the last write; false on a write error
    // (reported through the error log; the previous file stays as it was).
    bool Synchronize();

    const std::string& GetFilePath() const { return m_FilePath; }

    // Called after the temporary file is complete and flushed, just before it is renamed into place
    // (lets tests stop the process there). Null for none.
    typedef void (*BeforeRenameHook)(const char* temporaryPath);
    static void SetBeforeRenameHook(BeforeRenameHook hook);

private:
    bool Load();
    bool WriteFile();

    std::string m_FilePath;
    std::map<std::string, PrefsValue> m_Values;
    bool m_Dirty;
    mutable Mutex m_Mutex;
};

// The store's file helpers, for other small files the player keeps beside it. ReadWholeFile reads
// a whole regular file of at most maxBytes (exists false and true returned when there is none).
// Anything else is refused without waiting on it or reading more than maxBytes + 1 bytes: false,
// with why saying what the path holds (a folder, a device, a pipe, a larger file) or the read error.
// WriteFileAtomically writes a file as the store writes its own (a temporary file of its own,
// flushed, renamed over the old one; the folders made first); a failure is reported through the
// error log, naming the file as `what`, and the previous file stays whole.
bool ReadWholeFile(const std::string& path, size_t maxBytes, std::string& out, bool& exists, std::string& why);
bool WriteFileAtomically(const std::string& filePath, const std::string& data, const char* what);

// The folder that holds the preferences file. Default: $XDG_DATA_HOME/talmar/<bundle> (with
// ~/.local/share when XDG_DATA_HOME is unset), <bundle> being GetApplicationIdentifier(). The shell may
// give its own folder; doing so reopens the standard store there.
void SetPreferencesFolder(const std::string& folder);
std::string GetPreferencesFolder();
// GetPreferencesFolder() + "/prefs".
std::string GetPreferencesFilePath();
