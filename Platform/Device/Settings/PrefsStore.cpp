// The file-backed user-defaults store: parsing, atomic writing and the application's standard store.
//
// File layout (text, one value a line, bytes of keys and texts outside printable ASCII and the
// characters ' ' and '%' written as %XX):
//   TalmarPrefs 1
//   <type letter> <key> <value>      integers in decimal, floats as C hexadecimal floats (exact)
//   end <number of values>
#include "Platform/Device/Settings/PrefsStore.h"

#include "Platform/Device/Settings/SystemInfo.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const char kHeader[] = "TalmarPrefs 1";
// Shared by every write that goes through WriteFileAtomically, not only those of one store.
PrefsStore::BeforeRenameHook gBeforeRenameHook = nullptr;

// The space is not plain because it separates the fields of a line, and '%' is not because it
// starts an escape. Bytes from 0x7f up are escaped too, so UTF-8 text ends up as pure ASCII.
bool IsPlainByte(unsigned char c)
{
    return c > 0x20 && c < 0x7f && c != '%';
}

// Appends to out without clearing it, so WritePrefsText can build a whole line in one string. The
// key "a b" becomes "a%20b". The unsigned loop variable matters: with a signed char, a byte above
// 0x7f would shift to a negative index into kHex.
void AppendEscaped(std::string& out, const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : text)
    {
        if (IsPlainByte(c))
        {
            out += static_cast<char>(c);
        }
        else
        {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}

// Lower-case digits are accepted as well, although AppendEscaped writes upper case. -1 marks a
// character that is no hex digit.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The inverse of AppendEscaped, and strict: a byte that should have been escaped makes the text
// unreadable instead of being taken as it is. On false, out holds whatever was decoded up to that
// point.
bool Unescape(const std::string& text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '%')
        {
            // Both digits must lie inside the text: in "%4" the size is 2 and i + 2 is 2, so it is
            // refused, while "%41" passes and gives 'A'.
            if (i + 2 >= text.size())
                return false;
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high < 0 || low < 0)
                return false;
            out += static_cast<char>(high * 16 + low);
            // Skips the two digits; the loop's own increment steps past the '%'.
            i += 2;
        }
        else if (IsPlainByte(c))
        {
            out += static_cast<char>(c);
        }
        else
        {
            return false;
        }
    }
    return true;
}

// Takes the field only when strtoll consumed all of it, so "12x" fails and out stays untouched.
bool ParseInteger(const std::string& text, int64_t& out)
{
    if (text.empty())
        return false;
    // strtoll reports a number outside the 64-bit range only through errno and does not clear an
    // earlier value, so errno is zeroed before the call.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // Comparing with the full size also refuses a field with a zero byte inside, where strtoll
    // would stop early.
    if (errno != 0 || end != text.c_str() + text.size())
        return false;
    out = v;
    return true;
}

// strtod reads the hexadecimal form that WritePrefsText produces with "%a", so a double returns
// bit for bit: 0.5 may be written as "0x1p-1" and reads as 0.5. Plain decimals are accepted too.
bool ParseReal(const std::string& text, double& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size())
        return false;
    out = v;
    return true;
}

bool IsKnownTypeCode(char c)
{
    // strchr also finds the terminating zero of the list, so a zero byte has to be excluded
    // separately.
    return std::strchr("cCiIsSlLqQfd@", c) != nullptr && c != '\0';
}

// One value line: "<type letter> <key> <value>"; false with what is wrong.
bool ReadValueLine(const std::string& line, std::string& key, PrefsValue& value, const char*& wrong)
{
    // The shortest line that can pass is a type letter and two spaces: an empty key with an empty
    // string value.
    if (line.size() < 3 || line[1] != ' ')
    {
        wrong = "not a value line";
        return false;
    }
    // For "i score 42" the search from index 2 finds the space at 7, which makes the key "score"
    // and the value "42". A second space after that would mean a fourth field; spaces inside keys
    // and texts are written as %20, so they never get here.
    const size_t keyEnd = line.find(' ', 2);
    if (keyEnd == std::string::npos || line.find(' ', keyEnd + 1) != std::string::npos)
    {
        wrong = "not three fields";
        return false;
    }
    // Set before the value is parsed, because IsString and IsFloatingPoint below choose the parser
    // from it.
    value.typeCode = line[0];
    if (!IsKnownTypeCode(value.typeCode))
    {
        wrong = "an unknown type letter";
        return false;
    }
    if (!Unescape(line.substr(2, keyEnd - 2), key))
    {
        wrong = "a damaged key";
        return false;
    }
    const std::string field = line.substr(keyEnd + 1);
    bool read = false;
    if (value.IsString())
        read = Unescape(field, value.text);
    else if (value.IsFloatingPoint())
        read = ParseReal(field, value.real);
    else
        read = ParseInteger(field, value.integer);
    if (!read)
        wrong = value.IsString() ? "a damaged text" : "not a number";
    return read;
}
} // namespace

