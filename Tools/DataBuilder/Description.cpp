// Reads data descriptions and checks that a set of them is consistent.
#include "Tools/DataBuilder/Description.h"

#include "Tools/DataBuilder/Importers.h"
#include "Tools/DataBuilder/SourceFile.h"

#include "Runtime/Utilities/PathNameUtility.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace DataBuilder
{
// Turns description text into DescribedFile values and makes a set of them consistent.
// ParseDescription takes the entries in file order: plain objects are read directly, while
// template uses and script folders are unfolded by an Expansion, which also indexes the ids and
// links parents after the last entry. MergeAdditions then moves the objects of "addTo"
// descriptions into the file they name, and CheckAndNumber refuses clashes and gives out path IDs,
// so it belongs after the merge. One BuildError is filled in along the way, so a failure already
// knows its file, object and class.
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
// Keeps the trailing '/', so a relative path can be appended as it is: "data/main.json" gives
// "data/", and "main.json" gives an empty string.
std::string FolderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Sets the message alone and leaves the file, object and class the caller noted earlier. The
// result is always false, so a failing check can return it directly.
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
    // Depth does not fall below 0, so stray closing brackets in broken text cannot hide deep
    // nesting that follows them. The two bracket kinds are not matched against each other; that is
    // left to the parser.
    int depth = 0;
    // Lines count from 1, which leaves 0 free to mean that nothing is nested too deep.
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
            // The 256th open bracket still passes and the 257th is refused.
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

namespace
{
// The keys of a plain object entry, in the order the messages list them.
bool ParseObjectEntry(Json& entry, const std::string& folder, DescribedObject& object, BuildError& error)
{
    // Unknown keys are refused before anything is read, so a misspelling such as "pathId" is an
    // error and not a silently missing setting.
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (it.key() != "id" && it.key() != "class" && it.key() != "pathID" && it.key() != "import" &&
            it.key() != "fields")
            return Fail(error, "unknown key '" + it.key() +
                                   "' (expected \"id\", \"class\", \"pathID\", \"import\", \"fields\"; or \"use\" "
                                   "for a template, \"scriptFolder\" for a folder of scripts)");
    if (!entry.contains("id") || !entry["id"].is_string() || entry["id"].get<std::string>().empty())
        return Fail(error, "\"id\" must be a non-empty string");
    object.id = entry["id"].get<std::string>();
    // From here on messages name the id in place of the position, such as "#3", that
    // ParseDescription put there.
    error.object = object.id;
    if (!entry.contains("class") || !entry["class"].is_string())
        return Fail(error, "\"class\" must name an engine class");
    object.className = entry["class"].get<std::string>();
    error.className = object.className;
    if (entry.contains("pathID"))
    {
        const Json& pathID = entry["pathID"];
        // Zero is refused because a pathID of 0 means "not given" to CheckAndNumber, which would
        // replace it. The upper bound keeps the value in the 32-bit path IDs the writer takes.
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
        // A relative path starts from the folder of the text that holds the entry: "tex/a.png" in
        // data/main.json becomes data/tex/a.png. For an object of a template the caller passes the
        // template's folder.
        object.importPath = (!path.empty() && path[0] == '/') ? path : folder + path;
        // The remaining keys are the importer's own settings and are handed on unchecked.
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
    return true;
}
} // namespace

namespace
{
// ---- Entries that stand for several objects: template copies and script folders. ----

// Templates may use templates, to this depth; deeper use is taken for a mistake.
constexpr int kMaxTemplateDepth = 16;

// One loaded template file. It is kept as written, with its "$name" strings still in place; each
// copy substitutes into its own duplicate of the objects.
struct TemplateDefinition
{
    std::string name;
    std::string path;   // the template file
    std::string folder; // its folder: the imports of its objects resolve there
    std::string root;   // the id of its root game object
    // An empty optional marks a parameter without a default, which the use has to bind. A default
    // of JSON null is a value and counts as given.
    std::map<std::string, std::optional<Json>> parameters; // with their defaults
    Json objects = Json::array();
};

// A string "$name" stands for the parameter name.
bool IsParameterReference(const std::string& text)
{
    static const std::regex pattern("\\$[A-Za-z_][A-Za-z_0-9]*");
    // The whole string has to be a reference: "$size" is one, while "$5" and "cost $size" stay
    // plain text. The two cheap tests spare most strings the regular expression.
    return text.size() > 1 && text[0] == '$' && std::regex_match(text, pattern);
}

// Replaces every "$p" string of the value by the bound value of p; false naming an unbound one.
bool Substitute(Json& value, const std::map<std::string, Json>& bindings, std::string& unknown)
{
    if (value.is_string())
    {
        const std::string& text = value.get_ref<const std::string&>();
        if (!IsParameterReference(text))
            return true;
        auto it = bindings.find(text.substr(1));
        if (it == bindings.end())
        {
            unknown = text.substr(1);
            return false;
        }
        // The value takes the parameter's JSON type, so "$index" becomes the number 2 and not the
        // text "2". It is not searched for further references. `text` refers into `value`, so it
        // must not be read after this assignment.
        value = it->second;
        return true;
    }
    // Iterating an object visits its values, so a "$name" used as a key is left alone.
    if (value.is_array() || value.is_object())
        for (Json& element : value)
            if (!Substitute(element, bindings, unknown))
                return false;
    return true;
}

// Objects merge key by key; anything else replaces.
void MergeInto(Json& target, const Json& patch)
{
    // For example {"a":{"x":1,"y":2}} patched with {"a":{"y":3}} gives {"a":{"x":1,"y":3}}. Arrays
    // are replaced whole, not joined.
    if (!target.is_object() || !patch.is_object())
    {
        target = patch;
        return;
    }
    // Indexing creates a missing key as null, and the recursive call then replaces that null by
    // the patch value.
    for (auto it = patch.begin(); it != patch.end(); ++it)
        MergeInto(target[it.key()], it.value());
}

// The brace depth at each position of C# text, comments and literals skipped: where a type
// declaration stands at the top of its file.
std::vector<int> BraceDepths(const std::string& text)
{
    // One slot more than the text has characters, for the position just past the end. A brace
    // itself gets the depth outside it: in "class A { class B {} }" the first "class" stands at
    // depth 0 and the second at 1.
    std::vector<int> depth(text.size() + 1, 0);
    int d = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        depth[i] = d;
        const char c = text[i];
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/')
        {
            while (i < text.size() && text[i] != '\n')
                depth[i++] = d;
        }
        else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*')
        {
            size_t end = text.find("*/", i + 2);
            end = end == std::string::npos ? text.size() : end + 2;
            for (; i < end; ++i)
                depth[i] = d;
            // The inner loop stopped one past the comment, and the outer loop is about to step
            // forward again.
            --i;
        }
        else if (c == '"' || c == '\'')
        {
            // A literal also ends at the end of its line, so an unclosed quote cannot swallow the
            // braces of the following lines.
            for (++i; i < text.size() && text[i] != c && text[i] != '\n'; ++i)
            {
                depth[i] = d;
                // The escaped character is skipped so that \" does not end the literal. If the
                // backslash is the last character of the text, this writes the extra slot at the
                // end, which is still in range.
                if (text[i] == '\\')
                    depth[++i] = d;
            }
        }
        else if (c == '{')
            ++d;
        else if (c == '}' && d > 0)
            --d;
    }
    depth[text.size()] = d;
    return depth;
}

// Unfolds the entries of one description into the DescribedFile it refers to, which must outlive
// it. Call NoteScriptFolders and LoadTemplates first, then expand or Add each entry, and call
// LinkParents once at the end. Objects are only appended, and through Add, because m_Index stores
// positions in the list: removing or reordering objects in between would make ids point at the
// wrong ones.
class Expansion
{
public:
    Expansion(DescribedFile& out, const std::string& sourcePath, const std::string& folder)
        : m_Out(out), m_Source(sourcePath), m_Folder(folder)
    {
    }

    // "templates": the template files this description uses, relative to its folder.
    bool LoadTemplates(const Json& list, BuildError& error)
    {
        // Template problems are reported against the description's own path, where the caller had
        // put the name of the serialized file.
        error.file = m_Source;
        if (!list.is_array())
            return Fail(error, "\"templates\" must be an array of template files");
        for (const Json& item : list)
        {
            if (!item.is_string() || item.get<std::string>().empty())
                return Fail(error, "\"templates\" must be an array of template files");
            const std::string relative = item.get<std::string>();
            TemplateDefinition definition;
            definition.path = relative[0] == '/' ? relative : m_Folder + relative;
            definition.folder = FolderOf(definition.path);
            std::string text, message;
            Json root;
            // The second call runs only when the file was read, so `message` holds the failure of
            // whichever step went wrong.
            if (!ReadSourceFile(definition.path, "the template", text, message) || !ParseJson(text, root, message))
                return Fail(error, "template file '" + relative + "': " + message);
            auto bad = [&](const std::string& what) {
                return Fail(error, "template file '" + relative + "': " + what);
            };
            if (!root.is_object())
                return bad("a template is { \"template\", \"parameters\", \"root\", \"objects\" }");
            for (auto it = root.begin(); it != root.end(); ++it)
                if (it.key() != "template" && it.key() != "parameters" && it.key() != "root" && it.key() != "objects")
                    return bad("unknown key '" + it.key() +
                               "' (expected \"template\", \"parameters\", \"root\", \"objects\")");
            if (!root.contains("template") || !root["template"].is_string() || root["template"].get<std::string>().empty())
                return bad("\"template\" must name the template");
            definition.name = root["template"].get<std::string>();
            if (!root.contains("root") || !root["root"].is_string())
                return bad("\"root\" must name the template's root game object");
            definition.root = root["root"].get<std::string>();
            if (!root.contains("objects") || !root["objects"].is_array())
                return bad("\"objects\" must be an array");
            definition.objects = root["objects"];
            if (root.contains("parameters"))
            {
                const Json& parameters = root["parameters"];
                if (!parameters.is_object())
                    return bad("\"parameters\" must be an object of parameters, each { \"default\": <value> } or {}");
                for (auto it = parameters.begin(); it != parameters.end(); ++it)
                {
                    const Json& p = it.value();
                    if (!p.is_object() || p.size() > 1 || (p.size() == 1 && !p.contains("default")))
                        return bad("parameter '" + it.key() + "' must be { \"default\": <value> } or {} (no default)");
                    // Expand binds "index" anew for each copy, so a declared parameter of that
                    // name could never keep its value.
                    if (it.key() == "index")
                        return bad("'index' is the copy's number ($index), not a parameter");
                    definition.parameters[it.key()] =
                        p.contains("default") ? std::optional<Json>(p["default"]) : std::nullopt;
                }
            }
            // A separate copy of the name, because the definition that holds it is moved into the
            // map below.
            const std::string name = definition.name;
            if (m_Templates.count(name))
                return Fail(error, "two template files declare the template '" + name + "': '" +
                                       m_Templates[name].path + "' and '" + definition.path + "'");
            m_Templates.emplace(name, std::move(definition));
        }
        return true;
    }

    // A "use" entry of the description itself.
    bool ExpandUse(Json& entry, BuildError& error)
    {
        // An entry without a usable id keeps the "#n" position the caller set, so the message
        // still points somewhere.
        error.file = m_Source;
        error.object = entry.contains("id") && entry["id"].is_string() ? entry["id"].get<std::string>() : error.object;
        error.className = entry["use"].is_string() ? "use " + entry["use"].get<std::string>() : "use";
        // The empty Context means no id prefix, no surrounding copies and no enclosing template,
        // so mistakes in this entry are reported as the description's own.
        if (!Expand(entry, Context(), error))
            return false;
        error.className.clear();
        return true;
    }

    // The script folders of the description, before any is expanded: a folder inside another one
    // keeps its scripts for its own assembly.
    void NoteScriptFolders(const Json& objects)
    {
        // Malformed entries are passed over here without a message; ExpandScriptFolder reports
        // them when their turn comes.
        for (const Json& entry : objects)
            if (entry.is_object() && entry.contains("scriptFolder") && entry["scriptFolder"].is_string() &&
                !entry["scriptFolder"].get<std::string>().empty())
                m_ScriptFolders.push_back(ScriptFolderPath(entry["scriptFolder"].get<std::string>()));
    }

    // { "scriptFolder": <folder>, "assembly": <dll> }: one MonoScript per .cs file under the folder,
    // in path order, named like its class. A file <Class>.<Part>.cs beside <Class>.cs is a part of
    // that class (it declares `partial class <Class>`): it makes no MonoScript and compiles with its
    // class (the import's "parts"). The scripts under a folder of another such entry belong to that
    // entry (the dialect folders inside the game's folder).
    bool ExpandScriptFolder(Json& entry, BuildError& error)
    {
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "scriptFolder" && it.key() != "assembly")
                return Fail(error, "unknown key '" + it.key() + "' (a script folder is { \"scriptFolder\", \"assembly\" })");
        if (!entry["scriptFolder"].is_string() || entry["scriptFolder"].get<std::string>().empty())
            return Fail(error, "\"scriptFolder\" must name a folder of C# scripts");
        const std::string given = entry["scriptFolder"].get<std::string>();
        error.object = "scriptFolder " + given;
        std::string assembly = "Assembly-CSharp.dll";
        if (entry.contains("assembly"))
        {
            if (!entry["assembly"].is_string())
                return Fail(error, "\"assembly\" must be the file name of the assembly (\"Assembly-CSharp.dll\")");
            assembly = entry["assembly"].get<std::string>();
        }
        namespace fs = std::filesystem;
        const fs::path folder = ScriptFolderPath(given);
        std::error_code ec;
        if (!fs::is_directory(folder, ec))
            return Fail(error, "the script folder '" + folder.string() + "' is not a folder");
        std::vector<fs::path> inner;
        for (const fs::path& other : m_ScriptFolders)
        {
            // The test is made on the path text. With the folder src/game, src/game/dialect gives
            // "dialect" and counts as inner, while src/other gives "../other" and does not. An
            // empty result means the two paths cannot be related.
            const std::string relative = other.lexically_relative(folder).generic_string();
            if (other != folder && !relative.empty() && relative != "." && relative.rfind("..", 0) != 0)
                inner.push_back(other);
        }
        std::vector<std::string> files;
        // The walk uses error codes, not exceptions. An error ends the loop through its condition
        // and is reported right after it, so a partly read folder is not taken for a complete one.
        for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        {
            if (it->is_directory(ec) && std::find(inner.begin(), inner.end(), it->path().lexically_normal()) != inner.end())
            {
                // Keeps the walk out of this one folder and lets it go on with the folder's
                // siblings.
                it.disable_recursion_pending();
                continue;
            }
            if (it->is_regular_file(ec) && it->path().extension() == ".cs")
                files.push_back(it->path().lexically_relative(folder).generic_string());
        }
        if (ec)
            return Fail(error, "the script folder '" + folder.string() + "' could not be read: " + ec.message());
        if (files.empty())
            return Fail(error, "the script folder '" + folder.string() + "' holds no .cs file");
        // Directory order differs between systems. Sorting fixes the order of the script objects,
        // and so the path IDs CheckAndNumber gives them.
        std::sort(files.begin(), files.end());
        std::map<std::string, std::string> fileOfClass;
        for (const std::string& file : files)
        {
            const std::string stem = fs::path(file).stem().string();
            // A stem with a dot, such as "Player.Input" from Player.Input.cs, is a part of a class
            // and gets no entry of its own.
            if (stem.find('.') != std::string::npos)
                continue;
            // Keyed by the bare name, so a/Player.cs and b/Player.cs clash even though they lie in
            // different folders; both would make an object with the id "Player".
            auto [it, added] = fileOfClass.emplace(stem, file);
            if (!added)
                return Fail(error, "'" + it->second + "' and '" + file + "' both declare the class " + stem +
                                       " (one class per file, named like it)");
        }
        std::map<std::string, Json> partsOfFile; // a class's file -> the paths of its parts
        static const std::regex declaration("\\b(partial\\s+)?(class|struct|interface|enum)\\s+([A-Za-z_][A-Za-z_0-9]*)");
        for (const std::string& file : files)
        {
            const std::string path = (folder / file).string();
            const std::string stem = fs::path(file).stem().string();
            // "Player.Input" gives "Player". Without a dot, find returns npos and substr keeps the
            // whole stem, so owner == stem marks the file that holds the class itself.
            const std::string owner = stem.substr(0, stem.find('.'));
            std::string text, message;
            if (!ReadSourceFile(path, "the script", text, message))
                return Fail(error, message);
            if (owner != stem)
            {
                auto holder = fileOfClass.find(owner);
                // The part has to lie in the same folder as its class's file; a class of that name
                // elsewhere in the tree is not enough.
                if (holder == fileOfClass.end() || fs::path(holder->second).parent_path() != fs::path(file).parent_path())
                    return Fail(error, "'" + file + "' is a part of the class " + owner + ", and no file " + owner +
                                           ".cs beside it holds that class");
                if (!DeclaresPartialType(text, owner))
                    return Fail(error, "'" + file + "' declares no partial class " + owner +
                                           " (a part file adds to the class it is named after)");
            }
            else if (!DeclaresScriptType(text, stem))
                return Fail(error, "'" + file + "' declares no class " + stem + " (a script is named like its class)");
            const std::vector<int> depth = BraceDepths(text);
            for (std::sregex_iterator m(text.begin(), text.end(), declaration), end; m != end; ++m)
            {
                const std::string name = (*m)[3];
                auto other = fileOfClass.find(name);
                // Passed over are the file's own class, partial declarations (how a part file
                // names its class), types no script is named after, and nested types.
                if (name == stem || (*m)[1].matched || other == fileOfClass.end() || depth[m->position(0)] != 0)
                    continue;
                return Fail(error, "'" + file + "' and '" + other->second + "' both declare the class " + name +
                                       " (one class per file, named like it)");
            }
            // The owner was found in fileOfClass above, so the lookup adds nothing. Parts gather
            // in the sorted order of the files, as absolute paths.
            if (owner != stem)
                partsOfFile[fileOfClass[owner]].push_back(fs::absolute(folder / file).lexically_normal().string());
        }
        // A second pass, because a class's object needs its complete list of parts, which is known
        // only after the loop over the files has ended.
        for (const std::string& file : files)
        {
            const std::string stem = fs::path(file).stem().string();
            if (stem.find('.') != std::string::npos)
                continue;
            const std::string path = (folder / file).string();
            DescribedObject object;
            // The id is the class name, which is how the rest of the description can refer to the
            // script.
            object.id = stem;
            object.className = "MonoScript";
            object.hasImport = true;
            object.importer = "csharp";
            object.importPath = path;
            object.fields["m_AssemblyName"] = assembly;
            object.listInScriptManager = true;
            auto parts = partsOfFile.find(file);
            if (parts != partsOfFile.end())
                object.importSettings["parts"] = parts->second;
            if (!Add(std::move(object), error))
                return false;
        }
        return true;
    }

    // Appends the object and indexes its id, or refuses a repeated id and appends nothing.
    bool Add(DescribedObject object, BuildError& error)
    {
        // The list's size before the push is the position the new object will take, so the index
        // entry must be made first.
        if (!m_Index.emplace(object.id, m_Out.objects.size()).second)
            return Fail(error, "the id '" + object.id + "' is used twice in this file");
        m_Out.objects.push_back(std::move(object));
        return true;
    }

    // Each copy's root transform and the parent its entry names link both ways; the parent may
    // stand anywhere in the file, so this runs once every entry is expanded.
    bool LinkParents(BuildError& error)
    {
        // No object is added in this loop, so the pointer and references into m_Out.objects stay
        // valid during each round.
        for (const PendingParent& link : m_Parents)
        {
            error.file = m_Source;
            error.object = link.entry;
            error.className = "use " + link.templateName;
            const DescribedObject* found = nullptr;
            // The innermost copy wins. With the scopes "a/b/" and "a/" the parent "slot" is tried
            // as "a/b/slot", then "a/slot", and last as plain "slot".
            for (const std::string& scope : link.scopes)
                if (!found)
                    found = Find(scope + link.parent);
            if (!found)
                found = Find(link.parent);
            if (!found)
                return Fail(error, "the parent '" + link.parent + "' is not an object of this file");
            if (found->className != "Transform")
                return Fail(error, "the parent '" + link.parent + "' is a " + found->className + ", not a Transform");
            const std::string parentID = found->id;
            DescribedObject& child = m_Out.objects[m_Index[link.child]];
            // The full id is stored, since the short name in the entry may mean different objects
            // in different copies. It replaces whatever father the template gave.
            child.fields["m_Father"] = parentID;
            Json& children = m_Out.objects[m_Index[parentID]].fields["m_Children"];
            // A missing "m_Children" was just created as null by the lookup and becomes an array
            // here. Children listed already are kept, and copies follow them in the order they
            // were expanded.
            if (!children.is_array())
                children = Json::array();
            children.push_back(link.child);
        }
        error.className.clear();
        return true;
    }

private:
    // Gives each folder one spelling, so that entries can be compared as paths: "scripts",
    // "./scripts" and "scripts/" come out the same. `given` must not be empty, because its first
    // character is read; both callers check that.
    std::filesystem::path ScriptFolderPath(const std::string& given) const
    {
        std::filesystem::path path =
            (given[0] == '/' ? std::filesystem::path(given) : std::filesystem::path(m_Folder + given)).lexically_normal();
        return path.has_filename() || !path.has_parent_path() ? path : path.parent_path(); // no trailing '/'
    }

    // What surrounds a use entry. A use "b" inside the copy "a" sees the prefix "a/" and the scope
    // "a/"; the objects it makes then get the prefix "a/b/" and the scopes "a/b/", "a/".
    struct Context
    {
        std::string prefix;              // "" in the description, "<copy id>/" inside a copy
        std::vector<std::string> scopes; // the prefixes of the copies around, innermost first
        std::vector<std::string> chain;  // the templates being expanded, outermost first
    };
    // A parent link to make once the entries are expanded. It holds ids and not pointers, because
    // the object list may move in memory while it still grows.
    struct PendingParent
    {
        std::string child;  // the full id of a copy's root transform
        std::string parent; // as the entry names it
        std::vector<std::string> scopes;
        std::string entry, templateName;
    };

    // The result points into the object list and is valid only until the next Add. An unknown id
    // gives null.
    const DescribedObject* Find(const std::string& id) const
    {
        auto it = m_Index.find(id);
        return it == m_Index.end() ? nullptr : &m_Out.objects[it->second];
    }

    // For mistakes inside a template: the message names the template and its file, while
    // error.object goes on naming the description's entry that led there.
    static bool InTemplate(BuildError& error, const TemplateDefinition& definition, const std::string& message)
    {
        return Fail(error, "template '" + definition.name + "' (" + definition.path + "): " + message);
    }

    // Makes the copies one use entry asks for, calling itself for uses inside the template. The
    // entry is checked and its parameters are bound first. Then each copy substitutes the values,
    // adds its objects, applies "set" and notes its parent link. A failure may leave objects of
    // earlier copies in the list, so the caller has to give up the whole description.
    bool Expand(const Json& entry, const Context& where, BuildError& error)
    {
        // The template this entry is written in, if there is one: a bad use inside a template is
        // that template's mistake and is reported against it. Names in the chain were found in
        // m_Templates before, so the lookup inserts nothing.
        const TemplateDefinition* outer = where.chain.empty() ? nullptr : &m_Templates[where.chain.back()];
        auto fail = [&](const std::string& message) {
            return outer ? InTemplate(error, *outer, message) : Fail(error, message);
        };
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "use" && it.key() != "id" && it.key() != "with" && it.key() != "parent" &&
                it.key() != "set" && it.key() != "at")
                return fail("unknown key '" + it.key() +
                            "' in a use (expected \"use\", \"id\", \"with\", \"parent\", \"set\", \"at\")");
        if (!entry["use"].is_string())
            return fail("\"use\" must name a template");
        const std::string name = entry["use"].get<std::string>();
        if (!entry.contains("id") || !entry["id"].is_string() || entry["id"].get<std::string>().empty())
            return fail("a use of '" + name + "' needs an \"id\" for its copy");
        const std::string id = entry["id"].get<std::string>();
        auto found = m_Templates.find(name);
        if (found == m_Templates.end())
        {
            std::string known;
            for (const auto& [n, unused] : m_Templates)
                known += (known.empty() ? "" : ", ") + n;
            return fail("unknown template '" + name + "' (the description's \"templates\" declare: " +
                        (known.empty() ? std::string("none") : known) + ")");
        }
        const TemplateDefinition& definition = found->second;
        // With the chain X, A, B a use of A is reported as "A -> B -> A"; starting at the first A
        // leaves out X, which only leads into the cycle.
        auto cycleStart = std::find(where.chain.begin(), where.chain.end(), name);
        if (cycleStart != where.chain.end())
        {
            std::string chain;
            for (auto it = cycleStart; it != where.chain.end(); ++it)
                chain += *it + " -> ";
            return fail("the templates use each other in a cycle: " + chain + name);
        }
        // The chain holds the templates already open, so a 16th level still expands and a 17th is
        // refused.
        if (static_cast<int>(where.chain.size()) >= kMaxTemplateDepth)
            return fail("templates nest more than " + std::to_string(kMaxTemplateDepth) + " levels deep");

        std::map<std::string, Json> bindings;
        const Json with = entry.value("with", Json::object());
        if (!with.is_object())
            return fail("\"with\" must be an object of parameter values");
        for (auto it = with.begin(); it != with.end(); ++it)
            if (!definition.parameters.count(it.key()))
                return InTemplate(error, definition, "unknown parameter '" + it.key() + "'");
        // With "at" the entry makes one copy for each position; without it, a single copy.
        const bool many = entry.contains("at");
        if (many && (!entry["at"].is_array() || entry["at"].empty()))
            return fail("\"at\" must be an array of positions, one copy each");
        if (many && !definition.parameters.count("position"))
            return InTemplate(error, definition, "unknown parameter 'position' (\"at\" gives each copy its position)");
        // A value in "with" goes before the default. "position" may stay unbound only with "at",
        // since the copy loop sets it, and there it also replaces a position given in "with".
        for (const auto& [parameter, value] : definition.parameters)
        {
            if (with.contains(parameter))
                bindings[parameter] = with[parameter];
            else if (value)
                bindings[parameter] = *value;
            else if (!(many && parameter == "position"))
                return InTemplate(error, definition, "the parameter '" + parameter + "' has no default and \"with\" gives none");
        }
        const Json set = entry.value("set", Json::object());
        if (!set.is_object())
            return fail("\"set\" must be an object: { <object of the template>: { <fields> } }");
        for (auto it = set.begin(); it != set.end(); ++it)
            if (!it.value().is_object())
                return fail("\"set\" of '" + it.key() + "' must be an object of fields");
        // Null counts as no parent, so a template can hand on a parameter of its own whose default
        // is null.
        if (entry.contains("parent") && !entry["parent"].is_null() && !entry["parent"].is_string())
            return fail("\"parent\" must be the id of a Transform, or null");

        const size_t copies = many ? entry["at"].size() : 1;
        for (size_t n = 0; n < copies; ++n)
        {
            bindings["index"] = n;
            if (many)
                bindings["position"] = entry["at"][n];
            // Copies made by "at" are numbered from 0: "tree" with two positions gives "tree.0"
            // and "tree.1", and inside the copy "wood" they are "wood/tree.0" and "wood/tree.1". A
            // single copy keeps the plain id.
            const std::string copyID = where.prefix + id + (many ? "." + std::to_string(n) : "");
            Context inner;
            inner.prefix = copyID + "/";
            inner.scopes = where.scopes;
            // Scopes grow at the front, for lookup from the inside out; the chain grows at the
            // back, for messages read from the outside in.
            inner.scopes.insert(inner.scopes.begin(), inner.prefix);
            inner.chain = where.chain;
            inner.chain.push_back(name);
            // A fresh duplicate for each copy, because Substitute rewrites it in place and the
            // next copy has other values.
            Json objects = definition.objects;
            std::string unknown;
            // Runs before nested uses are expanded, so their "id", "with", "at" and "parent"
            // already hold this copy's values. This is how a parameter is passed down to an inner
            // template.
            if (!Substitute(objects, bindings, unknown))
                return InTemplate(error, definition, "unknown parameter '$" + unknown + "'");
            // Objects from this position on belong to this copy, nested copies included. The
            // checks below use it to reject a matching id that was in the file before.
            const size_t first = m_Out.objects.size();
            size_t index = 0;
            for (Json& object : objects)
            {
                const std::string where_ = "objects[" + std::to_string(index++) + "]";
                if (!object.is_object())
                    return InTemplate(error, definition, where_ + " must be a JSON object");
                if (object.contains("use"))
                {
                    if (!Expand(object, inner, error))
                        return false;
                    continue;
                }
                if (object.contains("scriptFolder"))
                    return InTemplate(error, definition, "a template holds no script folder");
                DescribedObject made;
                // A separate error, since ParseObjectEntry overwrites the object and class, and
                // the shared one must keep naming the use entry.
                BuildError local;
                if (!ParseObjectEntry(object, definition.folder, made, local))
                    return InTemplate(error, definition,
                                      (local.object.empty() ? where_ : "object '" + local.object + "'") + ": " + local.message);
                made.id = inner.prefix + made.id;
                made.scopes = inner.scopes;
                // Tested ahead of Add so that the message can name the template. Add cannot fail
                // after this, which is why its result is not looked at.
                if (m_Index.count(made.id))
                    return InTemplate(error, definition, "the copy's id '" + made.id + "' is already used in this file");
                Add(std::move(made), error);
            }
            for (auto it = set.begin(); it != set.end(); ++it)
            {
                // The prefix is put in front of the key, so "set" also reaches into nested copies:
                // "wheel/mesh" in the copy "car" finds "car/wheel/mesh".
                auto target = m_Index.find(inner.prefix + it.key());
                if (target == m_Index.end() || target->second < first)
                    return InTemplate(error, definition, "\"set\" names '" + it.key() + "', which the template does not make");
                // The patch comes after substitution and merges key by key, so it wins over
                // parameters but leaves the fields it does not name.
                MergeInto(m_Out.objects[target->second].fields, it.value());
            }
            auto root = m_Index.find(inner.prefix + definition.root);
            if (root == m_Index.end() || root->second < first)
                return InTemplate(error, definition, "the root '" + definition.root + "' is not an object of the template");
            if (entry.contains("parent") && entry["parent"].is_string())
            {
                // The Transform is searched for only when a parent is named, so a template whose
                // root has none can still be used without one.
                const std::string* transform = nullptr;
                for (size_t i = first; i < m_Out.objects.size() && transform == nullptr; ++i)
                {
                    const DescribedObject& o = m_Out.objects[i];
                    const Json owner = o.fields.value("m_GameObject", Json());
                    // Equal scopes keep out the Transforms of nested copies, whose scope lists are
                    // longer. The owner may be written as the template's short id or as the full
                    // one.
                    if (o.className == "Transform" && o.scopes == inner.scopes &&
                        (owner == definition.root || owner == inner.prefix + definition.root))
                        transform = &o.id;
                }
                if (transform == nullptr)
                    return InTemplate(error, definition,
                                      "the root '" + definition.root + "' has no Transform to link to the parent");
                // The parent is looked up from where the use stands, so the scopes around the
                // entry are stored and not those of the new copy. The id is copied here, before
                // further objects can move the list and leave `transform` dangling.
                m_Parents.push_back({*transform, entry["parent"].get<std::string>(), where.scopes, error.object, name});
            }
        }
        return true;
    }

    DescribedFile& m_Out;
    std::string m_Source, m_Folder;
    // Filled by LoadTemplates and not added to afterwards, so Expand can hold references to
    // definitions throughout its recursion.
    std::map<std::string, TemplateDefinition> m_Templates;
    std::unordered_map<std::string, size_t> m_Index; // id -> index in m_Out.objects
    std::vector<PendingParent> m_Parents;
    std::vector<std::filesystem::path> m_ScriptFolders;
};
} // namespace

