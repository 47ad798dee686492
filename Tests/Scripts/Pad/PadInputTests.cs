// The game pad's side of the game: the event log's history and texts, the scripted pad file's
// lines (good, damaged and random), and the scripted source's phases as every control scheme of the
// level receives them.
using System;
using System.Collections.Generic;
using System.IO;
using TalmarEngine;

namespace TalmarTests
{
    // A control scheme that writes every call down as one short text; one that throws on demand.
    public class PadCallRecorder : MonoBehaviour, IControlScheme
    {
        public List<string> calls = new List<string>();
        public bool throwOnButtons;

        void Button(string name, PadButtonState state)
        {
            calls.Add(name + " " + state);
            if (throwOnButtons)
                throw new InvalidOperationException("scheme fault");
        }

        public void OnButton1(PadButtonState state) { Button("b1", state); }
        public void OnButton2(PadButtonState state) { Button("b2", state); }
        public void OnControllerConnected(bool connected) { calls.Add(connected ? "connect" : "disconnect"); }
        public void OnButton3(PadButtonState state) { Button("b3", state); }
        public void OnButton4(PadButtonState state) { Button("b4", state); }
        public void OnButton5(PadButtonState state) { Button("b5", state); }
        public void OnButton6(PadButtonState state) { Button("b6", state); }
        public void OnButton7(PadButtonState state) { Button("b7", state); }
        public void OnButton8(PadButtonState state) { Button("b8", state); }
        public void OnButton9(PadButtonState state) { Button("b9", state); }
        public void OnButton10(PadButtonState state) { Button("b10", state); }
        public void OnDirectionUp(PadButtonState state) { Button("up", state); }
        public void OnDirectionDown(PadButtonState state) { Button("down", state); }
        public void OnDirectionLeft(PadButtonState state) { Button("left", state); }
        public void OnDirectionRight(PadButtonState state) { Button("right", state); }
        public void OnPadDirection(Vector2 direction) { calls.Add("pad " + direction.x + "," + direction.y); }
        public void OnLeftStick(Vector2 value, TouchPhase phase) { calls.Add("ls " + phase + " " + value.x + "," + value.y); }
        public void OnRightStick(Vector2 value, TouchPhase phase) { calls.Add("rs " + phase + " " + value.x + "," + value.y); }

        public string Take()
        {
            string text = string.Join("; ", calls.ToArray());
            calls.Clear();
            return text;
        }
    }

    public class PadInputTests
    {
        static string History(PadEventLog log)
        {
            return string.Join("|", new[] { log.lastEvent1, log.lastEvent2, log.lastEvent3, log.lastEvent4, log.lastEvent5 });
        }

        [Test]
        public void TheEventLogKeepsTheFiveNewestEventsAndIgnoresOtherStatesAndSticks()
        {
            PadEventLog log = Native.AddScriptToNewGameObject<PadEventLog>();
            Assert.AreEqual("||||", History(log), "the texts start empty");
            log.OnButton2(PadButtonState.Pressed);
            for (int i = 0; i < 5; i++)
                log.OnButton1(PadButtonState.Pressed);
            string five = PadEventLog.ButtonText(1, PadButtonState.Pressed);
            Assert.AreEqual(string.Join("|", new[] { five, five, five, five, five }), History(log),
                            "six presses keep the five newest, the first is gone");

            log.OnButton1(PadButtonState.Held);
            log.OnDirectionUp(PadButtonState.Released);
            log.OnControllerConnected(false);
            Assert.AreEqual(PadEventLog.ConnectionText(false) + "|" + PadEventLog.EventText("direction up", PadButtonState.Released) +
                            "|" + PadEventLog.ButtonText(1, PadButtonState.Held) + "|" + five + "|" + five, History(log), "newest first");
            Assert.AreEqual(GameTexts.PadConnectionText + GameTexts.DisconnectedWord, log.lastEvent1);

            string before = History(log);
            log.OnButton3(PadButtonState.None);
            log.OnButton4((PadButtonState)7);
            log.OnLeftStick(new Vector2(0.5f, 0f), TouchPhase.Began);
            log.OnRightStick(new Vector2(0f, -1f), TouchPhase.Ended);
            log.OnPadDirection(new Vector2(1f, 0f));
            Assert.AreEqual(before, History(log), "state 3, an unknown state, sticks and the pad leave the history");
            Assert.AreEqual(GameTexts.LeftStickText + new Vector2(0.5f, 0f) + GameTexts.PhaseSeparator + "Began", log.leftStickText);
            Assert.AreEqual(GameTexts.RightStickText + new Vector2(0f, -1f) + GameTexts.PhaseSeparator + "Ended", log.rightStickText);
            Assert.AreEqual(GameTexts.PadDirectionText + new Vector2(1f, 0f), log.padText);
        }