bool ReadPrefsText(const std::string& data, std::map<std::string, PrefsValue>& out, std::string& damage)
{
    // Cleared before the first check, so a refusal for size or header leaves no values from an
    // earlier call.
    out.clear();
    damage.clear();
    if (data.size() > kMaxPrefsFileBytes)
    {
        damage = FormatString("it holds %zu bytes, more than the %zu a preferences file may", data.size(),
                              kMaxPrefsFileBytes);
        return false;
    }
    const size_t headerEnd = data.find('\n');
    // The comparison covers the whole first line, so a header with extra characters after it, such
    // as a carriage return, does not match.
    if (headerEnd == std::string::npos || data.compare(0, headerEnd, kHeader) != 0)
    {
        damage = "its first line is not \"" + std::string(kHeader) + "\"";
        return false;
    }
    size_t pos = headerEnd + 1;
    size_t lineNumber = 1;
    size_t damagedLines = 0;
    std::string firstDamage;
    // Counts each damaged line but keeps the description of the first alone, which keeps the
    // message short however broken the file is.
    auto damaged = [&](const std::string& what) {
        if (damagedLines++ == 0)
            firstDamage = what;
    };
    bool sawEnd = false;
    int64_t endCount = 0;
    // Damage in one line does not stop the loop; the lines after it are still read. It ends at the
    // end line, at a cut line or at the end of the data.
    while (pos < data.size() && !sawEnd)
    {
        ++lineNumber;
        const size_t newline = data.find('\n', pos);
        if (newline == std::string::npos)
        {
            // A cut last line may hold a cut number that still reads: it is not taken.
            damaged(FormatString("line %zu is cut short", lineNumber));
            break;
        }
        const std::string line = data.substr(pos, newline - pos);
        pos = newline + 1;
        // This cannot swallow a value line, since those have a space as their second character.
        if (line.compare(0, 4, "end ") == 0)
        {
            if (!ParseInteger(line.substr(4), endCount))
                damaged(FormatString("line %zu: a damaged end line", lineNumber));
            sawEnd = true;
            continue;
        }
        std::string key;
        PrefsValue value;
        // Points to string literals set by ReadValueLine, so it needs no freeing.
        const char* wrong = "";
        if (!ReadValueLine(line, key, value, wrong))
            damaged(FormatString("line %zu: %s", lineNumber, wrong));
        else if (!out.insert(std::make_pair(key, value)).second)
            damaged(FormatString("line %zu: a key given before", lineNumber));
    }
    // Only the first matching reason is reported. Damaged lines come first because they usually
    // also make the count differ. The count catches lines that vanished whole: "end 3" after two
    // sound values gives "its end line counts 3 values, 2 read".
    if (damagedLines > 0)
        damage = damagedLines == 1 ? firstDamage
                                   : FormatString("%zu lines do not read, the first: %s", damagedLines, firstDamage.c_str());
    else if (!sawEnd)
        damage = "it has no end line";
    else if (endCount != static_cast<int64_t>(out.size()))
        damage = FormatString("its end line counts %" PRId64 " values, %zu read", endCount, out.size());
    else if (pos < data.size())
        damage = "text follows its end line";
    return damage.empty();
}

// The map iterates in key order, so equal contents give identical text. With the single entry
// "score" = Int32(42) the result is the header line, "i score 42" and "end 1".
std::string WritePrefsText(const std::map<std::string, PrefsValue>& values)
{
    std::string out = kHeader;
    out += '\n';
    // Wide enough for the longest forms printed here: a 64-bit integer takes at most 20 characters
    // and a double in "%a" form about 24.
    char number[64];
    for (const auto& entry : values)
    {
        const PrefsValue& value = entry.second;
        out += value.typeCode;
        out += ' ';
        AppendEscaped(out, entry.first);
        out += ' ';
        if (value.IsString())
            AppendEscaped(out, value.text);
        else if (value.IsFloatingPoint())
        {
            std::snprintf(number, sizeof(number), "%a", value.real);
            out += number;
        }
        else
        {
            std::snprintf(number, sizeof(number), "%" PRId64, value.integer);
            out += number;
        }
        out += '\n';
    }
    std::snprintf(number, sizeof(number), "end %zu\n", values.size());
    out += number;
    return out;
}

