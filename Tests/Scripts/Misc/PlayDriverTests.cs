// The play driver's script (TALMAR_PLAY_DRIVE), a file a headless run names: damaged lines are named
// by file and number and skipped, the readable steps still run, and a missing file is named once.
using System;
using System.IO;
using TalmarEngine;

namespace TalmarTests
{
    public class PlayDriverTests
    {
        [Test]
        public void DamagedLinesAreNamedAndSkippedAndAMissingScriptIsNamed()
        {
            string path = Path.Combine(Path.GetTempPath(), "play-drive-" + Guid.NewGuid().ToString("N") + ".txt");
            string[] lines =
            {
                "# a comment", "", "1 move 0 60", "x move 0 60", "2 move 0", "3 jump 1 2", "4 fire maybe",
                "5 turn 45", "6 walk 1", "7 seek", "-1 move 0 0", "8 fire on # held", "\u0000\u0001 \ud800",
                new string('9', 5000) + " move 1 1", "9 turn 90",
            };
            File.WriteAllLines(path, lines);
            Environment.SetEnvironmentVariable("TALMAR_PLAY_DRIVE", path);
            try
            {
                Native.StartLogCapture();
                PlayDriver driver = Native.AddScriptToNewGameObject<PlayDriver>();
                Native.RunFrame();
                string log = Native.TakeLog();
                Assert.IsTrue(driver, "the driver stays");
                foreach (int bad in new[] { 4, 5, 6, 7, 9, 10, 13, 14 })
                    Assert.Contains("play drive: " + path + " line " + bad + " is not a step; skipped", log);
                foreach (int good in new[] { 3, 8, 11, 12, 15 })
                    Assert.IsFalse(log.Contains(" line " + good + " is not a step"), "line " + good + ": " + log);
                Assert.IsFalse(log.Contains("Exception"), log);

                File.Delete(path);
                Native.StartLogCapture();
                Native.AddScriptToNewGameObject<PlayDriver>();
                Assert.Contains("play drive: no script \"" + path + "\"", Native.TakeLog());
            }
            finally
            {
                Environment.SetEnvironmentVariable("TALMAR_PLAY_DRIVE", null);
                if (File.Exists(path))
                    File.Delete(path);
            }
        }
    }
}
