// Application: level queries over the build settings, the unknown-level error, fixed answers of
// the phone player, the external-call text, quitting, screenshot names and folders.
using System.IO;
using TalmarEngine;

namespace TalmarTests
{
    public class AppApiApplicationTests
    {
        [Test]
        public void LevelQueriesFollowTheBuildSettings()
        {
            Assert.AreEqual(2, Application.levelCount);
            object[][] cases =
            {
                new object[] { -1, false, 0.0f }, new object[] { 0, true, 1.0f },
                new object[] { 1, true, 1.0f }, new object[] { 2, false, 0.0f },
            };
            foreach (object[] c in cases)
            {
                int index = (int)c[0];
                Assert.AreEqual((bool)c[1], Application.CanStreamedLevelBeLoaded(index), "can load " + index);
                Assert.AreEqual((float)c[2], Application.GetStreamProgressForLevel(index), "progress " + index);
            }
            Assert.IsTrue(Application.CanStreamedLevelBeLoaded("LEVEL1"), "names match in any case");
            Assert.IsFalse(Application.CanStreamedLevelBeLoaded("Level2"));
            Assert.AreEqual(1.0f, Application.GetStreamProgressForLevel("anything"));
        }

        [Test]
        public void UnknownLevelLogsAndReturnsNull()
        {
            AppApiNative.StartLogCapture();
            AsyncOperation op = Application.LoadLevelAsync("NoSuchLevel");
            string log = AppApiNative.TakeLog();
            Assert.IsNull(op, "no operation");
            Assert.Contains("Level 'NoSuchLevel' (-1) couldn't be loaded because it has not been added to the build settings.\n" +
                            "To add a level to the build settings use the menu File->Build Settings...", log);
            AppApiNative.StartLogCapture();
            Assert.IsNull(Application.LoadLevelAdditiveAsync(7), "index out of the build");
            Assert.Contains("Level '' (7) couldn't be loaded", AppApiNative.TakeLog());
        }

        // Level 1 of the build has a data file (written by the host): loading it by name gives an
        // operation that the loading queue finishes, and the level becomes the loaded one.
        [Test]
        public void LevelOfTheBuildLoadsAndItsOperationCompletes()
        {
            AppApiNative.StartLogCapture();
            AsyncOperation op = Application.LoadLevelAsync("Level1");
            Assert.IsTrue(op != null, "an operation for a level of the build");
            AppApiNative.FinishLoading();
            string log = AppApiNative.TakeLog();
            Assert.IsTrue(op.isDone, "done once the queue ran: " + log);
            Assert.AreEqual(1.0f, op.progress);
            Assert.AreEqual(1, Application.loadedLevel, "the loaded level: " + log);
            Assert.IsFalse(log.Contains("couldn't be loaded") || log.Contains("could not be loaded"), log);
            // the synchronous form queues the same load; it is done by the next frame
            Application.LoadLevel(1);
            AppApiNative.FinishLoading();
            Assert.AreEqual(1, Application.loadedLevel);
        }

        [Test]
        public void FixedAnswersOfThePhonePlayer()
        {
            Assert.AreEqual(RuntimePlatform.IPhonePlayer, Application.platform);
            Assert.IsFalse(Application.isEditor);
            Assert.IsTrue(Application.isPlayer);
            Assert.IsFalse(Application.isWebPlayer);
            Assert.IsFalse(Application.webSecurityEnabled);
            Assert.AreEqual("", Application.webSecurityHostUrl);
            Assert.AreEqual("3.4.1f5", Application.talmarVersion);
            Assert.AreEqual(0, Application.streamedBytes);
            Assert.AreEqual(Application.absoluteURL, Application.absoluteUrl);
            Assert.IsTrue(Application.dataPath.EndsWith("/Data"), Application.dataPath);
            Application.targetFrameRate = 30;
            Assert.AreEqual(30, Application.targetFrameRate);
            Application.targetFrameRate = -1;
        }

        [Test]
        public void ExternalCallAndEvalOnlyLogTheScriptText()
        {
            string[][] cases =
            {
                new[] { "f();" },
                new[] { "f(1,-2,\"a\\\"b\\\\c\\nd\",null);" },
                new[] { "g(2.5,0.125,\"\\\"\",\"x\",[1,\"y\"],\"True\",\"5000000000\");" },
            };
            AppApiNative.StartLogCapture();
            Application.ExternalCall("f");
            Application.ExternalCall("f", 1, (short)-2, "a\"b\\c\nd", null);
            Application.ExternalCall("g", 2.5f, 0.125, '"', 'x', new object[] { 1, "y" }, true, 5000000000L);
            Application.ExternalEval("");
            Application.ExternalEval("go()");
            Application.ExternalEval("done;");
            string expected = "";
            foreach (string[] c in cases)
                expected += "4 0 External Call: " + c[0] + "\n";
            expected += "4 0 External Call: \n4 0 External Call: go();\n4 0 External Call: done;\n";
            Assert.AreEqual(expected, AppApiNative.TakeLog());
        }

        [Test]
        public void QuitIsARequestThatCanBeCancelled()
        {
            Application.Quit();
            Assert.IsTrue(AppApiNative.ShouldQuit(), "requested");
            Application.CancelQuit();
            Assert.IsFalse(AppApiNative.ShouldQuit(), "cancelled");
        }

        [Test]
        public void ScreenshotNamesMustStayInTheDocumentsFolder()
        {
            foreach (string name in new[] { "../outside.png", "shots/../../x.png", "/tmp/abs.png", "..", "" })
            {
                AppApiNative.StartLogCapture();
                Application.CaptureScreenshot(name);
                Assert.Contains("must stay inside the documents folder", AppApiNative.TakeLog(), "refused: " + name);
            }
            foreach (string name in new[] { "shot.png", "shots/a..b.png" })
            {
                AppApiNative.StartLogCapture();
                Application.CaptureScreenshot(name);
                Assert.AreEqual("", AppApiNative.TakeLog(), "accepted: " + name);
            }
        }

        [Test]
        public void PersistentFoldersExistUnderTheDataFolder()
        {
            string documents = Application.persistentDataPath;
            Assert.IsTrue(documents.StartsWith(AppApiNative.DataHome()), documents);
            Assert.IsTrue(Directory.Exists(documents), "created");
            Assert.IsTrue(Directory.Exists(Application.temporaryCachePath), "cache created");
        }
    }
}