namespace
{
// write may accept only part of the data, so the loop continues from the bytes already taken. An
// interrupted call is repeated, and a result of 0 counts as failure so the loop cannot spin
// without progress.
bool WriteAll(int fd, const std::string& data)
{
    size_t written = 0;
    while (written < data.size())
    {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// Creates each missing level from the top down. For "/a/b" the prefixes are "" (skipped), "/a" and
// "/a/b". New folders are open to the owner only.
bool MakeFolders(const std::string& folder)
{
    if (folder.empty())
        return true;
    std::string partial;
    size_t pos = 0;
    while (pos <= folder.size())
    {
        size_t slash = folder.find('/', pos);
        if (slash == std::string::npos)
            slash = folder.size();
        partial = folder.substr(0, slash);
        // A level that already exists is the normal case, not a failure.
        if (!partial.empty() && ::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        pos = slash + 1;
    }
    struct stat info;
    // EEXIST is also what mkdir gives when a plain file has that name, so the end result is
    // checked to be a folder.
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// "prefs" gives ".", "/prefs" gives "/" and "/a/prefs" gives "/a". The result is never empty for a
// path without a folder, so it can be opened for the final fsync.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : path.substr(0, slash));
}

// Guards gPreferencesFolder and gStandardStore. The values inside a store have that store's own
// lock.
Mutex gStandardMutex;
std::string gPreferencesFolder; // empty: the default folder
std::unique_ptr<PrefsStore> gStandardStore;
} // namespace

bool ReadWholeFile(const std::string& path, size_t maxBytes, std::string& out, bool& exists, std::string& why)
{
    out.clear();
    why.clear();
    exists = false;
    // Not blocking: opening a pipe waits for a writer otherwise.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
    {
        // A missing file is an ordinary answer: true, with exists still false and out empty.
        if (errno == ENOENT)
            return true;
        why = std::strerror(errno);
        return false;
    }
    exists = true;
    struct stat info;
    // Asks about the open descriptor rather than the path, so the checks apply to the very file
    // that is read below, even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0)
        why = std::strerror(errno);
    else if (S_ISDIR(info.st_mode))
        why = "it is a folder";
    else if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode))
        why = "it is a pipe";
    else if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        why = "it is a device";
    else if (!S_ISREG(info.st_mode))
        why = "it is not a regular file";
    else if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        why = FormatString("it holds %lld bytes, more than the %zu it may", static_cast<long long>(info.st_size), maxBytes);
    if (!why.empty())
    {
        ::close(fd);
        return false;
    }
    char buffer[4096];
    for (;;)
    {
        // At most one byte past the limit: a file that grew since fstat is refused as well.
        const size_t room = maxBytes + 1 - out.size();
        const ssize_t n = ::read(fd, buffer, std::min(sizeof(buffer), room));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            why = std::strerror(errno);
            break;
        }
        if (n == 0)
            break;
        out.append(buffer, static_cast<size_t>(n));
        if (out.size() > maxBytes)
        {
            why = FormatString("it holds more than the %zu bytes it may", maxBytes);
            break;
        }
    }
    ::close(fd);
    if (!why.empty())
    {
        // Callers get the whole file or nothing; bytes read before the failure are dropped.
        out.clear();
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::string& filePath, const std::string& data, const char* what)
{
    // The temporary file is created in this same folder because rename works only within one file
    // system.
    const std::string folder = FolderOf(filePath);
    if (!MakeFolders(folder))
    {
        ErrorString(FormatString("Could not create the %s folder '%s' (%s).", what, folder.c_str(), std::strerror(errno)));
        return false;
    }
    // A name of this writer's own (two players of one game write the same file), created with
    // mode 0600; the rename over the file stays the one atomic step.
    std::string temporaryPath = filePath + ".tmp-XXXXXX";
    // mkostemp replaces the XXXXXX inside the string itself, so from here on temporaryPath is the
    // real name used for the rename, the unlink and the messages.
    const int fd = ::mkostemp(&temporaryPath[0], O_CLOEXEC);
    if (fd < 0)
    {
        ErrorString(FormatString("Could not write the %s file '%s' (%s).", what, temporaryPath.c_str(), std::strerror(errno)));
        return false;
    }
    // The data is flushed before the rename, so that after a power loss the final name does not
    // point to contents that never reached the disk.
    const bool written = WriteAll(fd, data) && ::fsync(fd) == 0;
    // Saved at once, because close and unlink may overwrite errno before the message is built.
    const int savedErrno = errno;
    ::close(fd);
    if (!written)
    {
        ::unlink(temporaryPath.c_str());
        ErrorString(FormatString("Could not write the %s file '%s' (%s).", what, temporaryPath.c_str(),
                                 std::strerror(savedErrno)));
        return false;
    }
    if (gBeforeRenameHook != nullptr)
        gBeforeRenameHook(temporaryPath.c_str());
    if (::rename(temporaryPath.c_str(), filePath.c_str()) != 0)
    {
        const int renameErrno = errno;
        ::unlink(temporaryPath.c_str());
        ErrorString(FormatString("Could not replace the %s file '%s' (%s).", what, filePath.c_str(),
                                 std::strerror(renameErrno)));
        return false;
    }
    // Make the rename itself durable.
    const int folderFD = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open or flush the folder is not reported as an error: the new file is already in
    // place under its name.
    if (folderFD >= 0)
    {
        ::fsync(folderFD);
        ::close(folderFD);
    }
    return true;
}


// The factories fill in just the member that matches the type letter; the other two keep their
// defaults. The file stores only the letter and that one member.
PrefsValue PrefsValue::Int32(int32_t v)
{
    PrefsValue value;
    value.typeCode = 'i';
    value.integer = v;
    return value;
}

PrefsValue PrefsValue::Float(float v)
{
    PrefsValue value;
    value.typeCode = 'f';
    // Widening a float to double is exact, so converting it back gives the same float.
    value.real = v;
    return value;
}

PrefsValue PrefsValue::String(const std::string& v)
{
    PrefsValue value;
    value.typeCode = '@';
    value.text = v;
    return value;
}

PrefsValue PrefsValue::Bool(bool v)
{
    PrefsValue value;
    value.typeCode = 'c';
    value.integer = v ? 1 : 0;
    return value;
}

PrefsValue PrefsValue::Double(double v)
{
    PrefsValue value;
    value.typeCode = 'd';
    value.real = v;
    return value;
}

PrefsValue PrefsValue::Int64(int64_t v)
{
    PrefsValue value;
    value.typeCode = 'q';
    value.integer = v;
    return value;
}

bool PrefsValue::IsIntegral() const
{
    // As in IsKnownTypeCode, a zero byte would match the end of the list and is ruled out first.
    return typeCode != '\0' && std::strchr("cCiIsSlLqQ", typeCode) != nullptr;
}

bool PrefsValue::IsFloatingPoint() const
{
    return typeCode == 'f' || typeCode == 'd';
}

// Load runs without the lock, since no other thread can know the object while it is being
// constructed.
PrefsStore::PrefsStore(const std::string& filePath) : m_FilePath(filePath), m_Dirty(false)
{
    Load();
}

PrefsStore::~PrefsStore() = default;

bool PrefsStore::Load()
{
    std::string data;
    bool exists = false;
    std::string why;
    if (!ReadWholeFile(m_FilePath, kMaxPrefsFileBytes, data, exists, why))
    {
        ErrorString(FormatString("The player preferences file '%s' is refused (%s); using default preferences.",
                                 m_FilePath.c_str(), why.c_str()));
        // The next Synchronize puts a regular file in its place.
        m_Dirty = true;
        return false;
    }
    // The store stays unmodified here, so opening one for a missing file does not create that
    // file; the first SetValue followed by Synchronize does.
    if (!exists)
        return true;
    std::string damage;
    if (ReadPrefsText(data, m_Values, damage))
        return true;
    if (m_Values.empty())
        ErrorString(FormatString("The player preferences file '%s' is damaged (%s); using default preferences.",
                                 m_FilePath.c_str(), damage.c_str()));
    else
        ErrorString(FormatString("The player preferences file '%s' is damaged (%s); the %zu values that read are kept.",
                                 m_FilePath.c_str(), damage.c_str(), m_Values.size()));
    // Written again on the next Synchronize, so the damaged file is replaced by what was kept.
    m_Dirty = true;
    return false;
}

// Copies the value out under the lock, so the caller holds no reference into the map. When the key
// is absent, out is left as it was.
bool PrefsStore::GetValue(const std::string& key, PrefsValue& out) const
{
    Mutex::AutoLock lock(m_Mutex);
    std::map<std::string, PrefsValue>::const_iterator found = m_Values.find(key);
    if (found == m_Values.end())
        return false;
    out = found->second;
    return true;
}

bool PrefsStore::HasValue(const std::string& key) const
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Values.count(key) != 0;
}

