// Entries that stand for several objects and names in place of numbers: template copies (against
// their hand-written expansion, and every way a use can be wrong), folders of scripts compiled in
// the player's order, and tags and layers by name.
#include "Tools/DataBuilder/Builder.h"
#include "Tools/DataBuilder/Dumper.h"
#include "Tests/Tools/DataBuilder/BuilderTestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace DataBuilder;
namespace fs = std::filesystem;

using BuilderTestFiles::Env;
using BuilderTestFiles::WriteText;

namespace
{
// Loops over cases ask for the same name again and then check that no output file is there, so
// they rely on getting an empty folder each time.
fs::path ScratchDir(const std::string& name)
{
    return BuilderTestFiles::FreshScratchDir("ObjectGroups", name);
}

// The engine's managed assembly, which the script tests pass as a reference because their sources
// derive from MonoBehaviour. The environment variable can point to another build folder than the
// compiled-in one.
std::string EngineAssembly()
{
    return (fs::path(Env("TALMAR_BINARY_DIR", TALMAR_TEST_BINARY_DIR)) / "Data" / "Managed" / "TalmarEngine.dll").string();
}

// Tells whether a failed build left output. A folder that was never created counts as empty: the
// iterator's constructor then sets the error code and the loop does not start. Empty subfolders do
// not count either.
bool FolderHoldsFiles(const fs::path& folder)
{
    std::error_code ec;
    // The overloads taking an error code keep the walk from throwing, and an error ends it.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec))
            return true;
    return false;
}

// The objects of a built file by id, as the dumper describes them.
std::map<std::string, Json> DumpedObjects(const fs::path& file)
{
    Json dump;
    BuildError error;
    // A value-returning function cannot use ASSERT, so a failed dump is recorded here and the
    // caller's own checks still run.
    EXPECT_TRUE(DumpFile(file.string(), "", dump, error)) << error.ToString();
    // Keyed by id, so two objects of one id would fall together. The tests that compare the map's
    // size therefore also show that the ids are distinct.
    std::map<std::string, Json> objects;
    for (const Json& object : dump.value("objects", Json::array()))
        objects[object["id"].get<std::string>()] = object;
    return objects;
}

// A crate: a box with a lid and, nested, a handle on the lid; its label, size and place are
// parameters. Its objects' ids ("Lid") are also names: only references follow a copy's ids.
const char* const kCrateTemplate = R"({
  "template": "Crate",
  "parameters": { "label": {}, "width": { "default": 1 }, "position": { "default": { "x": 0, "y": 0, "z": 0 } } },
  "root": "Crate",
  "objects": [
    { "id": "Crate", "class": "GameObject",
      "fields": { "m_Name": "$label", "m_Component": [ { "first": 4, "second": "CrateTransform" }, { "first": 65, "second": "Box" } ] } },
    { "id": "CrateTransform", "class": "Transform",
      "fields": { "m_GameObject": "Crate", "m_LocalPosition": "$position", "m_Children": [ "LidTransform" ] } },
    { "id": "Box", "class": "BoxCollider", "fields": { "m_GameObject": "Crate", "m_Size": { "x": "$width", "y": 1, "z": 1 } } },
    { "id": "Lid", "class": "GameObject", "fields": { "m_Name": "Lid", "m_Component": [ { "first": 4, "second": "LidTransform" } ] } },
    { "id": "LidTransform", "class": "Transform", "fields": { "m_GameObject": "Lid", "m_Father": "CrateTransform" } },
    { "use": "Handle", "id": "Handle", "parent": "LidTransform", "with": { "reach": "$width" } }
  ]
})";

// The part nested in each crate. "$reach" receives the crate's width, so the default of 0.5 is not
// used there. "$index" is not among the parameters, since the builder supplies it: the number of
// the copy within its own use. The handle is used once per crate, so it is 0 even in the second
// and third crate of a row.
const char* const kHandleTemplate = R"({
  "template": "Handle",
  "parameters": { "reach": { "default": 0.5 } },
  "root": "Grip",
  "objects": [
    { "id": "Grip", "class": "GameObject", "fields": { "m_Name": "Grip", "m_Component": [ { "first": 4, "second": "GripTransform" } ] } },
    { "id": "GripTransform", "class": "Transform",
      "fields": { "m_GameObject": "Grip", "m_LocalPosition": { "x": "$reach", "y": "$index", "z": 0 } } }
  ]
})";

