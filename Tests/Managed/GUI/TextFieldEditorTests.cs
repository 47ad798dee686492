// Text editing: word, line and paragraph boundaries, selection steps, erasing, the copy buffer,
// focus changes, drag selection by units, the key table and what bad codes and indexes do.
using System;
using System.Collections;
using TalmarEngine;

namespace TalmarTests
{
    public class TextFieldEditorTests
    {
        private static TextFieldEditor Editor(string text, int cursor, int anchor)
        {
            TextFieldEditor editor = new TextFieldEditor();
            editor.content.text = text;
            editor.cursor = cursor;
            editor.anchor = anchor;
            return editor;
        }

        private static string Show(TextFieldEditor e)
        {
            return e.content.text + " [" + e.anchor + "," + e.cursor + "]";
        }

        [Test]
        public void WordBoundaries()
        {
            // text, operation, from, expected
            object[][] cases = {
                new object[] { "ab cd", "NextWordStart", 0, 3 },
                new object[] { "ab cd", "NextSeparator", 0, 2 },
                new object[] { "ab cd", "PreviousWordEnd", 5, 3 },
                new object[] { "ab cd", "PreviousSeparator", 5, 3 },
                new object[] { "a\tb", "NextWordStart", 1, 2 },   // the tab is passed, then stop
                new object[] { "a\nb", "NextWordStart", 1, 2 },
                new object[] { "a.,b", "NextWordStart", 1, 3 },   // a run of symbols is one step
                new object[] { "ab   cd", "NextWordStart", 0, 5 }, // spaces after the word are passed
                new object[] { "ab   cd", "PreviousWordEnd", 5, 0 }, // spaces before are passed
                new object[] { "x.. y", "PreviousWordEnd", 3, 1 },
                new object[] { "don't stop", "NextSeparator", 0, 5 }, // the apostrophe is a word character
                new object[] { "ab cd", "PreviousSeparator", 0, 0 },
                new object[] { "ab cd", "NextWordStart", 5, 5 },
                new object[] { "", "NextWordStart", 0, 0 },
                new object[] { "", "PreviousWordEnd", 0, 0 },
                // Indexes outside the text are taken at the nearest end.
                new object[] { "ab cd", "NextSeparator", 40, 5 },
                new object[] { "ab cd", "PreviousSeparator", 40, 3 },
                new object[] { "ab cd", "NextWordStart", -4, 3 },
            };
            foreach (object[] c in cases)
            {
                TextFieldEditor e = Editor((string)c[0], 0, 0);
                int from = (int)c[2];
                int got;
                switch ((string)c[1])
                {
                    case "NextWordStart": got = e.NextWordStart(from); break;
                    case "NextSeparator": got = e.NextSeparator(from); break;
                    case "PreviousWordEnd": got = e.PreviousWordEnd(from); break;
                    default: got = e.PreviousSeparator(from); break;
                }
                Assert.AreEqual(c[3], got, c[1] + "('" + c[0] + "', " + from + ")");
            }
        }

        [Test]
        public void RunEndStopsAtTheClassChangeOrTheTextEnds()
        {
            TextFieldEditor e = Editor("foo.bar", 0, 0);
            Assert.AreEqual(3, e.RunEnd(1, 1), "forward to the symbol");
            Assert.AreEqual(0, e.RunEnd(1, -1), "back to the start");
            Assert.AreEqual(4, e.RunEnd(3, 1), "one symbol");
            Assert.AreEqual(7, e.RunEnd(5, 1), "to the end");
            Assert.AreEqual(7, e.RunEnd(7, 1), "outside the text: unchanged");
        }

        [Test]
        public void SelectingAWordThenExtendingGrowsTowardsTheMove()
        {
            TextFieldEditor e = Editor("foo.bar", 1, 1);
            e.SelectWordAtCaret();
            Assert.AreEqual("foo.bar [0,3]", Show(e), "word selected, cursor at its end");
            Assert.AreEqual("foo", e.selectedText);
            e.PerformAction((int)EditAction.ExtendLeft);
            Assert.AreEqual("foo.bar [3,0]", Show(e), "ends swapped, cursor stays at 0");

            e = Editor("foo.bar", 1, 1);
            e.SelectWordAtCaret();
            e.PerformAction((int)EditAction.ExtendRight);
            Assert.AreEqual("foo.bar [0,4]", Show(e), "no swap needed to the right");

            // At the end of the text the last run is taken.
            e = Editor("ab cd", 5, 5);
            e.SelectWordAtCaret();
            Assert.AreEqual("cd", e.selectedText, "at the end");
            e = Editor("", 0, 0);
            e.SelectWordAtCaret();
            Assert.AreEqual(" [0,0]", Show(e), "empty text");
        }

