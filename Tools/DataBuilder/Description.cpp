// Reads data descriptions and checks that a set of them is consistent.
#include "Tools/DataBuilder/Description.h"

#include "Tools/DataBuilder/SourceFile.h"

#include "Runtime/Utilities/PathNameUtility.h"

#include <map>
#include <set>
#include <unordered_set>

namespace DataBuilder
{
std::string BuildError::ToString() const
{
    std::string out = file.empty() ? "error" : file;
    if (!object.empty())
    {
        out += ": object '" + object + "'";
        if (!className.empty())
            out += " (" + className + ")";
    }
    if (!field.empty())
        out += ": field '" + field + "'";
    return out + ": " + message;
}

bool IsSafeRelativePath(const std::string& path)
{
    return IsPlainRelativePathName(path);
}

namespace
{
std::string FolderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool Fail(BuildError& error, const std::string& message)
{
    error.message = message;
    return false;
}

// Values nest far less deeply than this in any description a type tree can take; deeper text is
// refused before it is parsed, since copying or walking a parsed value recurses once per level.
constexpr int kMaxNestingDepth = 256;

// The line of the first array or object nested deeper than kMaxNestingDepth; 0 when none is. The
// scan skips strings as the parser does, so it never counts less than the parser would build.
size_t LineNestedTooDeep(const std::string& text)
{
    int depth = 0;
    size_t line = 1;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '\n')
            ++line;
        if (inString)
        {
            if (c == '\\')
                ++i; // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            if (++depth > kMaxNestingDepth)
                return line;
        }
        else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return 0;
}

// Parses the text; false with a message. The parser's exceptions (a syntax error, a number out of
// range such as 1e999) stop here.
bool ParseJson(const std::string& text, Json& out, std::string& message)
{
    if (size_t line = LineNestedTooDeep(text))
    {
        message = "values are nested more than " + std::to_string(kMaxNestingDepth) + " levels deep (line " +
                  std::to_string(line) + ")";
        return false;
    }
    try
    {
        out = Json::parse(text);
    }
    catch (const Json::exception& e)
    {
        message = std::string("not valid JSON: ") + e.what();
        return false;
    }
    return true;
}
} // namespace