// One crate written out by hand: what a use of the template must make, with every reference
// spelt with its copy's id.
std::string HandWrittenCrate(const std::string& id, const std::string& label, double width, const std::string& position,
                             const std::string& father, double boxHeight = 1)
{
    // Prints 2 as "2", where std::to_string would give "2.000000".
    auto n = [](double v) {
        std::ostringstream text;
        text << v;
        return text.str();
    };
    // A copy's ids are the use's id, a slash and the template's id. Nesting repeats this: the grip
    // in the crate "Big" becomes "Big/Handle/Grip".
    const std::string p = id + "/";
    // The prefix goes on ids and on references but not on m_Name, so the lid is still called
    // "Lid". Two links that the templates leave to "parent" are spelt out here: the grip's father
    // with the matching child entry in LidTransform, and the crate's own father, which is left out
    // when the argument is empty. The father's list of children is the caller's task.
    return R"({ "id": ")" + p + R"(Crate", "class": "GameObject", "fields": { "m_Name": ")" + label +
           R"(", "m_Component": [ { "first": 4, "second": ")" + p + R"(CrateTransform" }, { "first": 65, "second": ")" + p +
           R"(Box" } ] } },
    { "id": ")" + p + R"(CrateTransform", "class": "Transform", "fields": { "m_GameObject": ")" + p +
           R"(Crate", "m_LocalPosition": )" + position + R"(, "m_Children": [ ")" + p + R"(LidTransform" ])" +
           (father.empty() ? "" : R"(, "m_Father": ")" + father + R"(")") + R"( } },
    { "id": ")" + p + R"(Box", "class": "BoxCollider", "fields": { "m_GameObject": ")" + p + R"(Crate", "m_Size": { "x": )" +
           n(width) + R"(, "y": )" + n(boxHeight) + R"(, "z": 1 } } },
    { "id": ")" + p + R"(Lid", "class": "GameObject", "fields": { "m_Name": "Lid", "m_Component": [ { "first": 4, "second": ")" +
           p + R"(LidTransform" } ] } },
    { "id": ")" + p + R"(LidTransform", "class": "Transform", "fields": { "m_GameObject": ")" + p +
           R"(Lid", "m_Father": ")" + p + R"(CrateTransform", "m_Children": [ ")" + p + R"(Handle/GripTransform" ] } },
    { "id": ")" + p + R"(Handle/Grip", "class": "GameObject", "fields": { "m_Name": "Grip", "m_Component": [ { "first": 4, "second": ")" +
           p + R"(Handle/GripTransform" } ] } },
    { "id": ")" + p + R"(Handle/GripTransform", "class": "Transform", "fields": { "m_GameObject": ")" + p +
           R"(Handle/Grip", "m_LocalPosition": { "x": )" + n(width) + R"(, "y": 0, "z": 0 }, "m_Father": ")" + p +
           R"(LidTransform" } })";
}

// Builds a single description that is meant to succeed. A failure is recorded without ending the
// test, because ASSERT cannot be used in a function that returns a value; callers check the output
// afterwards.
BuildError BuildOne(const fs::path& description, const fs::path& out, const BuildOptions& options = BuildOptions())
{
    BuildError error;
    EXPECT_TRUE(BuildDescriptionFiles({description.string()}, out.string(), error, options)) << error.ToString();
    return error;
}
} // namespace