        [Test]
        public void CaretMovesByCharacterLineParagraphAndWord()
        {
            // text, cursor, anchor, action, expected "text [anchor,cursor]"
            object[][] cases = {
                new object[] { "abc", 0, 0, EditAction.CaretLeft, "abc [0,0]" },
                new object[] { "abc", 3, 3, EditAction.CaretRight, "abc [3,3]" },
                new object[] { "abc", 1, 3, EditAction.CaretLeft, "abc [1,1]" },   // collapse left
                new object[] { "abc", 3, 1, EditAction.CaretRight, "abc [3,3]" },  // collapse right
                new object[] { "ab\ncd\nef", 4, 4, EditAction.CaretLineStart, "ab\ncd\nef [3,3]" },
                new object[] { "ab\ncd\nef", 4, 4, EditAction.CaretLineEnd, "ab\ncd\nef [5,5]" },
                new object[] { "ab\ncd\nef", 2, 2, EditAction.CaretLineEnd, "ab\ncd\nef [2,2]" },
                new object[] { "ab\ncd", 1, 1, EditAction.CaretLineStart, "ab\ncd [0,0]" },
                new object[] { "ab\ncd", 3, 1, EditAction.CaretTextEnd, "ab\ncd [5,5]" },
                new object[] { "ab\ncd", 3, 1, EditAction.CaretTextStart, "ab\ncd [0,0]" },
                new object[] { "ab\ncd\nef", 1, 1, EditAction.CaretParagraphNext, "ab\ncd\nef [2,2]" },
                new object[] { "ab\ncd\nef", 2, 2, EditAction.CaretParagraphNext, "ab\ncd\nef [5,5]" },
                new object[] { "ab\ncd\nef", 6, 6, EditAction.CaretParagraphNext, "ab\ncd\nef [8,8]" },
                new object[] { "ab\ncd\nef", 7, 7, EditAction.CaretParagraphPrevious, "ab\ncd\nef [6,6]" },
                new object[] { "ab\ncd\nef", 1, 1, EditAction.CaretParagraphPrevious, "ab\ncd\nef [0,0]" },
                new object[] { "ab\ncd\nef", 4, 4, EditAction.CaretParagraphPrevious, "ab\ncd\nef [3,3]" },
                new object[] { "ab\ncd\nef", 3, 3, EditAction.CaretParagraphPrevious, "ab\ncd\nef [0,0]" },
                new object[] { "one two", 5, 5, EditAction.CaretWordLeft, "one two [4,4]" },
                new object[] { "one two", 1, 1, EditAction.CaretWordRight, "one two [3,3]" },
                new object[] { "one two", 0, 0, EditAction.CaretNextWordStart, "one two [4,4]" },
                new object[] { "one two", 7, 7, EditAction.CaretPreviousWordEnd, "one two [4,4]" },
                new object[] { "one two", 1, 5, EditAction.CaretNextWordStart, "one two [5,5]" }, // a selection collapses right
            };
            foreach (object[] c in cases)
            {
                TextFieldEditor e = Editor((string)c[0], (int)c[1], (int)c[2]);
                Assert.IsFalse(e.PerformAction((int)(EditAction)c[3]), c[3] + " changes no text");
                Assert.AreEqual(c[4], Show(e), c[3] + " from " + c[1] + "/" + c[2]);
            }
        }