// Marks the store as changed even when the new value equals the old one, so the next Synchronize
// writes.
void PrefsStore::SetValue(const std::string& key, const PrefsValue& value)
{
    Mutex::AutoLock lock(m_Mutex);
    m_Values[key] = value;
    m_Dirty = true;
}

// Removing an absent key changes nothing and so does not cause a write.
void PrefsStore::RemoveValue(const std::string& key)
{
    Mutex::AutoLock lock(m_Mutex);
    if (m_Values.erase(key) != 0)
        m_Dirty = true;
}

// A copy in sorted order; another thread may add or remove keys before the caller has gone through
// it.
std::vector<std::string> PrefsStore::AllKeys() const
{
    Mutex::AutoLock lock(m_Mutex);
    std::vector<std::string> keys;
    keys.reserve(m_Values.size());
    for (const auto& entry : m_Values)
        keys.push_back(entry.first);
    return keys;
}

bool PrefsStore::Synchronize()
{
    // Held during the file write as well, so no SetValue can slip in between building the text and
    // clearing m_Dirty and have its change forgotten. Other threads using this store wait for the
    // disk meanwhile.
    Mutex::AutoLock lock(m_Mutex);
    if (!m_Dirty)
        return true;
    // m_Dirty stays set after a failure, so a later call tries again.
    if (!WriteFile())
        return false;
    m_Dirty = false;
    return true;
}