// The uses cover the ways to fill in a template. Big passes both parameters, a parent and a "set"
// that changes only y of the box's size, giving 2, 3, 1. Small relies on the defaults and has no
// parent. Row makes three copies through "at", whose entries become the parameter 'position'.
TEST(DataBuilderTemplates, TwoUsesAndThreeCopiesAtPlacesBuildByteIdenticalToTheirHandExpansion)
{
    const fs::path scratch = ScratchDir("Expansion");
    WriteText(scratch / "Prefabs" / "Crate.json", kCrateTemplate);
    WriteText(scratch / "Prefabs" / "Handle.json", kHandleTemplate);
    // The yard stands after the uses that name it as their parent.
    WriteText(scratch / "templated" / "level1.json", R"({
      "file": "level1",
      "templates": [ "../Prefabs/Crate.json", "../Prefabs/Handle.json" ],
      "objects": [
        { "use": "Crate", "id": "Big", "with": { "label": "Big crate", "width": 2 }, "parent": "YardTransform",
          "set": { "Box": { "m_Size": { "y": 3 } } } },
        { "use": "Crate", "id": "Small", "with": { "label": "Small crate" } },
        { "use": "Crate", "id": "Row", "with": { "label": "Row crate" }, "parent": "YardTransform",
          "at": [ { "x": 1, "y": 0, "z": 0 }, { "x": 2, "y": 0, "z": 0 }, { "x": 3, "y": 0, "z": 0 } ] },
        { "id": "Yard", "class": "GameObject", "fields": { "m_Name": "Yard", "m_Component": [ { "first": 4, "second": "YardTransform" } ] } },
        { "id": "YardTransform", "class": "Transform", "fields": { "m_GameObject": "Yard" } }
      ] })");
    // The template's default for 'position', which the by-hand file has to state.
    const std::string origin = R"({ "x": 0, "y": 0, "z": 0 })";
    // Object order matters in a comparison of bytes, so each crate stands where its use stands and
    // the yard comes last. The yard's children are listed in the order of the uses, with Small
    // missing because it has no parent; the copies of Row are numbered from 0.
    WriteText(scratch / "by-hand" / "level1.json",
              R"({ "file": "level1", "objects": [
    )" + HandWrittenCrate("Big", "Big crate", 2, origin, "YardTransform", 3) +
                  ",\n    " + HandWrittenCrate("Small", "Small crate", 1, origin, "") + ",\n    " +
                  HandWrittenCrate("Row.0", "Row crate", 1, R"({ "x": 1, "y": 0, "z": 0 })", "YardTransform") + ",\n    " +
                  HandWrittenCrate("Row.1", "Row crate", 1, R"({ "x": 2, "y": 0, "z": 0 })", "YardTransform") + ",\n    " +
                  HandWrittenCrate("Row.2", "Row crate", 1, R"({ "x": 3, "y": 0, "z": 0 })", "YardTransform") + R"(,
    { "id": "Yard", "class": "GameObject", "fields": { "m_Name": "Yard", "m_Component": [ { "first": 4, "second": "YardTransform" } ] } },
    { "id": "YardTransform", "class": "Transform", "fields": { "m_GameObject": "Yard",
      "m_Children": [ "Big/CrateTransform", "Row.0/CrateTransform", "Row.1/CrateTransform", "Row.2/CrateTransform" ] } }
  ] })");
    // The results go to separate folders because both descriptions make a file of the same name,
    // "level1".
    BuildOne(scratch / "templated" / "level1.json", scratch / "out-templated");
    BuildOne(scratch / "by-hand" / "level1.json", scratch / "out-by-hand");
    const std::string templated = BuilderTestFiles::ReadText(scratch / "out-templated" / "level1");
    // Two empty texts would compare equal, so the check on the content comes first.
    ASSERT_FALSE(templated.empty());
    // Compared inside EXPECT_TRUE so that a difference does not print two binary files.
    EXPECT_TRUE(templated == BuilderTestFiles::ReadText(scratch / "out-by-hand" / "level1")) << "the two files differ";

    // What the bytes say, spot-checked: names are not ids, the set value and the nested parameter.
    std::map<std::string, Json> objects = DumpedObjects(scratch / "out-templated" / "level1");
    // Five crates of 7 objects each, handle included, and the yard's 2: 5 x 7 + 2 = 37.
    ASSERT_EQ(objects.size(), 37u);
    int lids = 0, bigBoxes = 0;
    for (const auto& [id, object] : objects)
    {
        const Json& fields = object["fields"];
        // Transforms and colliders have no m_Name; the empty default keeps them out of the count.
        lids += fields.value("m_Name", std::string()) == "Lid" ? 1 : 0;
        // Only Big has a box of width 2, from its parameter, and height 3, from "set". If "set"
        // replaced the whole size instead of merging into it, the x would be lost and the count
        // would be 0.
        bigBoxes += object["class"] == "BoxCollider" && fields["m_Size"]["x"] == 2.0 && fields["m_Size"]["y"] == 3.0 ? 1 : 0;
    }
    EXPECT_EQ(lids, 5);
    EXPECT_EQ(bigBoxes, 1);
}