// Replaces `out` once the header keys have passed; if a later check fails, it may hold part of the
// objects and should not be used. On success the error is cleared.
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
        if (it.key() != "file" && it.key() != "output" && it.key() != "objects" && it.key() != "templates" &&
            it.key() != "addTo")
            return Fail(error, "unknown key '" + it.key() +
                                   "' (expected \"file\", \"output\", \"objects\", \"templates\", or \"addTo\")");
    // An addition names the target file under "addTo" and has no output of its own; MergeAdditions
    // later moves its objects and drops the rest.
    const bool addition = root.contains("addTo");
    if (addition && (root.contains("file") || root.contains("output")))
        return Fail(error, "an \"addTo\" description adds objects to another one's file: it has no \"file\" or \"output\"");
    const char* fileKey = addition ? "addTo" : "file";
    if (!root.contains(fileKey) || !root[fileKey].is_string() || root[fileKey].get<std::string>().empty())
        return Fail(error, std::string("\"") + fileKey + "\" must name the serialized file (for instance \"mainData\")");

    out = DescribedFile();
    out.sourcePath = sourcePath;
    out.file = root[fileKey].get<std::string>();
    out.addsToFile = addition;
    error.file = out.file;
    // Without "output" the file's own name is used, less a leading "library/" of 8 characters:
    // "library/extra.assets" is written as "extra.assets".
    if (root.contains("output"))
    {
        if (!root["output"].is_string())
            return Fail(error, "\"output\" must be a string");
        out.output = root["output"].get<std::string>();
    }
    else
        out.output = out.file.rfind("library/", 0) == 0 ? out.file.substr(8) : out.file;
    // Applies to the name derived from "file" as well, not just to one given as "output".
    if (!IsSafeRelativePath(out.output))
        return Fail(error, "output path '" + out.output + "' must stay inside the output folder");

    if (!root.contains("objects") || !root["objects"].is_array())
        return Fail(error, "\"objects\" must be an array");
    const std::string folder = FolderOf(sourcePath);
    Expansion expansion(out, sourcePath, folder);
    // Has to see the whole list before the first entry is expanded, because the entry for an inner
    // folder may stand after the one for the folder around it.
    expansion.NoteScriptFolders(root["objects"]);
    if (root.contains("templates") && !expansion.LoadTemplates(root["templates"], error))
        return false;
    // Only a starting size, since one use or script folder can add many objects.
    out.objects.reserve(root["objects"].size());
    size_t index = 0;
    for (Json& entry : root["objects"])
    {
        // Stands in for the id until one has been read, so the first entry is reported as "#0".
        error.object = "#" + std::to_string(index++);
        if (!entry.is_object())
            return Fail(error, "each object must be a JSON object");
        // An entry with both "use" and "scriptFolder" goes this way and is refused by Expand as
        // having an unknown key.
        if (entry.contains("use"))
        {
            if (!expansion.ExpandUse(entry, error))
                return false;
            continue;
        }
        if (entry.contains("scriptFolder"))
        {
            if (!expansion.ExpandScriptFolder(entry, error))
                return false;
            continue;
        }
        DescribedObject object;
        if (!ParseObjectEntry(entry, folder, object, error))
            return false;
        if (!expansion.Add(std::move(object), error))
            return false;
        // Otherwise a mistake in the next entry would be reported with this object's class.
        error.className.clear();
    }
    if (!expansion.LinkParents(error))
        return false;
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

