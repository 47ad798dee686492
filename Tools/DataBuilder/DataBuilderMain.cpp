// talmar-databuilder: builds serialized data files from descriptions, and dumps them back.
#include "Tools/DataBuilder/Builder.h"
#include "Tools/DataBuilder/Dumper.h"
#include "Tools/DataBuilder/Importers.h"
#include "Tools/DataBuilder/SourceFile.h"
#include "Tools/DataBuilder/TextureImporter.h"

#include "PlatformDependent/CommonWebPlugin/StreamedBundleFormat.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// Runs the command line: main picks a handler by the first argument, and a handler with arguments
// of its own reads them from argv[2] on. A handler returns the process exit status, so a failure
// is passed up as the result of Usage or Fail, which print to stderr. What a command produces on
// the console goes to stdout, so it can be piped apart from the messages. Usage and the help
// command share the usage text, so a changed option needs editing there and in the longer command
// list.
const char kUsage[] =
    "usage: talmar-databuilder build -o <output folder> [-r <assembly.dll>]... [--import-root <folder>]...\n"
    "                                <description.json>...\n"
    "       talmar-databuilder dump <serialized file> [--name <file name>] [-o <description.json>]\n"
    "       talmar-databuilder bundle -o <bundle.talmar3d> [<name>=]<file>...\n"
    "       talmar-databuilder classes\n"
    "       talmar-databuilder importers\n";

// What --help prints after the usage: one sentence a command and option.
const char kCommands[] =
    "\n"
    "Commands:\n"
    "  build      Turn JSON descriptions into serialized files in the output folder (docs/data-description.md);\n"
    "             -r adds an assembly the descriptions' C# scripts are compiled against, --import-root a\n"
    "             folder tree that import sources may lie in besides their description's own.\n"
    "  dump       Print a serialized file back as a JSON description (building it gives the same bytes);\n"
    "             --name gives the file's name as the engine addresses it (default: its file name), -o\n"
    "             writes the description to a file.\n"
    "  bundle     Pack built files into a streamed bundle, each under its file name or the name given\n"
    "             before \"=\".\n"
    "  classes    List the engine classes a description can make.\n"
    "  importers  List the importers of source files and the classes each makes.\n"
    "  help       Print this help (also --help, -h) and exit with status 0.\n"
    "Exit status: 0 on success, 1 when a file cannot be built, read or written (the message names it), 2 for\n"
    "a bad command line.\n";

// Prints the problem and hands back status 2, so a handler ends with a single return statement and
// scripts can tell a wrong command line from a file that failed.
int Usage(const char* problem)
{
    std::fprintf(stderr, "talmar-databuilder: %s\n%s(talmar-databuilder --help explains the commands)\n", problem,
                 kUsage);
    return 2;
}

int Fail(const DataBuilder::BuildError& error)
{
    std::fprintf(stderr, "talmar-databuilder: %s\n", error.ToString().c_str());
    return 1;
}

int RunBuild(int argc, char** argv)
{
    std::string output;
    std::vector<std::string> descriptions;
    DataBuilder::BuildOptions options;
    for (int i = 2; i < argc; ++i)
    {
        // An option's value is whatever follows it, and ++i steps over it, so "-o -x" takes "-x"
        // as the folder. A second -o replaces the first, while -r and --import-root add up in the
        // order given.
        if (std::strcmp(argv[i], "-o") == 0)
        {
            if (i + 1 >= argc)
                return Usage("-o needs a folder");
            output = argv[++i];
        }
        else if (std::strcmp(argv[i], "-r") == 0)
        {
            if (i + 1 >= argc)
                return Usage("-r needs an assembly");
            options.references.push_back(argv[++i]);
        }
        else if (std::strcmp(argv[i], "--import-root") == 0)
        {
            if (i + 1 >= argc)
                return Usage("--import-root needs a folder");
            options.importRoots.push_back(argv[++i]);
        }
        else if (argv[i][0] == '-')
            return Usage((std::string("unknown option ") + argv[i]).c_str());
        else
            descriptions.push_back(argv[i]);
    }
    // Checked after the loop because options and descriptions may come in any order.
    if (output.empty())
        return Usage("build needs -o <output folder>");
    if (descriptions.empty())
        return Usage("build needs at least one description");
    DataBuilder::BuildError error;
    if (!DataBuilder::BuildDescriptionFiles(descriptions, output, error, options))
        return Fail(error);
    return 0;
}