        [Test]
        public void SelectionStepsKeepTheAnchor()
        {
            object[][] cases = {
                new object[] { "abc", 1, 1, EditAction.ExtendLeft, "abc [1,0]" },
                new object[] { "abc", 0, 1, EditAction.ExtendLeft, "abc [1,0]" },
                new object[] { "abc", 3, 1, EditAction.ExtendRight, "abc [1,3]" },
                new object[] { "abc", 1, 2, EditAction.ExtendTextStart, "abc [2,0]" },
                new object[] { "abc", 1, 2, EditAction.ExtendTextEnd, "abc [2,3]" },
                new object[] { "one two three", 4, 4, EditAction.ExtendWordRight, "one two three [4,7]" },
                new object[] { "one two three", 2, 9, EditAction.ExtendWordRight, "one two three [9,3]" },
                new object[] { "one two three", 12, 8, EditAction.ExtendWordLeft, "one two three [8,8]" },
                new object[] { "one two three", 6, 6, EditAction.ExtendWordLeft, "one two three [6,4]" },
                new object[] { "one two", 0, 0, EditAction.ExtendNextWordStart, "one two [0,4]" },
                new object[] { "one two", 7, 7, EditAction.ExtendPreviousWordEnd, "one two [7,4]" },
                new object[] { "ab\ncd\nef", 3, 3, EditAction.ExtendParagraphNext, "ab\ncd\nef [3,5]" },
                // Moving back over the anchor stops at it.
                new object[] { "ab\ncd\nef", 3, 4, EditAction.ExtendParagraphNext, "ab\ncd\nef [4,4]" },
                new object[] { "ab\ncd\nef", 7, 7, EditAction.ExtendParagraphPrevious, "ab\ncd\nef [7,6]" },
                new object[] { "ab\ncd\nef", 6, 5, EditAction.ExtendParagraphPrevious, "ab\ncd\nef [5,5]" },
                new object[] { "ab\ncd", 1, 4, EditAction.ExtendParagraphPrevious, "ab\ncd [0,0]" },
                new object[] { "abc", 2, 0, EditAction.SelectNothing, "abc [2,2]" },
                new object[] { "abc", 2, 2, EditAction.SelectEverything, "abc [3,0]" },
            };
            foreach (object[] c in cases)
            {
                TextFieldEditor e = Editor((string)c[0], (int)c[1], (int)c[2]);
                e.PerformAction((int)(EditAction)c[3]);
                Assert.AreEqual(c[4], Show(e), c[3] + " from " + c[1] + "/" + c[2]);
            }
        }

        [Test]
        public void ErasingReportsWhetherTheTextChanged()
        {
            // text, cursor, anchor, action, changed, expected
            object[][] cases = {
                new object[] { "abc", 0, 0, EditAction.EraseBackward, false, "abc [0,0]" },
                new object[] { "abc", 3, 3, EditAction.EraseForward, false, "abc [3,3]" },
                new object[] { "abc", 2, 2, EditAction.EraseBackward, true, "ac [1,1]" },
                new object[] { "abc", 1, 1, EditAction.EraseForward, true, "ac [1,1]" },
                new object[] { "abcd", 3, 1, EditAction.EraseForward, true, "ad [1,1]" },
                new object[] { "abcd", 1, 3, EditAction.EraseBackward, true, "ad [1,1]" },
                new object[] { "foo bar", 7, 7, EditAction.EraseWordBackward, true, "foo  [4,4]" },
                new object[] { "foo bar", 0, 0, EditAction.EraseWordBackward, false, "foo bar [0,0]" },
                new object[] { "foo bar", 0, 0, EditAction.EraseWordForward, true, "bar [0,0]" },
                new object[] { "foo bar", 7, 7, EditAction.EraseWordForward, false, "foo bar [7,7]" },
                // A selection beyond the text is clamped before it is erased.
                new object[] { "abc", 9, 1, EditAction.EraseBackward, true, "a [1,1]" },
                new object[] { "abc", 9, 9, EditAction.EraseBackward, false, "abc [9,9]" },
            };
            foreach (object[] c in cases)
            {
                TextFieldEditor e = Editor((string)c[0], (int)c[1], (int)c[2]);
                Assert.AreEqual(c[4], e.PerformAction((int)(EditAction)c[3]), c[3] + " result from " + c[1] + "/" + c[2]);
                Assert.AreEqual(c[5], Show(e), c[3] + " from " + c[1] + "/" + c[2]);
            }
        }

        [Test]
        public void CopyCutAndPasteGoThroughTheCopyBuffer()
        {
            string saved = GUIUtility.systemCopyBuffer;
            try
            {
                GUIUtility.systemCopyBuffer = "";
                TextFieldEditor e = Editor("abcd", 1, 1);
                Assert.IsFalse(e.clipboardHasText, "empty buffer");
                Assert.IsFalse(e.PerformAction((int)EditAction.PasteText), "nothing to paste");
                Assert.AreEqual("abcd [1,1]", Show(e));

                GUIUtility.systemCopyBuffer = "xy";
                e = Editor("abcd", 3, 1);
                Assert.IsTrue(e.PerformAction((int)EditAction.PasteText), "paste over the selection");
                Assert.AreEqual("axyd [3,3]", Show(e));

                e = Editor("hello world", 0, 5);
                e.PerformAction((int)EditAction.CopySelection);
                Assert.AreEqual("hello", GUIUtility.systemCopyBuffer, "copied");
                e.cursor = 6;
                e.anchor = 11;
                Assert.IsTrue(e.PerformAction((int)EditAction.CutSelection), "cut");
                Assert.AreEqual("world", GUIUtility.systemCopyBuffer, "cut copies");
                Assert.AreEqual("hello  [6,6]", Show(e));
                Assert.IsFalse(e.PerformAction((int)EditAction.CutSelection), "cut with nothing selected");

                // A password is never copied.
                e = Editor("secret", 0, 6);
                e.isPasswordField = true;
                Assert.IsFalse(e.PerformAction((int)EditAction.CutSelection), "password cut");
                e.PerformAction((int)EditAction.CopySelection);
                Assert.AreEqual("world", GUIUtility.systemCopyBuffer, "buffer kept");
                Assert.AreEqual("secret [6,0]", Show(e), "password kept");
            }
            finally
            {
                GUIUtility.systemCopyBuffer = saved;
            }
        }