// A template used by the shared assets is a prefab there, its root "<id>/<root>"; templates nest
// 16 deep.
TEST(DataBuilderTemplates, SharedAssetsMakePrefabsAndTemplatesNestSixteenDeep)
{
    const fs::path scratch = ScratchDir("Prefabs");
    // Each level makes a game object and a transform and, except for the last, uses the next level
    // beneath its own transform. The chain thus reaches exactly the permitted depth; the next test
    // goes one further.
    for (int level = 1; level <= 16; ++level)
    {
        // Level 16 ends the chain, as there is no Level17 to use.
        const std::string inner =
            level < 16 ? R"(, { "use": "Level)" + std::to_string(level + 1) + R"(", "id": "Inner", "parent": "T" })" : "";
        WriteText(scratch / ("Level" + std::to_string(level) + ".json"),
                  R"({ "template": "Level)" + std::to_string(level) + R"(", "root": "Go", "objects": [
                       { "id": "Go", "class": "GameObject", "fields": { "m_Name": "L)" + std::to_string(level) +
                      R"(", "m_Component": [ { "first": 4, "second": "T" } ] } },
                       { "id": "T", "class": "Transform", "fields": { "m_GameObject": "Go" } })" +
                      inner + "] }");
    }
    std::string templates;
    for (int level = 1; level <= 16; ++level)
        templates += std::string(level > 1 ? ", " : "") + "\"Level" + std::to_string(level) + ".json\"";
    // A single use of the outermost template pulls in the other fifteen.
    WriteText(scratch / "assets.json", R"({ "file": "sharedassets0.assets", "templates": [ )" + templates + R"( ],
      "objects": [ { "use": "Level1", "id": "Tower" } ] })");
    BuildOne(scratch / "assets.json", scratch / "out");
    std::map<std::string, Json> objects = DumpedObjects(scratch / "out" / "sharedassets0.assets");
    // 16 levels with 2 objects each.
    EXPECT_EQ(objects.size(), 32u);
    // The dumper names the game objects by their m_Name; the copies come in the order of use, the
    // prefab's root "Tower/Go" first.
    for (int level = 1; level <= 16; ++level)
        EXPECT_TRUE(objects.count("L" + std::to_string(level))) << "level " << level << " is built";
    // Path ids count from 1 in the order in which the copies are laid out, game object before
    // transform, so level n has its game object at 2n - 1: 1 for L1 and 31 for L16.
    EXPECT_EQ(objects["L1"]["pathID"], 1);
    EXPECT_EQ(objects["L16"]["pathID"], 31);
}

TEST(DataBuilderTemplates, EachWrongUseFailsWithOneLineNamingDescriptionEntryAndTemplateAndWritesNoFile)
{
    // The cases share one set of four templates and differ in the objects alone. The message is a
    // part of the error line; where the line continues with the path of a template file, it stops
    // at the opening bracket and the rest is looked up in 'endings' by the case's name.
    struct Case
    {
        const char* name;
        const char* objects;
        const char* message;
    } cases[] = {
        {"a cycle", R"({ "use": "Ping", "id": "Loop" })",
         "object 'Loop' (use Ping): template 'Pong' (" /* path */},
        {"an unknown template", R"({ "use": "Barrel", "id": "B" })",
         "object 'B' (use Barrel): unknown template 'Barrel' (the description's \"templates\" declare: Crate, Handle, Ping, Pong)"},
        {"an unknown parameter", R"({ "use": "Crate", "id": "B", "with": { "label": "x", "colour": 3 } })",
         "object 'B' (use Crate): template 'Crate' ("},
        {"a missing parameter without default", R"({ "use": "Crate", "id": "B" })",
         "the parameter 'label' has no default and \"with\" gives none"},
        {"a set target the template lacks", R"({ "use": "Crate", "id": "B", "with": { "label": "x" }, "set": { "Wheel": { "m_Name": "w" } } })",
         "\"set\" names 'Wheel', which the template does not make"},
        {"an id clash", R"({ "id": "B/Lid", "class": "GameObject" }, { "use": "Crate", "id": "B", "with": { "label": "x" } })",
         "the copy's id 'B/Lid' is already used in this file"},
        {"a parent that is not there", R"({ "use": "Crate", "id": "B", "with": { "label": "x" }, "parent": "Shelf" })",
         "object 'B' (use Crate): the parent 'Shelf' is not an object of this file"},
        {"a position without its parameter", R"({ "use": "Handle", "id": "H", "at": [ { "x": 1, "y": 0, "z": 0 } ] })",
         "template 'Handle' ("},
    };
    // The second halves of the messages that name the template file.
    const std::map<std::string, std::string> endings = {
        {"a cycle", "the templates use each other in a cycle: Ping -> Pong -> Ping"},
        {"an unknown parameter", "unknown parameter 'colour'"},
        {"a position without its parameter", "unknown parameter 'position' (\"at\" gives each copy its position)"},
    };
    // The files are written anew for each case, so none can see another's output.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path scratch = ScratchDir("Errors");
        WriteText(scratch / "Crate.json", kCrateTemplate);
        WriteText(scratch / "Handle.json", kHandleTemplate);
        // Ping and Pong use each other. They are declared in each of the cases, and those that do
        // not use them expect a message of their own, so the cycle counts when it is entered and
        // not when it is declared.
        WriteText(scratch / "Ping.json", R"({ "template": "Ping", "root": "G", "objects": [
            { "id": "G", "class": "GameObject" }, { "use": "Pong", "id": "P" } ] })");
        WriteText(scratch / "Pong.json", R"({ "template": "Pong", "root": "G", "objects": [
            { "id": "G", "class": "GameObject" }, { "use": "Ping", "id": "P" } ] })");
        const fs::path description = scratch / "bad.json";
        // The objects are pasted into a valid frame, so that the fault lies in them.
        WriteText(description, std::string(R"({ "file": "level1", "templates": [ "Crate.json", "Handle.json", "Ping.json", "Pong.json" ],
          "objects": [ )") + c.objects + " ] }");
        BuildError error;
        EXPECT_FALSE(BuildDescriptionFiles({description.string()}, (scratch / "out").string(), error));
        const std::string line = error.ToString();
        // The line must begin with the description's path and the entry at fault.
        EXPECT_EQ(line.rfind(description.string() + ": object '", 0), 0u) << line;
        EXPECT_NE(line.find(c.message), std::string::npos) << line;
        if (endings.count(c.name))
        {
            EXPECT_NE(line.find(endings.at(c.name)), std::string::npos) << line;
        }
        // The error is meant to be one line, whatever went wrong.
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        // The templates are expanded before output is written, so even a clash found late must
        // leave no file.
        EXPECT_FALSE(FolderHoldsFiles(scratch / "out")) << line;
    }

    // Seventeen templates deep is one too many.
    const fs::path scratch = ScratchDir("TooDeep");
    std::string templates;
    for (int level = 1; level <= 17; ++level)
    {
        // Like the chain of sixteen but with one template more and without parents, since the
        // depth alone is to be the fault.
        const std::string inner = level < 17 ? R"(, { "use": "L)" + std::to_string(level + 1) + R"(", "id": "In" })" : "";
        WriteText(scratch / ("L" + std::to_string(level) + ".json"),
                  R"({ "template": "L)" + std::to_string(level) + R"(", "root": "G", "objects": [ { "id": "G", "class": "GameObject" })" +
                      inner + "] }");
        templates += std::string(level > 1 ? ", " : "") + "\"L" + std::to_string(level) + ".json\"";
    }
    WriteText(scratch / "deep.json", R"({ "file": "level1", "templates": [ )" + templates + R"( ], "objects": [ { "use": "L1", "id": "Pit" } ] })");
    BuildError error;
    EXPECT_FALSE(BuildDescriptionFiles({(scratch / "deep.json").string()}, (scratch / "out").string(), error));
    // L16 is the deepest level allowed and its use of L17 is the one too many, so L16 is the
    // template named, while the entry named is the outermost use in the description.
    EXPECT_NE(error.ToString().find("object 'Pit' (use L1): template 'L16' ("), std::string::npos) << error.ToString();
    EXPECT_NE(error.ToString().find("templates nest more than 16 levels deep"), std::string::npos) << error.ToString();
}

