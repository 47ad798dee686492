// Stack-trace formatting: exception text, frame lines with "(at file:line)", runtime trace clean-up.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class StackTraceUtilityTests
    {
        [System.Runtime.CompilerServices.MethodImpl(System.Runtime.CompilerServices.MethodImplOptions.NoInlining)]
        private static void ThrowInvalid(string message)
        {
            throw new InvalidOperationException(message);
        }

        private static Exception Catch(Action action)
        {
            try
            {
                action();
            }
            catch (Exception e)
            {
                return e;
            }
            return null;
        }

        [Test]
        public void ExceptionTextHasTypeMessageOwnFramesThenCallerFrames()
        {
            Exception e = Catch(() => ThrowInvalid("boom"));
            string message, trace;
            StackTraceUtility.ExtractStringFromExceptionInternal(e, out message, out trace);
            Assert.AreEqual("InvalidOperationException: boom", message);
            int own = trace.IndexOf("ThrowInvalid", StringComparison.Ordinal);
            int caller = trace.IndexOf("TalmarTests.StackTraceUtilityTests:ExceptionTextHasTypeMessageOwnFramesThenCallerFrames()", StringComparison.Ordinal);
            Assert.IsTrue(own >= 0, "own frame in " + trace);
            Assert.IsTrue(caller > own, "caller frame after the exception's frames in " + trace);
            // The project folder is cut from the caller frame's location.
            Assert.Contains("(at Tests/Managed/Engine/StackTraceUtilityTests.cs:", trace);
        }

        [Test]
        public void BlankMessageGivesTheTypeNameAlone()
        {
            string message, trace;
            StackTraceUtility.ExtractStringFromExceptionInternal(new ArgumentException("   "), out message, out trace);
            Assert.AreEqual("ArgumentException", message);
        }

        [Test]
        public void InnerExceptionGivesInnermostMessageAndRethrowLine()
        {
            Exception inner = Catch(() => ThrowInvalid("inner problem"));
            Exception outer = new TalmarException("outer problem", inner);
            string message, trace;
            StackTraceUtility.ExtractStringFromExceptionInternal(outer, out message, out trace);
            Assert.AreEqual("InvalidOperationException: inner problem", message);
            Assert.Contains("Rethrow as TalmarException: outer problem", trace);
            Assert.IsTrue(trace.IndexOf("ThrowInvalid", StringComparison.Ordinal) < trace.IndexOf("Rethrow as", StringComparison.Ordinal),
                "innermost frames first: " + trace);
        }

        [Test]
        public void NullAndNonExceptionArgumentsAreRefused()
        {
            string message, trace;
            ArgumentException a = Assert.Throws<ArgumentException>(() => StackTraceUtility.ExtractStringFromExceptionInternal(null, out message, out trace));
            ArgumentException b = Assert.Throws<ArgumentException>(() => StackTraceUtility.ExtractStringFromExceptionInternal("text", out message, out trace));
            Assert.IsFalse(a.Message == b.Message, "two different messages");
        }

        [Test]
        public void FrameLineNamesTypeMethodParametersAndLocation()
        {
            string trace = FrameOf(1, "x");
            string[] lines = trace.Split('\n');
            Assert.Contains("TalmarTests.StackTraceUtilityTests:FrameOf(Int32, String) (at Tests/Managed/Engine/StackTraceUtilityTests.cs:", lines[0]);
            Assert.IsTrue(lines[0].EndsWith(")"), lines[0]);
        }

        private static string FrameOf(int a, string b)
        {
            return StackTraceUtility.FormatFrames(new System.Diagnostics.StackTrace(0, true));
        }

        [Test]
        public void PostprocessCleansRuntimeFrames()
        {
            string folder = Environment.GetEnvironmentVariable("TALMAR_SOURCE_DIR") + "/";
            string[][] cases =
            {
                new[] { "null", null, "" },
                new[] { "frame with file",
                        "  at Game.Player.Update () [0x00012] in " + folder + "Scripts/Player.cs:42 ",
                        "Game.Player.Update () (at Scripts/Player.cs:42)\n" },
                new[] { "frame without symbols", "  at Game.Player.Jump (int) [0x00001] in <2d2f0c2a1b7f4bfa9d>:0 ",
                        "Game.Player.Jump (int)\n" },
                new[] { "wrapper frame dropped", "  at (wrapper managed-to-native) Game.Native:Call ()\n  at Game.A.B () [0x0] in " + folder + "a.cs:1",
                        "Game.A.B () (at a.cs:1)\n" },
                // Of consecutive system frames only the one called by script code stays, without location.
                new[] { "system frames collapsed",
                        "  at System.String.Concat () [0x00001] in <aa>:0\n  at System.Linq.Enumerable.Sum () [0x00002] in <bb>:0\n  at Game.C.D () [0x0] in " + folder + "c.cs:7",
                        "System.Linq.Enumerable.Sum ()\nGame.C.D () (at c.cs:7)\n" },
                new[] { "system frame location cut", "System.String:Concat () (at String.cs:3)\nGame.G:H () (at h.cs:4)",
                        "System.String:Concat ()\nGame.G:H () (at h.cs:4)\n" },
                new[] { "backslashes", "  at Game.E.F () [0x00000] in C:\\proj\\e.cs:3", "Game.E.F () (at C:/proj/e.cs:3)\n" },
            };
            foreach (string[] c in cases)
                Assert.AreEqual(c[2], StackTraceUtility.PostprocessStacktrace(c[1], true), c[0]);
        }

        [Test]
        public void EngineAndSystemFramesAreRecognised()
        {
            string[] engine = { "TalmarEngine.Object.Foo", "System.String.Concat", "TalmarScript.Lang.Builtins.x", "Boo.Lang.Runtime.y", "TalmarEditor.Z.w" };
            string[] script = { "Game.Player.Update", "SystemX.Foo", "TalmarEngineX.Foo" };
            foreach (string f in engine)
                Assert.IsTrue(StackTraceUtility.IsEngineOrSystemFrame(f), f);
            foreach (string f in script)
                Assert.IsFalse(StackTraceUtility.IsEngineOrSystemFrame(f), f);
        }
    }
}
