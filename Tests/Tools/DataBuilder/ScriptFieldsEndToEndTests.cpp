// Script fields from description to player: the data builder writes a behaviour with one field of
// each supported kind (ScriptFieldsFixture), the player loads it and the script's Awake checks every
// value. The same data under a script whose fields changed since the build loads with the script's
// defaults and the layout message, and the run still ends cleanly. Dumped and built again, the
// files come out the same.
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
fs::path BinaryDir()
{
    const char* binary = std::getenv("TALMAR_BINARY_DIR");
    return binary && *binary ? binary : TALMAR_TEST_BINARY_DIR;
}

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

ProgramRun RunPlayer(const fs::path& bundle)
{
    return RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--frames", "3", bundle.string()});
}

TEST(ScriptFieldsInThePlayer, EveryFieldKindWrittenByTheBuilderReadsBackInAwake)
{
    const fs::path bundle = TALMAR_FIELDS_BUNDLE;
    ASSERT_TRUE(fs::exists(bundle / "Data" / "mainData")) << "build the ScriptFieldsBundle target first";
    ProgramRun run = RunPlayer(bundle);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(MessagesStartingWith(run, "FieldKinds result: "), std::vector<std::string>{"FieldKinds result: PASS"})
        << run.output;
    EXPECT_EQ(run.output.find("differs"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("corrupted"), std::string::npos) << run.output;
}

TEST(ScriptFieldsInThePlayer, AScriptChangedAfterTheBuildKeepsItsDefaultsWithOneMessage)
{
    // The fixture's scripts with one field added to FieldKinds, compiled by the builder alone.
    const fs::path scratch = BinaryDir() / "Testing" / "ScriptFieldsChanged";
    fs::remove_all(scratch);
    fs::create_directories(scratch / "Scripts");
    const fs::path fixture = TALMAR_FIELDS_FIXTURE;
    std::string source = ReadText(fixture / "Scripts" / "FieldKinds.cs");
    const std::string anchor = "    public bool flag = false;\n";
    ASSERT_NE(source.find(anchor), std::string::npos);
    source.replace(source.find(anchor), anchor.size(), anchor + "    public int added = 5;\n");
    std::ofstream(scratch / "Scripts" / "FieldKinds.cs") << source;
    fs::copy_file(fixture / "Scripts" / "Partner.cs", scratch / "Scripts" / "Partner.cs");
    std::ofstream(scratch / "scripts.json") << R"({"file": "sharedassets0.assets", "objects": [
        {"id": "FieldKinds", "class": "MonoScript", "import": {"importer": "csharp", "path": "Scripts/FieldKinds.cs"}},
        {"id": "Partner", "class": "MonoScript", "import": {"importer": "csharp", "path": "Scripts/Partner.cs"}}]})";
    ProgramRun compiled = RunProgram({TALMAR_DATABUILDER_TOOL, "build", "-o", (scratch / "compiled").string(), "-r",
                                      TALMAR_FIELDS_ENGINE_DLL, (scratch / "scripts.json").string()});
    ASSERT_EQ(compiled.status, 0) << compiled.output;

    // The built bundle, with the changed assembly in place of the one it was built with.
    fs::copy(TALMAR_FIELDS_BUNDLE, scratch / "bundle", fs::copy_options::recursive);
    for (const char* file : {"Assembly-CSharp.dll", "Assembly-CSharp.dll.mdb"})
        fs::copy_file(scratch / "compiled" / "Managed" / file, scratch / "bundle" / "Data" / "Managed" / file,
                      fs::copy_options::overwrite_existing);

    ProgramRun run = RunPlayer(scratch / "bundle");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> results = MessagesStartingWith(run, "FieldKinds result: ");
    ASSERT_EQ(results.size(), 1u) << run.output;
    // Every described value is missing: each field has its initial value again (only "nothing",
    // described as null, matches that).
    EXPECT_EQ(results[0], "FieldKinds result: FAIL flag small count ratio precise text mood size v2 v3 v4 turn area "
                          "tint tint32 layers matrix curve item shelf ints floats bytes flags names moods points intList stringList "
                          "colorList items target targetTransform partner note transforms gameObjects hidden");
    const std::string message = "The serialized layout of script 'FieldKinds, Assembly-CSharp.dll' in file 'mainData' "
                                "differs from the script's current layout; its objects are loaded with the script's "
                                "defaults";
    EXPECT_EQ(MessagesStartingWith(run, message).size(), 1u) << run.output;
    EXPECT_EQ(run.output.find("corrupted"), std::string::npos) << run.output;
}
TEST(ScriptFieldsInThePlayer, DumpBuildDumpKeepsEveryScriptField)
{
    const fs::path data = fs::path(TALMAR_FIELDS_BUNDLE) / "Data";
    const fs::path scratch = BinaryDir() / "Testing" / "ScriptFieldsRoundTrip";
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    std::vector<std::string> dumps;
    for (const char* file : {"mainData", "sharedassets0.assets"})
    {
        const std::string dump = (scratch / (std::string(file) + ".json")).string();
        ProgramRun run = RunProgram({TALMAR_DATABUILDER_TOOL, "dump", (data / file).string(), "-o", dump});
        ASSERT_EQ(run.status, 0) << run.output;
        dumps.push_back(dump);
    }
    // The behaviour's fields are all in the dump, e.g. the byte array and the nested list.
    const std::string mainDump = ReadText(dumps[0]);
    for (const char* field :
         {"\"bytes\": {", "\"rest\": [", "\"tint32\": {", "\"partner\": \"", "\"hidden\": 42", "\"m_PostInfinity\": 0"})
        EXPECT_NE(mainDump.find(field), std::string::npos) << field;

    std::vector<std::string> build = {TALMAR_DATABUILDER_TOOL, "build", "-o", (scratch / "again").string(), "-r",
                                      TALMAR_FIELDS_ENGINE_DLL, "-r", (data / "Managed" / "Assembly-CSharp.dll").string()};
    build.insert(build.end(), dumps.begin(), dumps.end());
    ProgramRun rebuilt = RunProgram(build);
    ASSERT_EQ(rebuilt.status, 0) << rebuilt.output;
    for (const char* file : {"mainData", "sharedassets0.assets"})
        EXPECT_EQ(ReadText(scratch / "again" / file), ReadText(data / file)) << file;
}
} // namespace