TEST(DataBuilderNames, TagsAndLayersByNameBuildAndUnknownNamesFailNamingFieldAndName)
{
    // Names become numbers by their place in these lists. "Barrel" is the second tag, index 1.
    // "Kit" follows "Default" and seven unnamed layers, so its index is 8.
    const std::string managers = R"({ "id": "Tags", "class": "TagManager",
        "fields": { "tags": [ "Crate", "Barrel" ], "layers": [ "Default", "", "", "", "", "", "", "", "Kit" ] } })";
    // Hero carries the tag under test and Box the layer; Box's own tag is right in each use, so
    // one wrong argument leads to one known message.
    auto scene = [&](const std::string& tag, const std::string& layer) {
        return R"({ "file": "mainData", "objects": [ )" + managers + R"(,
          { "id": "Hero", "class": "GameObject", "fields": { "m_Name": "Hero", "m_Tag": ")" + tag + R"(" } },
          { "id": "Box", "class": "GameObject", "fields": { "m_Name": "Box", "m_Tag": "Barrel", "m_Layer": ")" + layer + R"(" } } ] })";
    };
    const fs::path scratch = ScratchDir("Names");
    WriteText(scratch / "good.json", scene("Player", "Kit"));
    BuildOne(scratch / "good.json", scratch / "out");
    std::map<std::string, Json> objects = DumpedObjects(scratch / "out" / "mainData");
    // "Player" is not in the TagManager's list above; it is a built-in tag with a fixed number.
    EXPECT_EQ(objects["Hero"]["fields"]["m_Tag"], 6);
    // The tags of a TagManager are numbered from 20000 by their place in the list: index 1 gives
    // 20001.
    EXPECT_EQ(objects["Box"]["fields"]["m_Tag"], 20001);
    EXPECT_EQ(objects["Box"]["fields"]["m_Layer"], 8);

    // One name is wrong in each case and the other is right, so the message can be compared as a
    // whole.
    struct Case
    {
        std::string tag, layer, message;
    } cases[] = {
        {"NoSuchTag", "Kit",
         "mainData: object 'Hero' (GameObject): field 'm_Tag': no tag 'NoSuchTag': neither a built-in tag nor one of the "
         "TagManager's tags"},
        {"Player", "Water", "mainData: object 'Box' (GameObject): field 'm_Layer': no layer 'Water' among the TagManager's layers"},
    };
    for (const Case& c : cases)
    {
        const fs::path bad = ScratchDir("BadNames");
        WriteText(bad / "bad.json", scene(c.tag, c.layer));
        BuildError error;
        EXPECT_FALSE(BuildDescriptionFiles({(bad / "bad.json").string()}, (bad / "out").string(), error));
        // Equality, not a search: the message starts with the file being made, "mainData", and not
        // with the path of the description.
        EXPECT_EQ(error.ToString(), c.message);
        EXPECT_FALSE(FolderHoldsFiles(bad / "out"));
    }
}