        [Test]
        public void EveryButtonAndDirectionHasItsOwnTextInEachPhase()
        {
            PadEventLog log = Native.AddScriptToNewGameObject<PadEventLog>();
            var operations = new Action<PadButtonState>[]
            {
                log.OnButton1, log.OnButton2, log.OnButton3, log.OnButton4, log.OnButton5, log.OnButton6, log.OnButton7,
                log.OnButton8, log.OnButton9, log.OnButton10, log.OnDirectionUp, log.OnDirectionDown, log.OnDirectionLeft,
                log.OnDirectionRight,
            };
            var seen = new HashSet<string>();
            foreach (Action<PadButtonState> operation in operations)
                foreach (PadButtonState state in new[] { PadButtonState.Pressed, PadButtonState.Held, PadButtonState.Released })
                {
                    log.lastEvent1 = "";
                    operation(state);
                    Assert.IsTrue(log.lastEvent1.Length > 0 && seen.Add(log.lastEvent1), "a text of its own: " + log.lastEvent1);
                }
            Assert.AreEqual(42, seen.Count);
            Assert.IsTrue(PadEventLog.ConnectionText(true) != PadEventLog.ConnectionText(false), "connected and disconnected");
        }

        [Test]
        public void DamagedPadLinesAreReportedWithTheirNumberAndSkipped()
        {
            // (line, what the report says; null: the line is an event)
            string[,] cases =
            {
                { "0 connect", null }, { "5 button 10 up", "button 10 is not down" }, { "5 button 10 down", null },
                { "6 button 10 down", "button 10 is already down" }, { "7 dir right down", null },
                { "8 lstick end", "lstick is at rest" }, { "8 rstick 0 0", null }, { "8 rstick end", "rstick is at rest" },
                { "9 lstick 0.25 -1e0", null }, { "10 lstick end", null }, { "11 pad -1 0.5", null },
                { "# a comment", null }, { "   ", null },
                { "x connect", "the frame is not a whole number from 0" }, { "-1 connect", "the frame is not a whole number" },
                { "99999999999 connect", "the frame is not" }, { "7", "no event after the frame" },
                { "7 jump", "unknown event \"jump\"" }, { "7 connect now", "connect and disconnect take nothing more" },
                { "7 button 0 down", "the button is not a number from 1 to 10" }, { "7 button 11 down", "from 1 to 10" },
                { "7 button 3 pressed", "the state is not down or up" }, { "7 button 3", "a button line is" },
                { "7 dir north down", "the direction is not up, down, left or right" }, { "7 dir up", "a direction line is" },
                { "7 pad 1", "a pad line is" }, { "7 pad 1,5 0", "x and y are not finite numbers" },
                { "7 lstick NaN 0", "x and y are not finite numbers" }, { "7 rstick 1 Infinity", "not finite" },
                { "7 lstick stop", "a stick line is" }, { "7 rstick 1 2 3", "a stick line is" },
            };
            var lines = new List<string>();
            for (int i = 0; i < cases.GetLength(0); i++)
                lines.Add(cases[i, 0]);
            PadScript script = PadScript.Parse(string.Join("\r\n", lines.ToArray()));
            string errors = string.Join("\n", new List<string>(script.Errors).ToArray()) + "\n";
            int expectedErrors = 0;
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                string report = "pad input: line " + (i + 1) + ": ";
                if (cases[i, 1] == null)
                {
                    Assert.IsTrue(errors.IndexOf(report, StringComparison.Ordinal) < 0, "no report for " + cases[i, 0] + ":\n" + errors);
                    continue;
                }
                expectedErrors++;
                int at = errors.IndexOf(report, StringComparison.Ordinal);
                Assert.IsTrue(at >= 0, "a report for \"" + cases[i, 0] + "\":\n" + errors);
                string line = errors.Substring(at, errors.IndexOf('\n', at) - at);
                Assert.Contains(cases[i, 1], line, "line " + (i + 1));
                Assert.Contains("\"" + cases[i, 0].Trim() + "\"", line, "the report quotes the line");
            }
            Assert.AreEqual(expectedErrors, script.Errors.Count, errors);
            Assert.AreEqual(7, script.Events.Count, "the good lines stay");
            int frame = -1;
            foreach (PadScript.Event e in script.Events)
            {
                Assert.IsTrue(e.frame >= frame, "events play by frame");
                frame = e.frame;
            }
        }

        [Test]
        public void RandomAndTruncatedPadFilesNeverThrowAndEveryLineIsPlayedOrReported()
        {
            const string good = "1 connect\n2 button 3 down\n3 dir up down\n4 lstick 0.5 0.5\n6 lstick end\n7 button 3 up\n8 pad 0 1\n";
            var random = new System.Random(104);
            const string alphabet = "0123456789 .-+eE\t#\r\nbuttondirpadlstickrstickendupdownconnectNaN\u00e9\u0000";
            for (int round = 0; round < 300; round++)
            {
                string text;
                if (round < good.Length)
                    text = good.Substring(0, round); // every cut of a good file
                else
                {
                    var chars = new char[random.Next(0, 120)];
                    for (int i = 0; i < chars.Length; i++)
                        chars[i] = alphabet[random.Next(alphabet.Length)];
                    text = new string(chars);
                }
                PadScript script = PadScript.Parse(text);
                int played = 0;
                foreach (string line in text.Split('\n'))
                {
                    string t = line.Trim();
                    if (t.Length > 0 && t[0] != '#')
                        played++;
                }
                Assert.AreEqual(played, script.Events.Count + script.Errors.Count, "every line counts once: \"" + text + "\"");
            }
            Assert.AreEqual(0, PadScript.Parse(null).Events.Count, "no text, no events");
        }