// Expects the caller to hold m_Mutex, since it walks m_Values without locking.
bool PrefsStore::WriteFile()
{
    const std::string text = WritePrefsText(m_Values);
    if (text.size() > kMaxPrefsFileBytes)
    {
        // A file that large would be refused when read back: the previous file stays.
        ErrorString(FormatString("The player preferences take %zu bytes, more than the %zu the file '%s' may hold; "
                                 "they are not written.",
                                 text.size(), kMaxPrefsFileBytes, m_FilePath.c_str()));
        return false;
    }
    return WriteFileAtomically(m_FilePath, text, "player preferences");
}

void PrefsStore::SetBeforeRenameHook(BeforeRenameHook hook)
{
    gBeforeRenameHook = hook;
}

// The store is built on first use, so a folder given earlier by SetPreferencesFolder is already in
// effect. The returned reference is valid until SetPreferencesFolder destroys the store; fetch it
// again after such a call.
PrefsStore& PrefsStore::GetStandard()
{
    Mutex::AutoLock lock(gStandardMutex);
    if (!gStandardStore)
        gStandardStore = std::make_unique<PrefsStore>(GetPreferencesFilePath());
    return *gStandardStore;
}

void SetPreferencesFolder(const std::string& folder)
{
    Mutex::AutoLock lock(gStandardMutex);
    // The order matters: pending changes go to the old file first, then the store is dropped, and
    // the new folder applies when GetStandard next opens one. Values are not carried over to the
    // new folder.
    if (gStandardStore)
        gStandardStore->Synchronize();
    gStandardStore.reset();
    gPreferencesFolder = folder;
}

// Returns a copy, because the global string may be replaced once the lock is released.
std::string GetPreferencesFolder()
{
    Mutex::AutoLock lock(gStandardMutex);
    if (!gPreferencesFolder.empty())
        return gPreferencesFolder;
    return GetApplicationDataFolder();
}

std::string GetPreferencesFilePath()
{
    std::string folder = GetPreferencesFolder();
    // Drops one trailing slash, so both "/data/" and "/data" give "/data/prefs", and "/" gives
    // "/prefs".
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder + "/prefs";
}