// Two folders, the game's using the first pass's class, named in the opposite order: the first
// pass must be compiled first. A folder inside the game's keeps its scripts for the dialect.
TEST(DataBuilderScriptFolders, ScriptsOfFoldersAreListedInPathOrderAndTheFirstPassCompilesFirst)
{
    const fs::path scratch = ScratchDir("Folders");
    // Lies a folder deeper than Beacon.cs, to show that subfolders are searched and that the order
    // goes by path: "Beacon.cs" comes before "Kit/Dial.cs".
    WriteText(scratch / "Scripts" / "FirstPass" / "Kit" / "Dial.cs",
              "using TalmarEngine;\npublic class Dial : MonoBehaviour { public int notch = 3; }\n");
    // An enum rather than a behaviour, and it is still expected among the scripts.
    WriteText(scratch / "Scripts" / "FirstPass" / "Beacon.cs", "public enum Beacon { Off, On }\n");
    // Needs Dial and Beacon from the other folder, so it compiles only when the first-pass
    // assembly is already there to refer to.
    WriteText(scratch / "Scripts" / "Game" / "Gauge.cs",
              "using TalmarEngine;\npublic class Gauge : MonoBehaviour { public Dial dial; public Beacon beacon = Beacon.On; }\n");
    // Lies inside Scripts/Game but has an entry of its own. It must end up in that entry's
    // assembly and not in Assembly-CSharp.dll as well, or it would be listed twice below.
    WriteText(scratch / "Scripts" / "Game" / "Dialect" / "Effects" / "Glow.cs",
              "using TalmarEngine;\npublic class Glow : MonoBehaviour { TalmarScript.Lang.Array steps = new TalmarScript.Lang.Array(1, 2); "
              "public int Count() { return steps.Count; } }\n");
    // The entries run against the order in which their code depends on each other: the first pass,
    // which Gauge needs, comes last.
    WriteText(scratch / "assets.json", R"({ "file": "sharedassets0.assets", "objects": [
        { "scriptFolder": "Scripts/Game/Dialect/Effects", "assembly": "Assembly-TalmarScript-firstpass.dll" },
        { "scriptFolder": "Scripts/Game", "assembly": "Assembly-CSharp.dll" },
        { "scriptFolder": "Scripts/FirstPass", "assembly": "Assembly-CSharp-firstpass.dll" } ] })");
    // The manager is in a second description and names the assemblies but no scripts; its list of
    // scripts is left for the builder to fill.
    WriteText(scratch / "main.json", R"({ "file": "mainData", "objects": [
        { "id": "Scripts", "class": "MonoManager", "fields": { "m_AssemblyNames": [ "TalmarEngine.dll", "",
          "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll", "Assembly-TalmarScript-firstpass.dll" ] } } ] })");
    BuildOptions options;
    // Without the engine's assembly the scripts could not resolve MonoBehaviour.
    options.references = {EngineAssembly()};
    BuildError error;
    ASSERT_TRUE(BuildDescriptionFiles({(scratch / "assets.json").string(), (scratch / "main.json").string()},
                                      (scratch / "out").string(), error, options))
        << error.ToString();
    // Each entry makes an assembly of its own, placed in the output's Managed folder.
    for (const char* assembly : {"Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll", "Assembly-TalmarScript-firstpass.dll"})
        EXPECT_TRUE(fs::is_regular_file(scratch / "out" / "Managed" / assembly)) << assembly;

    Json dump;
    ASSERT_TRUE(DumpFile((scratch / "out" / "sharedassets0.assets").string(), "", dump, error)) << error.ToString();
    std::vector<std::string> scripts;
    for (const Json& object : dump["objects"])
        scripts.push_back(object["id"].get<std::string>() + " " + object["fields"]["m_AssemblyName"].get<std::string>());
    // The script objects keep the order of the entries in the description, and within a folder the
    // order of the paths. The order of compiling is a different one and does not show here.
    EXPECT_EQ(scripts, (std::vector<std::string>{"Glow Assembly-TalmarScript-firstpass.dll", "Gauge Assembly-CSharp.dll",
                                                 "Beacon Assembly-CSharp-firstpass.dll", "Dial Assembly-CSharp-firstpass.dll"}));
    ASSERT_TRUE(DumpFile((scratch / "out" / "mainData").string(), "", dump, error)) << error.ToString();
    // One entry for each of the four scripts, gathered from the other file of the build.
    EXPECT_EQ(dump["objects"][0]["fields"]["m_Scripts"].size(), 4u) << dump.dump();
}

