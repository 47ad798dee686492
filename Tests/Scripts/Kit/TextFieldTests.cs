// The text field: the keyboard's changes (length limit, Enter in a one-line field, commits), the
// caret's transitions, the path from a press through the UI manager's focus to the on-screen
// keyboard and back, and a replay of damaged keyboard texts.
using System;
using System.Collections.Generic;
using System.Text;
using TalmarEngine;
using EV = POINTER_INFO.EVENT_KIND;
using F = TalmarTests.ControlFixture;
using K = TalmarTests.KitValueFixture;
using SRC = UIManager.INPUT_SOURCE;

namespace TalmarTests
{
    public class TextFieldTests
    {
        // A started field 200 x 40 around (x, y), with a caret; a manager with a font must exist.
        public static UITextField Field(string name, float x = 0f, float y = 0f)
        {
            UITextField field = K.Made<UITextField>(name);
            field.transform.position = new Vector3(x, y, 0f);
            field.pivot = SpriteRoot.PIVOT.Middle;
            field.showCaretOnMobile = true;
            field.Resize(200f, 40f);
            field.margins = new Vector2(4f, 4f);
            return field;
        }

        [Test]
        public void AKeyboardTextPastTheLimitIsCutSoundsFullAndReportsOnce()
        {
            AudioNative.StartAudio(true, 24000);
            try
            {
                F.Manager();
                UITextField field = Field("Name");
                field.maxLength = 3;
                field.fullSound = K.Sound(field);
                field.typingSound = K.Sound(field);
                field.Start();
                // The label made at start sits at the text area's top left, left there by the caret.
                Assert.AreEqual(new Vector3(-96f, 24f, 0f), field.label.transform.localPosition, "label home");
                var log = new ValueLog();
                field.AddValueChangedDelegate(log.Changed(o => ((UITextField)o).Text + "@" + ((UITextField)o).insertionPoint));

                int ip = 4;
                Assert.AreEqual("abc", field.SetInputText("abcd", ref ip));
                Assert.AreEqual("abc", field.Text);
                Assert.AreEqual(3, field.insertionPoint);
                Assert.AreEqual(4, ip, "the caller's insertion point is not written");
                Assert.IsTrue(field.ExceededMaxLength);
                Assert.AreEqual(1, AudioNative.OneShotCount(field.fullSound), "full");
                Assert.AreEqual(0, AudioNative.OneShotCount(field.typingSound));
                Assert.AreEqual("abc@3", log.ToString(), "one report, after the insertion point");

                ip = 1;
                field.SetInputText("ab", ref ip);
                Assert.AreEqual(1, AudioNative.OneShotCount(field.typingSound), "a change within the limit types");
                Assert.AreEqual("abc@3,ab@1", log.ToString());

                // A text set by code stays whole and only tells it is too long.
                field.Text = "abcdef";
                Assert.AreEqual("abcdef", field.Text);
                Assert.IsTrue(field.ExceededMaxLength);
                Assert.AreEqual(1, field.insertionPoint, "an insertion point inside the text keeps its index");
                field.insertionPoint = 6;
                field.Text = "ab";
                Assert.IsFalse(field.ExceededMaxLength, "a shorter text clears it");
                Assert.AreEqual(2, field.insertionPoint, "one at the end stays at the end");

                // The limit falling inside a surrogate pair (an emoji) cuts before the pair.
                ip = 5;
                Assert.AreEqual("ab", field.SetInputText("ab\uD83D\uDE00", ref ip), "a pair is not cut in two");
                Assert.AreEqual(2, field.insertionPoint);
                Assert.IsTrue(field.ExceededMaxLength);
            }
            finally
            {
                F.DestroyAll();
                AudioNative.StopAudio();
            }
        }