        [Test]
        public void GainingAndLosingKeyboardControl()
        {
            TextFieldEditor single = Editor("hello", 2, 2);
            single.GainedControl();
            Assert.AreEqual("hello [5,0]", Show(single), "single line selects everything");

            TextFieldEditor multi = Editor("hello\nworld", 7, 3);
            multi.multiLine = true;
            multi.GainedControl();
            Assert.AreEqual("hello\nworld [0,0]", Show(multi), "multi-line goes to the start");

            multi.scrollOffset = new Vector2(12f, 30f);
            multi.LostControl();
            Assert.AreEqual(0f, multi.scrollOffset.x, "scroll x");
            Assert.AreEqual(0f, multi.scrollOffset.y, "scroll y");
        }

        [Test]
        public void BackupAndClamps()
        {
            TextFieldEditor e = new TextFieldEditor();
            Assert.AreEqual("", e.content.text, "new content");
            Assert.IsTrue(e.style == GUIStyle.emptyStyle, "empty style");
            Assert.AreEqual(-1, e.dropCursor, "no drop cursor");

            e = Editor("abc", 2, 1);
            e.SaveState();
            e.content.text = "a";
            e.cursor = 9;
            e.anchor = -4;
            e.ClampIndices();
            Assert.AreEqual("a [0,1]", Show(e), "clamped into the text");
            e.RestoreState();
            Assert.AreEqual("abc [1,2]", Show(e), "restored");
        }

        [Test]
        public void UnimplementedAndUnknownCodesLogAndChangeNothing()
        {
            foreach (int code in new int[] { 8, 9, 24, 25, 45, -1, 1000 })
            {
                TextFieldEditor e = Editor("ab\ncd", 4, 1);
                Native.StartLogCapture();
                Assert.IsFalse(e.PerformAction(code), "code " + code);
                string log = Native.TakeLog();
                Assert.Contains("no edit action for code " + code, log, "message of " + code);
                Assert.AreEqual("ab\ncd [1,4]", Show(e), "code " + code + " changes nothing");
            }
        }

        // Every action that needs no style geometry keeps indexes inside the text, whatever
        // out-of-range indexes it starts from.
        [Test]
        public void ActionsFromIndexesOutsideTheTextDoNotThrow()
        {
            int[] geometry = { 2, 3, 8, 9, 10, 11, 20, 21, 24, 25, 26, 27, 28, 29 };
            string saved = GUIUtility.systemCopyBuffer;
            try
            {
                GUIUtility.systemCopyBuffer = "q";
                for (int code = 0; code <= 44; code++)
                {
                    if (Array.IndexOf(geometry, code) >= 0)
                        continue;
                    foreach (int[] ends in new int[][] { new[] { 20, 20 }, new[] { 20, 2 }, new[] { -3, 20 }, new[] { -2, -2 } })
                    {
                        TextFieldEditor e = Editor("ab\ncd", ends[0], ends[1]);
                        e.PerformAction(code);
                        e.selectedText.ToString();
                        e.ClampIndices();
                        Assert.IsTrue(e.cursor >= 0 && e.cursor <= e.content.text.Length, "code " + code);
                    }
                }
            }
            finally
            {
                GUIUtility.systemCopyBuffer = saved;
            }
        }