// A file <Class>.<Part>.cs beside <Class>.cs holds more of that partial class: it compiles into the
// class's assembly (the class's other file calls into it) and makes no script of its own.
TEST(DataBuilderScriptFolders, APartFileCompilesWithItsClassAndMakesNoScript)
{
    const fs::path scratch = ScratchDir("FolderParts");
    // Width needs Hinges from one part file and Panes from the other, so the assembly compiles
    // only if both parts go in with this file.
    WriteText(scratch / "Scripts" / "Door.cs",
              "using TalmarEngine;\npublic partial class Door : MonoBehaviour { public int Width() { return Hinges() * Panes; } }\n");
    WriteText(scratch / "Scripts" / "Door.Hinges.cs", "public partial class Door { int Hinges() { return 2; } }\n");
    WriteText(scratch / "Scripts" / "Door.Panes.cs", "public partial class Door { const int Panes = 3; }\n");
    // An ordinary class next to the partial one; it calls Door and so has to share its assembly.
    WriteText(scratch / "Scripts" / "Gate.cs", "public class Gate { public int Span() { return new Door().Width(); } }\n");
    WriteText(scratch / "assets.json", R"({ "file": "sharedassets0.assets", "objects": [
        { "scriptFolder": "Scripts", "assembly": "Assembly-CSharp.dll" } ] })");
    BuildOptions options;
    options.references = {EngineAssembly()};
    BuildError error;
    ASSERT_TRUE(BuildDescriptionFiles({(scratch / "assets.json").string()}, (scratch / "out").string(), error, options))
        << error.ToString();
    EXPECT_TRUE(fs::is_regular_file(scratch / "out" / "Managed" / "Assembly-CSharp.dll"));
    Json dump;
    ASSERT_TRUE(DumpFile((scratch / "out" / "sharedassets0.assets").string(), "", dump, error)) << error.ToString();
    std::vector<std::string> scripts;
    for (const Json& object : dump["objects"])
        scripts.push_back(object["id"].get<std::string>() + " " + object["fields"]["m_ClassName"].get<std::string>());
    // Four source files but two scripts, since the two part files add none. Sorted by path, Door
    // comes before Gate.
    EXPECT_EQ(scripts, (std::vector<std::string>{"Door Door", "Gate Gate"}));
}

TEST(DataBuilderScriptFolders, AnEmptyFolderAFileWithoutItsClassAndAClassDeclaredTwiceFail)
{
    // The cases circle one rule: a script file declares the class it is named after, and no two
    // files claim one class. The exception is a part file, which must stand in the same folder as
    // its class's file and declare that class as partial. A part may not declare a class that
    // another file holds either, as the last case shows with Gate.
    struct Case
    {
        const char* name;
        // Paths below the folder "Scripts", each with the text of its file.
        std::vector<std::pair<std::string, std::string>> files;
        std::string message;
    } cases[] = {
        {"an empty folder", {{"Notes/readme.txt", "no scripts"}}, "holds no .cs file"},
        {"a file without its class", {{"Door.cs", "public class Gate { }\n"}}, "'Door.cs' declares no class Door (a script is named like its class)"},
        {"two files of one name", {{"A/Door.cs", "public class Door { }\n"}, {"B/Door.cs", "public class Door { }\n"}},
         "'A/Door.cs' and 'B/Door.cs' both declare the class Door (one class per file, named like it)"},
        {"a file declaring another file's class",
         {{"Door.cs", "public class Door { }\n"}, {"Hinge.cs", "public class Hinge { }\npublic class Door { }\n"}},
         "'Hinge.cs' and 'Door.cs' both declare the class Door (one class per file, named like it)"},
        {"a part without its class", {{"Door.Hinges.cs", "public partial class Door { }\n"}},
         "'Door.Hinges.cs' is a part of the class Door, and no file Door.cs beside it holds that class"},
        {"a part away from its class",
         {{"A/Door.cs", "public partial class Door { }\n"}, {"B/Door.Hinges.cs", "public partial class Door { }\n"}},
         "'B/Door.Hinges.cs' is a part of the class Door, and no file Door.cs beside it holds that class"},
        {"a part that is not partial",
         {{"Door.cs", "public partial class Door { }\n"}, {"Door.Hinges.cs", "public class Hinges { }\n"}},
         "'Door.Hinges.cs' declares no partial class Door (a part file adds to the class it is named after)"},
        {"a part declaring another file's class",
         {{"Door.cs", "public partial class Door { }\n"}, {"Gate.cs", "public class Gate { }\n"},
          {"Door.Hinges.cs", "public partial class Door { }\npublic class Gate { }\n"}},
         "'Door.Hinges.cs' and 'Gate.cs' both declare the class Gate (one class per file, named like it)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path scratch = ScratchDir("FolderErrors");
        fs::create_directories(scratch / "Scripts");
        for (const auto& [path, text] : c.files)
            WriteText(scratch / "Scripts" / path, text);
        WriteText(scratch / "assets.json", R"({ "file": "sharedassets0.assets", "objects": [
            { "scriptFolder": "Scripts", "assembly": "Assembly-CSharp.dll" } ] })");
        // No reference is passed, as these sources use no engine type.
        BuildError error;
        EXPECT_FALSE(BuildDescriptionFiles({(scratch / "assets.json").string()}, (scratch / "out").string(), error));
        // A folder entry has no id, so the message names it by its key and the folder.
        EXPECT_NE(error.ToString().find("object 'scriptFolder Scripts'"), std::string::npos) << error.ToString();
        EXPECT_NE(error.ToString().find(c.message), std::string::npos) << error.ToString();
        // The scripts are refused as a whole: neither an assembly nor the assets file may be left.
        EXPECT_FALSE(FolderHoldsFiles(scratch / "out"));
    }
}

