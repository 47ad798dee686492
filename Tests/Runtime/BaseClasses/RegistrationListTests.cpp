// The build-time class registration list: order, initialise/clean-up entries, and the failures on a
// class implemented twice or without a class ID.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Runs the CMake script that generates the class registration source, as a child process, on small
// source files written into a temporary directory. Each test writes its inputs with Write and
// passes their paths to Generate, which waits for the script and hands back the exit status, the
// generated text and the log. The success case compares positions in the generated text, and the
// failure cases need a non-zero status and a message naming the class.
class RegistrationListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process ID and test name keep runs in parallel processes from sharing a directory.
        dir = fs::temp_directory_path() / ("talmar-registration-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& text)
    {
        fs::path path = dir / name;
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the child process opens it.
        std::ofstream(path) << text;
        return path.string();
    }
    // Runs the generator over the sources; answers its exit status, the output in `generated`.
    int Generate(const std::vector<std::string>& sources, std::string& generated, std::string& messages)
    {
        // Paths are joined with semicolons, CMake's list separator, with none in front of the
        // first.
        std::string list;
        for (const std::string& s : sources)
            list += (list.empty() ? "" : ";") + s;
        std::string listFile = Write("sources.txt", list);
        std::string output = (dir / "out.cpp").string();
        std::string log = (dir / "log.txt").string();
        std::string source = TALMAR_SOURCE_ROOT;
        // CMake needs the -D definitions before -P to pass them to the script. Error output joins
        // the same log, since failure text is written there.
        std::string command = std::string("\"") + TALMAR_CMAKE_COMMAND + "\" -DSOURCE_LIST=" + listFile +
                              " -DCLASS_IDS=" + source + "/Runtime/BaseClasses/ClassIDs.h -DOUTPUT=" + output +
                              " -P " + source + "/cmake/GenerateRegistrationScript.cmake > " + log + " 2>&1";
        int status = std::system(command.c_str());
        // If the script stopped before writing its output, this stream fails to open and the
        // generated text simply ends up empty.
        std::ifstream in(output);
        std::stringstream text;
        text << in.rdbuf();
        generated = text.str();
        std::ifstream logIn(log);
        std::stringstream logText;
        logText << logIn.rdbuf();
        messages = logText.str();
        return status;
    }
    fs::path dir;
};

TEST_F(RegistrationListTest, ListFollowsTheEngineOrderAndRecordsInitialisers)
{
    // Behaviour comes before Transform here and GameObject only in the second file, so the
    // expected order GameObject, Transform, Behaviour cannot come from the order of the sources.
    std::string a = Write("a.cpp", "IMPLEMENT_CLASS(Behaviour)\nIMPLEMENT_CLASS(Transform)\n");
    // Leading blanks before the macro are accepted, but a macro behind comment signs is not.
    std::string b = Write("b.cpp", "// IMPLEMENT_CLASS(Commented) is not at the line start\n  IMPLEMENT_CLASS_HAS_INIT(GameObject)\n");
    std::string generated, messages;
    ASSERT_EQ(Generate({a, b}, generated, messages), 0) << messages;
    // The variant with initialisers adds two more callbacks to the call, while plain classes pass
    // only their registration function.
    size_t go = generated.find("RegisterClassCallbacks(CLASS_GameObject, RegisterClass_GameObject, InitializeClass_GameObject, CleanupClass_GameObject);");
    size_t transform = generated.find("RegisterClassCallbacks(CLASS_Transform, RegisterClass_Transform);");
    size_t behaviour = generated.find("RegisterClassCallbacks(CLASS_Behaviour, RegisterClass_Behaviour);");
    ASSERT_NE(go, std::string::npos) << generated;
    ASSERT_NE(transform, std::string::npos);
    ASSERT_NE(behaviour, std::string::npos);
    EXPECT_LT(go, transform);
    EXPECT_LT(transform, behaviour);
    EXPECT_NE(generated.find("Object::ms_MaxClassID = 200;"), std::string::npos);
    EXPECT_EQ(generated.find("Commented"), std::string::npos);
}

TEST_F(RegistrationListTest, ClassImplementedTwiceFailsTheBuild)
{
    std::string a = Write("a.cpp", "IMPLEMENT_CLASS(Transform)\n");
    std::string b = Write("b.cpp", "IMPLEMENT_CLASS(Transform)\n");
    std::string generated, messages;
    EXPECT_NE(Generate({a, b}, generated, messages), 0);
    EXPECT_NE(messages.find("Class Transform is implemented"), std::string::npos) << messages;
}

TEST_F(RegistrationListTest, ClassWithoutAClassIDFailsTheBuild)
{
    std::string a = Write("a.cpp", "IMPLEMENT_CLASS(NoSuchEngineClass)\n");
    std::string generated, messages;
    EXPECT_NE(Generate({a}, generated, messages), 0);
    // The message has to name the missing constant, so that whoever adds a class knows what to
    // define.
    EXPECT_NE(messages.find("CLASS_NoSuchEngineClass"), std::string::npos) << messages;
}
} // namespace