int RunDump(int argc, char** argv)
{
    std::string input, name, output;
    for (int i = 2; i < argc; ++i)
    {
        // Both options take one value and share this branch; the second character tells them
        // apart, 'o' in "-o" and '-' in "--name".
        if (std::strcmp(argv[i], "-o") == 0 || std::strcmp(argv[i], "--name") == 0)
        {
            if (i + 1 >= argc)
                return Usage("option needs a value");
            (argv[i][1] == 'o' ? output : name) = argv[i + 1];
            // Stepping past the value has to wait until here, since the choice between output and
            // name still reads argv[i].
            ++i;
        }
        else if (argv[i][0] == '-')
            return Usage((std::string("unknown option ") + argv[i]).c_str());
        else if (input.empty())
            input = argv[i];
        else
            return Usage("dump takes one serialized file");
    }
    if (input.empty())
        return Usage("dump needs a serialized file");
    // The registry must be filled before the dump, because the reader asks the engine for the
    // class name of each stored object.
    DataBuilder::InitializeBuilderEngine();
    DataBuilder::Json description;
    DataBuilder::BuildError error;
    if (!DataBuilder::DumpFile(input, name, description, error))
        return Fail(error);
    std::string text = DataBuilder::DescriptionToText(description);
    if (output.empty())
    {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << text;
    // One check covers both failures: a file that did not open leaves the stream failed, and
    // flushing brings out a write error that buffering would hold back until the destructor.
    if (!out.flush())
    {
        // Starts from an empty error so that the message names the output file and nothing left
        // from the dump.
        error = DataBuilder::BuildError();
        error.file = output;
        error.message = "cannot write the description";
        return Fail(error);
    }
    return 0;
}
// Packs built files into a streamed bundle; each is stored under its file name or the name given.
int RunBundle(int argc, char** argv)
{
    std::string output;
    std::vector<StreamedBundleInputFile> files;
    DataBuilder::BuildError error;
    for (int i = 2; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "-o") == 0)
        {
            if (i + 1 >= argc)
                return Usage("-o needs a bundle file");
            output = argv[++i];
            continue;
        }
        std::string argument = argv[i];
        // The first '=' splits the argument: "data/main=out/a" stores out/a under the name
        // data/main. A path that itself holds '=' therefore needs a name in front of it.
        size_t equals = argument.find('=');
        StreamedBundleInputFile file;
        std::string path = equals == std::string::npos ? argument : argument.substr(equals + 1);
        // Without a name the part after the last '/' is used. When there is no '/', npos + 1 wraps
        // to 0 and the whole path is the name.
        file.name = equals == std::string::npos ? path.substr(path.find_last_of('/') + 1) : argument.substr(0, equals);
        std::string bytes;
        // Files are read while the arguments are still being parsed, so an unreadable file is
        // reported with status 1 even when -o is missing too.
        if (!DataBuilder::ReadSourceFile(path, "the file to bundle", bytes, error.message))
        {
            error.file = path;
            return Fail(error);
        }
        file.data.assign(bytes.begin(), bytes.end());
        files.push_back(std::move(file));
    }
    if (output.empty() || files.empty())
        return Usage("bundle needs -o <bundle file> and at least one file");
    std::string message;
    if (!WriteStreamedBundle(files, output, &message))
    {
        error.file = output;
        error.message = message;
        return Fail(error);
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    // argv[1] is read right below, so a bare call has to be turned away first.
    if (argc < 2)
        return Usage("no command");
    std::string command = argv[1];
    if (command == "build")
        return RunBuild(argc, argv);
    if (command == "dump")
        return RunDump(argc, argv);
    if (command == "bundle")
        return RunBundle(argc, argv);
    if (command == "classes")
    {
        for (const std::string& name : DataBuilder::BuildableClassNames())
            std::printf("%s\n", name.c_str());
        return 0;
    }
    if (command == "importers")
    {
        DataBuilder::RegisterEngineImporters();
        for (const DataBuilder::Importer& importer : DataBuilder::GetImporters())
        {
            std::string classes;
            for (const std::string& c : importer.classNames)
                classes += (classes.empty() ? "" : ", ") + c;
            // Either kind of function makes an importer available; otherwise the reason it is
            // pending is shown. The temporary strings live until printf returns, so their c_str()
            // pointers stay valid for the call.
            std::printf("%-8s %-12s %s\n", importer.name.c_str(), classes.c_str(),
                        (importer.function || importer.companionFunction) ? "available" : ("hook: " + importer.pendingReason).c_str());
        }
        return 0;
    }
    if (command == "--help" || command == "-h" || command == "help")
    {
        // Asked-for help goes to stdout with status 0, unlike the same usage text after a mistake.
        std::fputs(kUsage, stdout);
        std::fputs(kCommands, stdout);
        return 0;
    }
    return Usage(("unknown command '" + command + "'").c_str());
}