// An "addTo" description joins its objects to another description's file; one whose file no
// description makes, or that reuses an id of that file, fails.
TEST(DataBuilderAdditions, AnAdditionJoinsItsFileAndFailsWithoutItOrOnAnIdClash)
{
    const fs::path scratch = ScratchDir("Additions");
    WriteText(scratch / "level.json", R"({ "file": "level1", "objects": [
        { "id": "Yard", "class": "GameObject", "fields": { "m_Name": "Yard", "m_Component": [ { "first": 4, "second": "YardTransform" } ] } },
        { "id": "YardTransform", "class": "Transform", "fields": { "m_GameObject": "Yard" } } ] })");
    // Lies in a folder of its own and gives no "file". Its transform names a father that only
    // level.json declares, so references have to be resolved after the two are joined.
    WriteText(scratch / "probe" / "probe.json", R"({ "addTo": "level1", "objects": [
        { "id": "Probe", "class": "GameObject", "fields": { "m_Name": "Probe", "m_Component": [ { "first": 4, "second": "ProbeTransform" } ] } },
        { "id": "ProbeTransform", "class": "Transform", "fields": { "m_GameObject": "Probe", "m_Father": "YardTransform" } } ] })");
    BuildError error;
    ASSERT_TRUE(BuildDescriptionFiles({(scratch / "level.json").string(), (scratch / "probe" / "probe.json").string()},
                                      (scratch / "out").string(), error))
        << error.ToString();
    std::map<std::string, Json> objects = DumpedObjects(scratch / "out" / "level1");
    EXPECT_TRUE(objects.count("Probe"));
    // An addition contributes to level1 and makes no output under its own name.
    EXPECT_FALSE(fs::exists(scratch / "out" / "probe"));

    // In the second case the probe joins correctly and only the third description is at fault. The
    // build as a whole must still fail, and not even level1 may be written.
    struct Case
    {
        std::vector<std::string> descriptions;
        std::string message;
    } cases[] = {
        {{"probe/probe.json"}, "\"addTo\": no description of this build makes the file 'level1'"},
        {{"level.json", "probe/probe.json", "clash.json"}, "object 'Yard': the id 'Yard' is used in"},
    };
    // Reuses the id 'Yard' of level.json. Ids are shared by the joined file, so the objects of an
    // addition must not repeat one.
    WriteText(scratch / "clash.json", R"({ "addTo": "level1", "objects": [ { "id": "Yard", "class": "GameObject" } ] })");
    for (const Case& c : cases)
    {
        std::vector<std::string> paths;
        for (const std::string& d : c.descriptions)
            paths.push_back((scratch / d).string());
        // Both cases write to the same folder, so it is removed first and the check below speaks
        // of this case alone.
        fs::remove_all(scratch / "bad");
        EXPECT_FALSE(BuildDescriptionFiles(paths, (scratch / "bad").string(), error));
        EXPECT_NE(error.ToString().find(c.message), std::string::npos) << error.ToString();
        EXPECT_FALSE(FolderHoldsFiles(scratch / "bad"));
    }
}