        [Test]
        public void ALineFeedInAOneLineFieldReleasesTheFocusAndCommitsOnce()
        {
            try
            {
                UIManager manager = F.Manager();
                foreach (bool onLostFocus in new[] { false, true })
                {
                    UITextField field = Field("Name " + onLostFocus);
                    field.commitOnLostFocus = onLostFocus;
                    field.Start();
                    var log = new ValueLog();
                    field.AddCommitDelegate(log.Committed());
                    manager.SetFocus(field);
                    Assert.IsTrue(manager.FocusObject == (IUIObject)field && field.hasFocus, "focused");
                    int ip = 3;
                    field.SetInputText("Ada", ref ip);
                    ip = 4;
                    field.SetInputText("Ada\n", ref ip);
                    Assert.AreEqual("Ada", field.Text, "commitOnLostFocus " + onLostFocus);
                    Assert.IsNull(manager.FocusObject, "the field let the focus go");
                    Assert.IsFalse(field.hasFocus);
                    Assert.AreEqual("commit Ada", log.ToString(), "one commit, commitOnLostFocus " + onLostFocus);
                    Assert.IsTrue(field.caret != null && field.caret.IsHidden(), "the caret went with the focus");
                    manager.SetFocus(null);
                }

                UITextField two = Field("Two");
                two.Start();
                int at = 0;
                Assert.AreEqual("ab\nc\rd", two.SetInputText("a\nb\nc\r\rd", ref at), "only the first of each line break goes");
                UITextField lines = Field("Lines");
                lines.multiline = true;
                lines.Start();
                Assert.AreEqual("a\nb\rc", lines.SetInputText("a\nb\rc", ref at), "a multi-line field keeps them");
            }
            finally
            {
                F.DestroyAll();
            }
        }

        [Test]
        public void OnlyTheCaretHasTransitionsAndItFlashesOnTheCaretsObject()
        {
            try
            {
                F.Manager();
                UITextField field = Field("Name");
                field.Start();
                Assert.IsNull(field.GetTransitions(0), "the field's look has none");
                Assert.IsTrue(field.GetTransitions(1) == field.transitions[1], "the caret's group");
                Assert.IsNull(field.GetTransitions(2), "past the end");
                Assert.IsTrue(field.caret != null, "a caret is made when asked for on the phone");
                Assert.AreEqual("Name" + UITextField.CaretObjectSuffix, field.caret.name);
                Assert.IsTrue(field.transitions[1].list[0].GetSubject() == field.caret.gameObject, "the caret transition's subject");
                Assert.IsTrue(field.caret.IsHidden(), "hidden until the field has the focus");

                UITextField bare = Field("Bare");
                bare.showCaretOnMobile = false;
                bare.Start();
                Assert.IsTrue(bare.caret == null, "no caret on the phone unless asked for");
                int ip = 5;
                Assert.AreEqual("Typed", bare.SetInputText("Typed", ref ip), "it still types");
            }
            finally
            {
                F.DestroyAll();
            }
        }

        [Test]
        public void APressFocusesTheFieldAndTheOnScreenKeyboardTypesAndCommits()
        {
            using (KitRig rig = new KitRig())
            try
            {
                UIManager m = rig.Manager<UIManager>(SRC.Touch, rig.Camera("Eye", 0f));
                m.defaultFont = TextFixture.Asset("Field font");
                m.defaultFontMaterial = TextFixture.Material();
                UITextField field = Field("Name", 150f, 100f);
                field.Start();
                var log = new ValueLog();
                field.AddCommitDelegate(log.Committed());

                rig.Finger(0, 0, 150f, 100f);
                rig.Frame();
                Assert.IsTrue(m.FocusObject == (IUIObject)field, "the press gave the field the focus");
                Assert.IsTrue(m.keyboard != null, "and opened the keyboard");
                Assert.IsFalse(field.caret.IsHidden(), "the caret shows");
                rig.Finger(3, 0, 150f, 100f);
                rig.Frame();

                m.keyboard.text = "Ada";
                rig.Frame();
                Assert.AreEqual("Ada", field.Text);
                Assert.AreEqual(3, field.insertionPoint);
                Assert.AreEqual("", log.ToString(), "typing commits nothing");

                m.keyboard.active = false;
                rig.Frame();
                Assert.AreEqual("commit Ada", log.ToString(), "hiding the keyboard commits once");
                Assert.IsNull(m.FocusObject);
                Assert.IsTrue(field.caret.IsHidden());
            }
            finally
            {
                F.DestroyAll();
            }
        }
    }

