// The shared log check over logs in the engine's console form: a message, its stack lines, and a
// line naming its source. Each case is one log and the entries the check reports in it.
#include "Tests/Support/PlayerLogChecks.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
ProgramRun Log(const std::vector<std::string>& lines)
{
    ProgramRun run;
    run.lines = lines;
    for (const std::string& line : lines)
        run.output += line + "\n";
    return run;
}

const char* const kSource = " (Filename: Runtime/ExportGenerated/TalmarEngineDebug Line: 34)";
} // namespace

TEST(PlayerLogChecks, EveryExceptionAndErrorEntryIsReportedWithItsStackAndNothingElse)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> lines;
        std::vector<std::string> reported;
    };
    const std::string plain = std::string("reflection scene: reflector on True") + kSource;
    const std::string status = std::string("server: InitializeServer gave NoError") + kSource;
    const std::vector<std::string> exception = {"TalmarException: Tag: GamePrefs is not defined!",
                                                "  at TalmarEngine.GameObject.FindWithTag (System.String tag)",
                                                "  at PlanarReflector.Awake ()",
                                                " (Filename: Managed/TalmarEngine/Core/GameObject.cs Line: 160)"};
    const Case cases[] = {
        {"plain messages, a status named NoError and the device's extension list",
         {"GL_EXT_blend_minmax GL_KHR_no_error GL_EXT_robustness", plain, status, "-> applicationWillTerminate()"},
         {}},
        {"an exception whose source line names no error",
         {plain, exception[0], exception[1], exception[2], exception[3], plain},
         {exception[0] + "\n" + exception[1] + "\n" + exception[2] + "\n" + exception[3]}},
        {"error and failure messages",
         {std::string("Cannot load the level: error 3") + kSource, std::string("Failed to connect the tester") + kSource,
          std::string("ERROR: no device") + kSource},
         {std::string("Cannot load the level: error 3") + kSource, std::string("Failed to connect the tester") + kSource,
          std::string("ERROR: no device") + kSource}},
        {"a GL error and a shell's note, printed without a source",
         {"OpenGLES error 0x0506 in glDrawElements", "-> video capture: not built"},
         {"OpenGLES error 0x0506 in glDrawElements\n-> video capture: not built"}},
        {"an unhandled exception the runtime prints at the end", {plain, "Unhandled Exception:", "  at Main ()"},
         {"Unhandled Exception:\n  at Main ()"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorEntries(Log(c.lines)), c.reported) << c.what;
}

TEST(PlayerLogChecks, AnEntryHoldingAnExpectedTextIsAllowedAndTheOthersFail)
{
    const ProgramRun run = Log({std::string("pad input: line 2: no such key: \"x\" (an error on purpose)") + kSource,
                                std::string("Failed to open the save") + kSource});
    EXPECT_EQ(ErrorEntries(run).size(), 2u);
    EXPECT_NONFATAL_FAILURE(ExpectNoErrorLines(run, {"pad input: line 2"}), "Failed to open the save");
}

TEST(PlayerLogChecks, AnEntryTheErrorLogHoldsIsReportedOnceWhateverItsWords)
{
    const std::string layer = std::string("The control 'Play' has a layer that is none: the layer is skipped") + kSource;
    const std::string worded = std::string("Cannot load the level: error 3") + kSource;
    const std::string plain = std::string("reflection scene: reflector on True") + kSource;
    ProgramRun run = Log({plain, layer, worded, plain});
    EXPECT_EQ(ErrorEntries(run), std::vector<std::string>{worded}) << "the console's words alone";
    run.errorLines = {layer, worded};
    EXPECT_EQ(ErrorEntries(run), (std::vector<std::string>{worded, layer})) << "an error in any words, each once";
    EXPECT_NONFATAL_FAILURE(ExpectNoErrorLines(run, {"Cannot load the level"}), "has a layer that is none");
}
