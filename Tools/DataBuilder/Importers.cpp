// The builder's importers: raw text files now, and the hooks that later subsystems fill in.
#include "Tools/DataBuilder/Importers.h"

#include "Tools/DataBuilder/SourceFile.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Keeps the table of importers by name and implements the text and C# ones.
// RegisterBuiltinImporters fills the table with working importers and with hooks that have no
// function yet, which a later registration under the same name replaces. A C# script is handled in
// two stages: ImportCSharp checks the source and fills the MonoScript fields, and once the objects
// are made FinishCSharp groups the sources by assembly and runs mcs on each group. Both stages
// read the 'parts' setting through ScriptParts, and failures come back as false with a message.
extern char** environ;

namespace DataBuilder
{
namespace
{
// A static inside the function is built on the first call, so a registration can come before
// anything else in this file has run.
std::vector<Importer>& Registry()
{
    static std::vector<Importer> importers;
    return importers;
}

std::string FileStem(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    // Only the last extension goes: "ui/Menu.Main.cs" gives "Menu.Main". A name whose only dot is
    // its first character is kept whole.
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// TextAsset: the bytes go to m_Script unchanged (text assets may hold any bytes).
bool ImportText(const ImportContext& context, Json& fields, std::string& error)
{
    std::string bytes;
    if (!ReadSourceFile(context.sourcePath, "the source file", bytes, error))
        return false;
    fields["m_Name"] = FileStem(context.sourcePath);
    // A JSON string holds UTF-8, so other bytes are stored as an object with a hex string, high
    // digit first: the bytes ff 0a become "ff0a".
    if (IsValidUTF8(bytes))
        fields["m_Script"] = bytes;
    else
    {
        static const char kDigits[] = "0123456789abcdef";
        std::string hex;
        for (unsigned char c : bytes)
        {
            hex.push_back(kDigits[c >> 4]);
            hex.push_back(kDigits[c & 15]);
        }
        fields["m_Script"] = Json::object({{"hex", hex}});
    }
    return true;
}
// Runs a program with an argument list (no shell), collecting what it prints. The exit status, or
// -1 when it could not be started.
int RunProgram(const std::vector<std::string>& arguments, std::string& output)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output and standard error share one pipe, so the compiler's messages are caught
    // whichever stream it uses.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    // The pointers borrow the strings' memory, so 'arguments' must stay unchanged until the spawn;
    // the list must hold at least the program's name.
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to be closed before reading, or the loop below would
    // never see the end of the pipe and would hang.
    close(pipeEnds[1]);
    char buffer[4096];
    ssize_t n;
    // Drained before waitpid: a child that prints more than the pipe holds would block, and
    // waiting for it first would never end.
    while ((n = read(pipeEnds[0], buffer, sizeof(buffer))) > 0)
        output.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    // Checked only after the pipe and the actions are released, so a failed start leaks neither.
    if (spawned != 0)
        return -1;
    int status = 0;
    // A child ended by a signal has no exit status and gives -1 as well.
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// The assembly unless the description's own 'm_AssemblyName' is applied over it; FinishCSharp
// reads the final value.
const char kDefaultScriptAssembly[] = "Assembly-CSharp.dll";

// The files of a script's "parts" setting (the other files of its partial class), resolved like
// any file a setting names; false with a message when the setting is not a list of file names.
bool ScriptParts(const ImportContext& context, std::vector<std::string>& paths, std::string& error)
{
    // Having no parts is normal: the paths are left as they are and the call succeeds.
    if (!context.settings.contains("parts"))
        return true;
    const Json& parts = context.settings["parts"];
    // An empty list passes, since all_of holds for no elements.
    const bool listed = parts.is_array() && std::all_of(parts.begin(), parts.end(), [](const Json& part) {
        return part.is_string() && !part.get<std::string>().empty();
    });
    if (!listed)
    {
        error = "'parts' must be a list of the C# files that hold the rest of the class";
        return false;
    }
    for (const Json& part : parts)
    {
        std::string path;
        if (!ResolveSettingFile(context, part.get<std::string>(), path, error))
            return false;
        paths.push_back(path);
    }
    return true;
}

// MonoScript from a C# source: the class named like the file, its namespace, its assembly. The
// source must declare that class; the assembly is compiled when every script is made.
bool ImportCSharp(const ImportContext& context, Json& fields, std::string& error)
{
    std::string source;
    if (!ReadSourceFile(context.sourcePath, "the source file", source, error))
        return false;
    std::string className = FileStem(context.sourcePath);
    // This also lets the name go unescaped into the patterns of DeclaresScriptType and
    // DeclaresPartialType. "Menu.Main" is refused here because of its dot.
    if (!std::regex_match(className, std::regex("[A-Za-z_][A-Za-z_0-9]*")))
    {
        error = "'" + context.sourcePath + "': a script file is named like its class, and '" + className +
                "' is not a class name";
        return false;
    }
    if (!DeclaresScriptType(source, className))
    {
        error = "'" + context.sourcePath + "' declares no class " + className + " (a script's class is named like its file)";
        return false;
    }
    std::vector<std::string> parts;
    if (!ScriptParts(context, parts, error))
        return false;
    // The texts are read just to check them, so a wrong part is reported against its own script
    // and not later as a compiler error.
    for (const std::string& part : parts)
    {
        std::string text;
        if (!ReadSourceFile(part, "the part", text, error))
            return false;
        if (!DeclaresPartialType(text, className))
        {
            error = "'" + part + "' declares no partial class " + className + " (a part adds to its script's class)";
            return false;
        }
    }
    std::smatch space;
    std::string nameSpace;
    // Takes the first namespace in the text, dots included ("Game.UI"); without one the field is
    // an empty string.
    if (std::regex_search(source, space, std::regex("\\bnamespace\\s+([A-Za-z_][A-Za-z_0-9.]*)")))
        nameSpace = space[1];
    fields["m_Name"] = className;
    fields["m_ClassName"] = className;
    fields["m_Namespace"] = nameSpace;
    fields["m_AssemblyName"] = kDefaultScriptAssembly;
    return true;
}

// The dialect's assemblies ("Assembly-TalmarScript…"): their scripts use the dialect's runtime.
bool IsDialectAssembly(const std::string& name)
{
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    return name.rfind("Assembly-TalmarScript", 0) == 0;
}

const char kDialectRuntime[] = "TalmarScript.Lang.dll";

// The dialect's runtime among the -r assemblies or beside one of them; empty when it is in neither.
std::string FindDialectRuntime(const std::vector<std::string>& references)
{
    std::error_code ec;
    // A runtime given explicitly wins over one found in a folder, so this loop finishes before any
    // folder is searched.
    for (const std::string& reference : references)
        if (std::filesystem::path(reference).filename() == kDialectRuntime)
            return reference;
    for (const std::string& reference : references)
    {
        std::filesystem::path beside = std::filesystem::path(reference).parent_path() / kDialectRuntime;
        // The error_code form makes a path that cannot be examined count as absent instead of
        // throwing.
        if (std::filesystem::is_regular_file(beside, ec))
            return beside.string();
    }
    return std::string();
}

// Compiles the sources of each assembly together into <Data>/Managed. First-pass assemblies come
// first, the game's before the dialect's: game first pass, dialect first pass, game, dialect. Each
// references the -r assemblies and those compiled before it, except that a game assembly never
// references a dialect one; a dialect assembly also references the dialect's runtime.
bool FinishCSharp(const std::vector<ImportedObject>& objects, std::string& error)
{
    // Keeps the assemblies in the order first met, which the map, sorted by name, would lose.
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::string>> sources;
    for (const ImportedObject& object : objects)
    {
        std::string assembly = object.fields.value("m_AssemblyName", std::string());
        // The name is appended to the Managed folder, so it may not hold a path. The length test
        // comes before the comparison of the last four characters and demands something in front
        // of ".dll".
        if (assembly.empty() || assembly.find('/') != std::string::npos || assembly.find("..") != std::string::npos ||
            assembly.size() < 5 || assembly.compare(assembly.size() - 4, 4, ".dll") != 0)
        {
            error = "object '" + object.context.objectID +
                    "' (MonoScript): field 'm_AssemblyName': must be a file name ending in .dll, not '" + assembly + "'";
            return false;
        }
        if (!sources.count(assembly))
            order.push_back(assembly);
        sources[assembly].push_back(object.context.sourcePath);
        std::vector<std::string> parts;
        // The resolved paths are not kept on the object, so the setting is read a second time
        // here.
        if (!ScriptParts(object.context, parts, error))
            return false;
        sources[assembly].insert(sources[assembly].end(), parts.begin(), parts.end());
    }
    // The output folder and the references below come from the first object, so there must be one.
    if (objects.empty())
        return true;
    // Gives 0 for the game's first pass, 1 for the dialect's first pass, 2 for the game and 3 for
    // the dialect; the stable sort keeps assemblies of equal rank in the order first met.
    auto rank = [](const std::string& name) {
        return (name.find("-firstpass") != std::string::npos ? 0 : 2) + (IsDialectAssembly(name) ? 1 : 0);
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
    std::filesystem::path managed = std::filesystem::path(objects[0].context.outputFolder) / "Managed";
    std::error_code ec;
    std::filesystem::create_directories(managed, ec);
    const std::vector<std::string>& given = objects[0].context.references;
    std::vector<std::pair<std::string, std::string>> compiled; // (assembly, path)
    for (const std::string& assembly : order)
    {
        std::string out = (managed / assembly).string();
        std::vector<std::string> arguments = {"mcs", "-nologo", "-target:library", "-sdk:4.5", "-debug", "-out:" + out};
        for (const std::string& reference : given)
            arguments.push_back("-r:" + reference);
        if (IsDialectAssembly(assembly))
        {
            const std::string runtime = FindDialectRuntime(given);
            if (runtime.empty())
            {
                error = "compiling " + assembly + " failed: the dialect's runtime " + kDialectRuntime +
                        " is neither given with -r nor beside a -r assembly";
                return false;
            }
            // The runtime may itself be one of the -r assemblies, which the loop above has already
            // added.
            if (std::find(given.begin(), given.end(), runtime) == given.end())
                arguments.push_back("-r:" + runtime);
        }
        // For example, Assembly-CSharp.dll (rank 2) is compiled after a dialect first pass (rank
        // 1) but does not reference it, while a dialect assembly references everything compiled so
        // far.
        for (const auto& [name, path] : compiled)
            if (IsDialectAssembly(assembly) || !IsDialectAssembly(name))
                arguments.push_back("-r:" + path);
        for (const std::string& source : sources[assembly])
            arguments.push_back(source);
        std::string output;
        int status = RunProgram(arguments, output);
        if (status != 0)
        {
            // Warnings may come before the error, so the first line with "error" in it is quoted;
            // if there is none, the whole output is.
            std::string firstError = output;
            std::istringstream lines(output);
            for (std::string line; std::getline(lines, line);)
                if (line.find("error") != std::string::npos)
                {
                    firstError = line;
                    break;
                }
            error = "compiling " + assembly + (status < 0 ? " failed: mcs could not be run" : " failed: " + firstError);
            return false;
        }
        // Recorded only after success, so each later -r names an assembly that was compiled.
        compiled.emplace_back(assembly, out);
    }
    return true;
}
} // namespace

bool DeclaresScriptType(const std::string& text, const std::string& name)
{
    // The name is used as part of the pattern and must be a plain identifier. The closing word
    // boundary keeps "class Door" from matching "class DoorFrame".
    const std::regex type("\\b(class|struct|interface|enum)\\s+" + name + "\\b");
    // The excluded characters hold the match within one declaration. "delegate int Pick<T>(T a)"
    // declares Pick, found by the '<' after the name.
    const std::regex delegate("\\bdelegate\\s+[^;(){}]*\\b" + name + "\\s*[(<]");
    return std::regex_search(text, type) || std::regex_search(text, delegate);
}

bool DeclaresPartialType(const std::string& text, const std::string& name)
{
    return std::regex_search(text, std::regex("\\bpartial\\s+(class|struct|interface)\\s+" + name + "\\b"));
}

void RegisterImporter(const Importer& importer)
{
    for (Importer& existing : Registry())
        if (existing.name == importer.name)
        {
            // Overwrites in place, so the entry keeps its position and pointers to it now see the
            // new importer.
            existing = importer;
            return;
        }
    Registry().push_back(importer);
}

// Points into the registry: registering a new name may move the entries, so don't keep the pointer
// across registrations.
const Importer* FindImporter(const std::string& name)
{
    for (const Importer& importer : Registry())
        if (importer.name == name)
            return &importer;
    return nullptr;
}

const std::vector<Importer>& GetImporters() { return Registry(); }

bool ResolveSettingFile(const ImportContext& context, const std::string& name, std::string& path, std::string& error)
{
    // Plain joining works because the folder is empty or ends in '/': "data/" and "Door.cs" give
    // "data/Door.cs".
    path = !name.empty() && name[0] == '/' ? name : context.descriptionFolder + name;
    return context.descriptionPath.empty() ||
           IsImportSourceAllowed(context.descriptionPath, context.importRoots, path, error);
}

void RegisterBuiltinImporters()
{
    static bool done = false;
    if (done)
        return;
    // Running the registrations again would put the empty hooks back over importers registered
    // since under the same names.
    done = true;
    // The values follow the order of Importer's fields: name, classes, function, pending reason,
    // finish, setting keys, companion function, companion classes.
    RegisterImporter({"text", {"TextAsset"}, &ImportText, "", nullptr, {}, nullptr, {}});
    RegisterImporter({"csharp", {"MonoScript"}, &ImportCSharp, "", &FinishCSharp, {"parts"}, nullptr, {}});
    // Hooks: each names the class it will fill; the subsystem that brings the class registers
    // the function here (RegisterImporter with the same name).
    RegisterImporter({"texture", {"Texture2D"}, nullptr, "PNG/JPEG images become Texture2D image data once textures exist", nullptr, {}, nullptr, {}});
    RegisterImporter({"audio", {"AudioClip"}, nullptr, "audio clips keep the encoded file once audio exists", nullptr, {}, nullptr, {}});
    RegisterImporter({"shader", {"Shader"}, nullptr, "shader text is imported once shaders exist", nullptr, {}, nullptr, {}});
    RegisterImporter({"mesh", {"Mesh"}, nullptr, "procedural shapes and text meshes are imported once meshes exist", nullptr, {}, nullptr, {}});
}
} // namespace DataBuilder