    public class TextFieldKeyboardLimitTests
    {
        [Test]
        public void TheKeyboardHoldsTheCutTextSoBackspacesAfterTheLimitEditWhatIsShown()
        {
            AudioNative.StartAudio(true, 24000);
            try
            {
                using (KitRig rig = new KitRig())
                {
                    UIManager m = rig.Manager<UIManager>(SRC.Touch, rig.Camera("Eye", 0f));
                    m.defaultFont = TextFixture.Asset("Field font");
                    m.defaultFontMaterial = TextFixture.Material();
                    UITextField field = TextFieldTests.Field("Name", 150f, 100f);
                    field.maxLength = 6;
                    field.fullSound = K.Sound(field);
                    var log = new ValueLog();
                    field.AddValueChangedDelegate(log.Changed(o => "[" + ((UITextField)o).Text + "]"));
                    field.Start();
                    Assert.AreEqual("", log.ToString(), "a new field reports no value change");

                    m.SetFocus(field);
                    Assert.IsTrue(m.keyboard != null, "a keyboard opened for the field");
                    m.keyboard.text = "Adbcdefgh";
                    rig.Frame();
                    Assert.AreEqual("Adbcde", field.Text);
                    Assert.AreEqual("Adbcde", m.keyboard.text, "the keyboard holds what the field kept");
                    Assert.AreEqual(6, m.InsertionPoint);
                    // A backspace on the keyboard takes its last character.
                    foreach (string shown in new[] { "Adbcd", "Adbc" })
                    {
                        m.keyboard.text = m.keyboard.text.Substring(0, m.keyboard.text.Length - 1);
                        rig.Frame();
                        Assert.AreEqual(shown, field.Text, "each backspace shows");
                        Assert.AreEqual(shown.Length, m.InsertionPoint);
                    }
                    Assert.AreEqual(1, AudioNative.OneShotCount(field.fullSound), "full once, at the cut");
                    Assert.AreEqual("[Adbcde],[Adbcd],[Adbc]", log.ToString());

                    // An emoji the limit falls inside goes whole: half of it would leave the keyboard a
                    // text it cannot hold, and the name would come back empty.
                    m.keyboard.text = "Adbcd\uD83D\uDE00x";
                    rig.Frame();
                    rig.Frame();
                    Assert.AreEqual("Adbcd", field.Text);
                    Assert.AreEqual("Adbcd", m.keyboard.text);
                    Assert.AreEqual(5, m.InsertionPoint);
                    m.keyboard.text = "Adbc\uD83D\uDE00x";
                    rig.Frame();
                    Assert.AreEqual("Adbc\uD83D\uDE00", field.Text, "a whole pair within the limit stays");
                }
            }
            finally
            {
                F.DestroyAll();
                AudioNative.StopAudio();
            }
        }
    }

    // Keyboard texts as a broken or hostile keyboard might hand them over: the field keeps each as
    // typed (less the line break a one-line field drops and what the limit cuts), never throws,
    // and its insertion point stays within its text.
    public class TextFieldKeyboardReplayTests
    {
        static readonly string[] Damaged =
        {
            "", "\uD800", "a\uDC00b", "\uDBFF\uDBFF", "\uDC00\uD800", "\0", "a\0b\0", "\u0001\u0007\u001B\u007F\u0085",
            "\b\b\b", "\n", "\r", "\r\n", "\n\r", "a\nb\rc\nd", "\n\n\n\n", "\u200B\uFEFF\u2028\u2029", "é漢字\uD83D\uDE00",
            "[#ff0000]red[-]", "[0,0,0,1]", "\t\t", "    ", "#", new string('x', 10000), new string('\n', 300),
        };