        [Test]
        public void DragSelectionSnapsToWordsOrLines()
        {
            // Words: dragging from inside "two" forwards and backwards.
            TextFieldEditor e = Editor("one two three", 5, 5);
            e.SetDragSelectsUnits(true);
            e.SetDragUnit(0);
            e.DragSelectToIndex(10);
            Assert.AreEqual("one two three [4,13]", Show(e), "forward over whole words");
            e.DragSelectToIndex(1);
            Assert.AreEqual("one two three [7,0]", Show(e), "backward over whole words");
            e.DragSelectToIndex(40);
            Assert.AreEqual("one two three [4,13]", Show(e), "past the end");

            // Lines.
            e = Editor("ab\ncd\nef", 4, 4);
            e.SetDragSelectsUnits(true);
            e.SetDragUnit(1);
            e.DragSelectToIndex(7);
            Assert.AreEqual("ab\ncd\nef [3,8]", Show(e), "forward to the end of the last line");
            e.DragSelectToIndex(1);
            Assert.AreEqual("ab\ncd\nef [2,0]", Show(e), "backward to the first line");

            // From the first line the backward search finds no break: indexes stay in the text.
            e = Editor("ab\ncd", 1, 1);
            e.SetDragSelectsUnits(true);
            e.SetDragUnit(1);
            e.DragSelectToIndex(0);
            Assert.AreEqual("ab\ncd [0,0]", Show(e), "drag start on the first line");

            // Without units the cursor follows the index.
            e = Editor("abc", 1, 1);
            e.DragSelectToIndex(3);
            Assert.AreEqual("abc [1,3]", Show(e), "plain drag");
        }

        [Test]
        public void SelectParagraphAtCaret()
        {
            TextFieldEditor e = Editor("ab\ncd\nef", 4, 4);
            e.SelectParagraphAtCaret();
            Assert.AreEqual("ab\ncd\nef [3,6]", Show(e), "the line and its break");
            e = Editor("ab\ncd", 4, 4);
            e.SelectParagraphAtCaret();
            Assert.AreEqual("ab\ncd [3,5]", Show(e), "last line");
        }

        [Test]
        public void MovingTheSelectionToTheDropCursor()
        {
            TextFieldEditor e = Editor("abcdef", 6, 4);
            SetDropCursor(e, 1);
            e.MoveSelectionToDropPoint();
            Assert.AreEqual("aefbcd [1,1]", Show(e), "moved before");
            Assert.AreEqual(-1, e.dropCursor, "drop cursor cleared");

            e = Editor("abcdef", 6, 4);
            e.MoveSelectionToDropPoint();
            Assert.AreEqual("abcdef [4,6]", Show(e), "no drop cursor: nothing moves");
        }

        private static void SetDropCursor(TextFieldEditor e, int index)
        {
            typeof(TextFieldEditor).GetField("m_DropCursor", System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Instance)
                .SetValue(e, index);
        }

        [Test]
        public void TheKeyTableHasTwoBindingSets()
        {
            Hashtable device = TextFieldEditor.CreateKeyTable(8);
            Hashtable control = TextFieldEditor.CreateKeyTable(2);
            // No binding of a set replaces another.
            Assert.AreEqual(11 + 36, device.Count, "this device's set");
            Assert.AreEqual(11 + 25, control.Count, "the control-key set");

            // description, code on this device, code with the control-key set (-1 unbound)
            object[][] cases = {
                new object[] { "left", 0, 0 },
                new object[] { "#backspace", 37, 37 },
                new object[] { "^a", 4, 43 },
                new object[] { "%a", 43, -1 },
                new object[] { "home", 6, 10 },
                new object[] { "^left", 10, 12 },
                new object[] { "#^left", 26, 32 },
                new object[] { "&backspace", 38, -1 },
                new object[] { "x", -1, -1 },
            };
            foreach (object[] c in cases)
            {
                Event key = Event.FromKeyDescription((string)c[0]);
                Assert.AreEqual(c[1], device.ContainsKey(key) ? (int)device[key] : -1, c[0] + " on this device");
                Assert.AreEqual(c[2], control.ContainsKey(key) ? (int)control[key] : -1, c[0] + " with the control-key set");
            }

            // With the device's set no key reaches these codes.
            foreach (int unreachable in new int[] { 8, 9, 16, 17, 24, 25, 28, 29, 32, 33, 44 })
                Assert.IsFalse(device.ContainsValue(unreachable), "code " + unreachable + " is unbound");
        }

        [Test]
        public void KeyEventsRunTheirActionsIgnoringFlag32()
        {
            TextFieldEditor e = Editor("abc", 2, 2);
            Event key = Event.FromKeyDescription("#left");
            key.hasFlag32 = true;
            int flags = key.modifierFlags;
            Assert.IsTrue(e.ProcessKeyEvent(key), "bound key");
            Assert.AreEqual("abc [2,1]", Show(e), "extended left");
            Assert.AreEqual(flags, key.modifierFlags, "flags put back");

            Assert.IsFalse(e.ProcessKeyEvent(Event.FromKeyDescription("#x")), "unbound key");
            Assert.AreEqual("abc [2,1]", Show(e), "unbound key changes nothing");
            Assert.IsTrue(e.ProcessKeyEvent(Event.FromKeyDescription("%a")), "select all on this device");
            Assert.AreEqual("abc [3,0]", Show(e));
        }
    }
}