// Each addition is folded into the description that makes its file and then removed from the set,
// so afterwards each remaining entry stands for one file to write. The order of the set does not
// matter for finding the target.
bool MergeAdditions(std::vector<DescribedFile>& files, BuildError& error)
{
    // The index moves on only past descriptions that stay; after an erase the next one has slid
    // into position i.
    for (size_t i = 0; i < files.size();)
    {
        if (!files[i].addsToFile)
        {
            ++i;
            continue;
        }
        error = BuildError();
        error.file = files[i].sourcePath;
        DescribedFile* target = nullptr;
        // If two descriptions make the same file the later one is taken here, and CheckAndNumber
        // refuses the set afterwards.
        for (DescribedFile& other : files)
            if (!other.addsToFile && other.file == files[i].file)
                target = &other;
        if (target == nullptr)
            return Fail(error, "\"addTo\": no description of this build makes the file '" + files[i].file + "'");
        // Collected anew for each addition, so it includes the objects that earlier additions
        // brought to the same target.
        std::unordered_set<std::string> ids;
        for (const DescribedObject& object : target->objects)
            ids.insert(object.id);
        for (DescribedObject& object : files[i].objects)
        {
            if (!ids.insert(object.id).second)
            {
                error.object = object.id;
                return Fail(error, "the id '" + object.id + "' is used in " + target->sourcePath + " already");
            }
            target->objects.push_back(std::move(object));
        }
        // Erasing shifts the later descriptions, so `target` must not be used after this.
        files.erase(files.begin() + static_cast<std::ptrdiff_t>(i));
    }
    error = BuildError();
    return true;
}

// Numbers each file on its own in two passes: given path IDs are checked first, then the other
// objects get numbers above the largest. With nothing reserved, objects given as none, 5, none end
// up as 6, 5, 7; the gap below 5 stays open.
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
        // Starting from the reserved count keeps the automatic numbers above the reserved ones.
        int64_t largest = file.reservedPathIDs;
        for (const DescribedObject& object : file.objects)
        {
            if (object.pathID == 0)
                continue;
            // emplace leaves an existing entry alone, so on a clash `it` still holds the id of the
            // object that took the number first.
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
            // Tested before counting up, so the last number given is at most INT32_MAX. One object
            // with that pathID is enough to leave none for the unnumbered ones.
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