        static IEnumerable<string> Texts()
        {
            foreach (string s in Damaged)
                yield return s;
            // Seeded mixtures of the troublesome characters.
            var random = new System.Random(100);
            char[] pool = { 'a', 'Z', ' ', '\n', '\r', '\t', '\0', '\b', '\u001B', '\uD800', '\uDFFF', '\uD83D', '\uDE00', '[', ']', '#', '\u0301', '\uFFFF', '\u00A0' };
            for (int n = 0; n < 150; ++n)
            {
                var b = new StringBuilder();
                int length = random.Next(0, 48);
                for (int i = 0; i < length; ++i)
                    b.Append(pool[random.Next(pool.Length)]);
                yield return b.ToString();
            }
        }

        static string Expected(string s, bool multiline, int maxLength)
        {
            if (!multiline)
            {
                int lf = s.IndexOf('\n');
                if (lf >= 0)
                    s = s.Remove(lf, 1);
                int cr = s.IndexOf('\r');
                if (cr >= 0)
                    s = s.Remove(cr, 1);
            }
            if (maxLength <= 0 || s.Length <= maxLength)
                return s;
            // A pair the limit falls inside goes whole.
            bool splits = char.IsHighSurrogate(s[maxLength - 1]) && char.IsLowSurrogate(s[maxLength]);
            return s.Substring(0, splits ? maxLength - 1 : maxLength);
        }

        [Test]
        public void DamagedKeyboardTextsAreKeptAsTypedAndTheInsertionPointStaysInside()
        {
            try
            {
                UIManager manager = F.Manager();
                var failures = new List<string>();
                // (multi-line, limit, password)
                object[][] kinds = { new object[] { false, 0, false }, new object[] { false, 5, false }, new object[] { true, 0, false }, new object[] { true, 8, true } };
                int runs = 0;
                foreach (object[] kind in kinds)
                {
                    UITextField field = TextFieldTests.Field("Replay");
                    field.multiline = (bool)kind[0];
                    field.maxLength = (int)kind[1];
                    field.password = (bool)kind[2];
                    field.Start();
                    foreach (string s in Texts())
                    {
                        int[] points = { -1, 0, s.Length / 2, s.Length, s.Length + 5, int.MinValue, int.MaxValue };
                        foreach (int p in points)
                        {
                            ++runs;
                            if (manager.FocusObject == null)
                                manager.SetFocus(field);
                            int ip = p;
                            string what = "multi-line " + kind[0] + ", limit " + kind[1] + ", text of " + s.Length + " at " + p;
                            try
                            {
                                string held = field.SetInputText(s, ref ip);
                                string expected = Expected(s, field.multiline, field.maxLength);
                                if (held != expected || field.Text != expected || field.Content != expected)
                                    failures.Add(what + ": holds a text of " + (field.Text ?? "none").Length + ", not " + expected.Length);
                                if (field.insertionPoint < 0 || field.insertionPoint > field.Text.Length)
                                    failures.Add(what + ": insertion point " + field.insertionPoint);
                                if (ip != p)
                                    failures.Add(what + ": the caller's insertion point was written");
                            }
                            catch (Exception e)
                            {
                                failures.Add(what + ": " + e.GetType().Name + " " + e.Message);
                            }
                            if (failures.Count > 5)
                                break;
                        }
                    }
                    // Moving the insertion point by lines on what is left never leaves the text either.
                    field.MoveInsertionUp();
                    field.MoveInsertionDown();
                    if (field.insertionPoint < 0 || field.insertionPoint > field.Text.Length)
                        failures.Add("after moving by lines: " + field.insertionPoint);
                }
                Assert.AreEqual("", string.Join("\n", failures.ToArray()));
                Assert.IsTrue(runs > 1000, "the replay ran");
            }
            finally
            {
                F.DestroyAll();
            }
        }
    }
}