bool ParseDescription(const std::string& text, const std::string& sourcePath, DescribedFile& out, BuildError& error)
{
    error = BuildError();
    error.file = sourcePath;
    Json root;
    std::string message;
    if (!ParseJson(text, root, message))
        return Fail(error, message);
    if (!root.is_object())
        return Fail(error, "the description must be a JSON object with \"file\" and \"objects\"");
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "file" && it.key() != "output" && it.key() != "objects")
            return Fail(error, "unknown key '" + it.key() + "' (expected \"file\", \"output\", \"objects\")");
    if (!root.contains("file") || !root["file"].is_string() || root["file"].get<std::string>().empty())
        return Fail(error, "\"file\" must name the serialized file (for instance \"mainData\")");

    out = DescribedFile();
    out.sourcePath = sourcePath;
    out.file = root["file"].get<std::string>();
    error.file = out.file;
    if (root.contains("output"))
    {
        if (!root["output"].is_string())
            return Fail(error, "\"output\" must be a string");
        out.output = root["output"].get<std::string>();
    }
    else
        out.output = out.file.rfind("library/", 0) == 0 ? out.file.substr(8) : out.file;
    if (!IsSafeRelativePath(out.output))
        return Fail(error, "output path '" + out.output + "' must stay inside the output folder");

    if (!root.contains("objects") || !root["objects"].is_array())
        return Fail(error, "\"objects\" must be an array");
    const std::string folder = FolderOf(sourcePath);
    std::unordered_set<std::string> ids;
    out.objects.reserve(root["objects"].size());
    size_t index = 0;
    for (Json& entry : root["objects"])
    {
        DescribedObject object;
        error.object = "#" + std::to_string(index++);
        if (!entry.is_object())
            return Fail(error, "each object must be a JSON object");
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "id" && it.key() != "class" && it.key() != "pathID" && it.key() != "import" &&
                it.key() != "fields")
                return Fail(error, "unknown key '" + it.key() +
                                       "' (expected \"id\", \"class\", \"pathID\", \"import\", \"fields\")");
        if (!entry.contains("id") || !entry["id"].is_string() || entry["id"].get<std::string>().empty())
            return Fail(error, "\"id\" must be a non-empty string");
        object.id = entry["id"].get<std::string>();
        error.object = object.id;
        if (!entry.contains("class") || !entry["class"].is_string())
            return Fail(error, "\"class\" must name an engine class");
        object.className = entry["class"].get<std::string>();
        error.className = object.className;
        if (entry.contains("pathID"))
        {
            const Json& pathID = entry["pathID"];
            if (!pathID.is_number_integer() || pathID.get<int64_t>() <= 0 || pathID.get<int64_t>() > INT32_MAX)
                return Fail(error, "\"pathID\" must be a positive 32-bit integer");
            object.pathID = pathID.get<int64_t>();
        }
        if (entry.contains("import"))
        {
            const Json& import = entry["import"];
            if (!import.is_object() || !import.contains("importer") || !import["importer"].is_string() ||
                !import.contains("path") || !import["path"].is_string())
                return Fail(error, "\"import\" must be { \"importer\": <name>, \"path\": <source file> } "
                                   "with the importer's own settings");
            object.hasImport = true;
            object.importer = import["importer"].get<std::string>();
            std::string path = import["path"].get<std::string>();
            object.importPath = (!path.empty() && path[0] == '/') ? path : folder + path;
            for (auto it = import.begin(); it != import.end(); ++it)
                if (it.key() != "importer" && it.key() != "path")
                    object.importSettings[it.key()] = it.value();
        }
        if (entry.contains("fields"))
        {
            if (!entry["fields"].is_object())
                return Fail(error, "\"fields\" must be an object");
            object.fields = std::move(entry["fields"]); // the parsed text is not needed again
        }
        if (!ids.insert(object.id).second)
            return Fail(error, "the id '" + object.id + "' is used twice in this file");
        out.objects.push_back(std::move(object));
        error.className.clear();
    }
    error = BuildError();
    return true;
}

bool LoadDescription(const std::string& sourcePath, DescribedFile& out, BuildError& error)
{
    std::string text;
    std::string message;
    if (!ReadSourceFile(sourcePath, "the description", text, message))
    {
        error = BuildError();
        error.file = sourcePath;
        error.message = message;
        return false;
    }
    return ParseDescription(text, sourcePath, out, error);
}

bool CheckAndNumber(std::vector<DescribedFile>& files, BuildError& error)
{
    std::set<std::string> names, outputs;
    for (DescribedFile& file : files)
    {
        error = BuildError();
        error.file = file.file;
        if (!names.insert(file.file).second)
            return Fail(error, "two descriptions make the same file");
        if (!outputs.insert(file.output).second)
            return Fail(error, "two descriptions write the same output '" + file.output + "'");
        std::map<int64_t, std::string> used;
        int64_t largest = file.reservedPathIDs;
        for (const DescribedObject& object : file.objects)
        {
            if (object.pathID == 0)
                continue;
            auto [it, inserted] = used.emplace(object.pathID, object.id);
            if (!inserted)
            {
                error.object = object.id;
                error.className = object.className;
                return Fail(error, "pathID " + std::to_string(object.pathID) + " is also given to '" + it->second + "'");
            }
            largest = std::max(largest, object.pathID);
        }
        for (DescribedObject& object : file.objects)
        {
            if (object.pathID != 0)
                continue;
            if (largest >= INT32_MAX)
            {
                error.object = object.id;
                return Fail(error, "no path ID left after " + std::to_string(largest));
            }
            object.pathID = ++largest;
        }
    }
    error = BuildError();
    return true;
}
} // namespace DataBuilder