        [Test]
        public void TheSourceGivesEverySchemeEachPhaseOnItsFrame()
        {
            PadCallRecorder first = Native.AddScriptToNewGameObject<PadCallRecorder>();
            PadCallRecorder second = Native.AddScriptToNewGameObject<PadCallRecorder>();
            PadScriptSource source = Native.AddScriptToNewGameObject<PadScriptSource>();
            source.Play(PadScript.Parse(
                "10 connect\n10 button 3 down\n12 button 3 up\n11 dir left down\n11 lstick 0.5 0\n13 lstick 0.25 0.5\n" +
                "14 lstick end\n15 pad 1 0\n15 dir left up\n16 rstick 0 0\n17 rstick 0 1\n18 rstick end\n22 disconnect\n"));
            // (frame, the calls of that frame)
            string[,] frames =
            {
                { "9", "" },
                { "10", "connect; b3 Pressed" },
                { "11", "left Pressed; ls Began 0.5,0; b3 Held" },
                { "12", "b3 Released; left Held; ls Moved 0.5,0" },
                { "13", "left Held; ls Moved 0.25,0.5" },
                { "14", "ls Ended 0,0; left Held" },
                { "15", "pad 1,0; left Released" },
                { "16", "" },
                { "17", "rs Began 0,1" },
                { "18", "rs Ended 0,0" },
                { "25", "disconnect" },
                { "26", "" },
            };
            for (int i = 0; i < frames.GetLength(0); i++)
            {
                source.Step(int.Parse(frames[i, 0]));
                Assert.AreEqual(frames[i, 1], first.Take(), "frame " + frames[i, 0]);
                Assert.AreEqual(frames[i, 1], second.Take(), "the other scheme, frame " + frames[i, 0]);
            }
        }

        [Test]
        public void AFaultyOrDestroyedSchemeLeavesTheOthersTheirEvents()
        {
            PadCallRecorder faulty = Native.AddScriptToNewGameObject<PadCallRecorder>();
            faulty.throwOnButtons = true;
            PadCallRecorder gone = Native.AddScriptToNewGameObject<PadCallRecorder>();
            PadCallRecorder kept = Native.AddScriptToNewGameObject<PadCallRecorder>();
            PadScriptSource source = Native.AddScriptToNewGameObject<PadScriptSource>();
            source.Play(PadScript.Parse("1 button 5 down\n1 button 6 down\n"));
            Native.DestroyImmediate(gone.gameObject);
            Native.StartLogCapture();
            source.Step(1);
            string log = Native.TakeLog();
            Assert.AreEqual("b5 Pressed; b6 Pressed", kept.Take());
            Assert.AreEqual("b5 Pressed; b6 Pressed", faulty.Take(), "the faulty scheme still gets the second event");
            Assert.Contains("pad input: PadCallRecorder: System.InvalidOperationException: scheme fault", log);
        }

        [Test]
        public void TheSettingsFileIsReadAtWakeAndItsBadLinesAndAMissingFileAreLogged()
        {
            string saved = Environment.GetEnvironmentVariable(PadScriptSource.Setting);
            string path = Path.Combine(Path.GetTempPath(), "talmar-pad-" + System.Diagnostics.Process.GetCurrentProcess().Id + ".txt");
            try
            {
                File.WriteAllText(path, "3 button 2 down\n4 button 2 sideways\n");
                Environment.SetEnvironmentVariable(PadScriptSource.Setting, path);
                Native.StartLogCapture();
                PadCallRecorder recorder = Native.AddScriptToNewGameObject<PadCallRecorder>();
                PadScriptSource source = Native.AddScriptToNewGameObject<PadScriptSource>();
                Assert.AreEqual("pad input: line 2: the state is not down or up: \"4 button 2 sideways\"\n", Native.TakeLog());
                source.Step(3);
                Assert.AreEqual("b2 Pressed", recorder.Take());

                File.Delete(path);
                Native.StartLogCapture();
                Native.AddScriptToNewGameObject<PadScriptSource>();
                Assert.Contains("pad input: cannot read \"" + path + "\": ", Native.TakeLog());
            }
            finally
            {
                Environment.SetEnvironmentVariable(PadScriptSource.Setting, saved);
                if (File.Exists(path))
                    File.Delete(path);
            }
        }
    }
}
