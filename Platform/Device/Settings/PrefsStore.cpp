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
PrefsStore::BeforeRenameHook gBeforeRenameHook = nullptr;

bool IsPlainByte(unsigned char c)
{
    return c > 0x20 && c < 0x7f && c != '%';
}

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

bool Unescape(const std::string& text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '%')
        {
            if (i + 2 >= text.size())
                return false;
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high < 0 || low < 0)
                return false;
            out += static_cast<char>(high * 16 + low);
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

bool ParseInteger(const std::string& text, int64_t& out)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size())
        return false;
    out = v;
    return true;
}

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
    return std::strchr("cCiIsSlLqQfd@", c) != nullptr && c != '\0';
}

// Parses the whole file; false when anything in it is malformed (nothing is taken then).
bool ParsePrefs(const std::string& data, std::map<std::string, PrefsValue>& out)
{
    std::map<std::string, PrefsValue> values;
    size_t pos = 0;
    bool sawHeader = false;
    bool sawEnd = false;
    while (pos < data.size())
    {
        const size_t newline = data.find('\n', pos);
        if (newline == std::string::npos)
            return false; // every line, the last included, ends with a newline
        const std::string line = data.substr(pos, newline - pos);
        pos = newline + 1;
        if (sawEnd)
            return false;
        if (!sawHeader)
        {
            if (line != kHeader)
                return false;
            sawHeader = true;
            continue;
        }
        if (line.compare(0, 4, "end ") == 0)
        {
            int64_t count = 0;
            if (!ParseInteger(line.substr(4), count) || count != static_cast<int64_t>(values.size()))
                return false;
            sawEnd = true;
            continue;
        }
        if (line.size() < 3 || line[1] != ' ')
            return false;
        const size_t keyEnd = line.find(' ', 2);
        if (keyEnd == std::string::npos || line.find(' ', keyEnd + 1) != std::string::npos)
            return false;
        PrefsValue value;
        value.typeCode = line[0];
        if (!IsKnownTypeCode(value.typeCode))
            return false;
        std::string key;
        if (!Unescape(line.substr(2, keyEnd - 2), key))
            return false;
        const std::string field = line.substr(keyEnd + 1);
        if (value.IsString())
        {
            if (!Unescape(field, value.text))
                return false;
        }
        else if (value.IsFloatingPoint())
        {
            if (!ParseReal(field, value.real))
                return false;
        }
        else if (!ParseInteger(field, value.integer))
        {
            return false;
        }
        if (!values.insert(std::make_pair(key, value)).second)
            return false;
    }
    if (!sawEnd)
        return false;
    out.swap(values);
    return true;
}

std::string SerializePrefs(const std::map<std::string, PrefsValue>& values)
{
    std::string out = kHeader;
    out += '\n';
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
        if (!partial.empty() && ::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        pos = slash + 1;
    }
    struct stat info;
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : path.substr(0, slash));
}

Mutex gStandardMutex;
std::string gPreferencesFolder; // empty: the default folder
std::unique_ptr<PrefsStore> gStandardStore;
} // namespace

bool ReadWholeFile(const std::string& path, std::string& out, bool& exists)
{
    out.clear();
    exists = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    exists = true;
    char buffer[4096];
    for (;;)
    {
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

bool WriteFileAtomically(const std::string& filePath, const std::string& data, const char* what)
{
    const std::string folder = FolderOf(filePath);
    if (!MakeFolders(folder))
    {
        ErrorString(FormatString("Could not create the %s folder '%s' (%s).", what, folder.c_str(), std::strerror(errno)));
        return false;
    }
    // A name of this writer's own (two players of one game write the same file), created with
    // mode 0600; the rename over the file stays the one atomic step.
    std::string temporaryPath = filePath + ".tmp-XXXXXX";
    const int fd = ::mkostemp(&temporaryPath[0], O_CLOEXEC);
    if (fd < 0)
    {
        ErrorString(FormatString("Could not write the %s file '%s' (%s).", what, temporaryPath.c_str(), std::strerror(errno)));
        return false;
    }
    const bool written = WriteAll(fd, data) && ::fsync(fd) == 0;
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
    if (folderFD >= 0)
    {
        ::fsync(folderFD);
        ::close(folderFD);
    }
    return true;
}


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
    return typeCode != '\0' && std::strchr("cCiIsSlLqQ", typeCode) != nullptr;
}

bool PrefsValue::IsFloatingPoint() const
{
    return typeCode == 'f' || typeCode == 'd';
}

PrefsStore::PrefsStore(const std::string& filePath) : m_FilePath(filePath), m_Dirty(false)
{
    Load();
}

PrefsStore::~PrefsStore() = default;

bool PrefsStore::Load()
{
    std::string data;
    bool exists = false;
    if (!ReadWholeFile(m_FilePath, data, exists))
    {
        ErrorString(FormatString("Could not read the player preferences file '%s' (%s); using default preferences.",
                                 m_FilePath.c_str(), std::strerror(errno)));
        return false;
    }
    if (!exists)
        return true;
    if (!ParsePrefs(data, m_Values))
    {
        ErrorString(FormatString("The player preferences file '%s' is corrupted; using default preferences.",
                                 m_FilePath.c_str()));
        m_Values.clear();
        // Written again on the next Synchronize, so the damaged file is replaced.
        m_Dirty = true;
        return false;
    }
    return true;
}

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

void PrefsStore::SetValue(const std::string& key, const PrefsValue& value)
{
    Mutex::AutoLock lock(m_Mutex);
    m_Values[key] = value;
    m_Dirty = true;
}

void PrefsStore::RemoveValue(const std::string& key)
{
    Mutex::AutoLock lock(m_Mutex);
    if (m_Values.erase(key) != 0)
        m_Dirty = true;
}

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
    Mutex::AutoLock lock(m_Mutex);
    if (!m_Dirty)
        return true;
    if (!WriteFile())
        return false;
    m_Dirty = false;
    return true;
}

bool PrefsStore::WriteFile()
{
    return WriteFileAtomically(m_FilePath, SerializePrefs(m_Values), "player preferences");
}

void PrefsStore::SetBeforeRenameHook(BeforeRenameHook hook)
{
    gBeforeRenameHook = hook;
}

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
    if (gStandardStore)
        gStandardStore->Synchronize();
    gStandardStore.reset();
    gPreferencesFolder = folder;
}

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
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder + "/prefs";
}
