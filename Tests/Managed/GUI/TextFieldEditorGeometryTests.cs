// Text editing through a style's cursor geometry: vertical moves, visual lines, placing the caret
// at a point, and drawing the field with the text scrolled so that the cursor stays in view, with
// the built-in font.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class TextFieldEditorGeometryTests
    {
        private static TextFieldEditor Editor(string text, int cursor)
        {
            TextFieldEditor editor = new TextFieldEditor();
            editor.style = new GUIStyle();
            Assert.IsTrue(MeshNative.UseDefaultResources(), "the sample's built-in resources");
            editor.style.textFont = (Font)Resources.GetBuiltinResource(typeof(Font), "Arial.ttf");
            editor.position = new Rect(0f, 0f, 400f, 200f);
            editor.multiLine = true;
            editor.content.text = text;
            editor.cursor = editor.anchor = cursor;
            return editor;
        }

        [Test]
        public void VerticalMovesAndVisualLinesFollowTheLaidOutText()
        {
            GUIFrameRig rig = new GUIFrameRig();
            try
            {
                rig.Run(GUIFrameRig.kRepaint, 0f, 0f, () =>
                {
                    TextFieldEditor e = Editor("abc\ndef\nghi", 1);
                    e.PerformAction((int)EditAction.CaretDown);
                    Assert.AreEqual(5, e.cursor, "down: the same column of the next line");
                    e.PerformAction((int)EditAction.CaretDown);
                    Assert.AreEqual(9, e.cursor, "down again");
                    e.PerformAction((int)EditAction.CaretUp);
                    Assert.AreEqual(5, e.cursor, "up");
                    e.PerformAction((int)EditAction.ExtendUp);
                    Assert.AreEqual("5 1", e.anchor + " " + e.cursor, "extend up keeps the anchor");

                    e = Editor("abc\ndef", 5);
                    e.PerformAction((int)EditAction.CaretVisualLineStart);
                    Assert.AreEqual(4, e.cursor, "start of the second line");
                    e.PerformAction((int)EditAction.CaretVisualLineEnd);
                    Assert.AreEqual(7, e.cursor, "end of the second line");
                    e.PerformAction((int)EditAction.GrowVisualLineStart);
                    Assert.AreEqual("7 4", e.anchor + " " + e.cursor, "grow to the line start");
                });
            }
            finally { GUIFrameRig.Restore(); }
        }

        [Test]
        public void ThePointerPlacesTheCaretAndShiftKeepsTheAnchor()
        {
            GUIFrameRig rig = new GUIFrameRig();
            try
            {
                TextFieldEditor e = Editor("abcdef", 0);
                Vector2 end = new Vector2(0f, 0f);
                rig.Run(GUIFrameRig.kRepaint, 0f, 0f, () => end = e.style.GetCursorPixelPosition(e.position, e.content, 6));
                rig.Run(GUIFrameRig.kMouseDown, 0f, 0f, () => e.PlaceCaretAt(end + new Vector2(1f, 2f)));
                Assert.AreEqual("6 6", e.anchor + " " + e.cursor, "placed at the end");

                Event shifted = GUIFrameRig.NewEvent(GUIFrameRig.kMouseDown, 0f, 0f);
                shifted.hasShift = true;
                e.cursor = 2;
                rig.Run(shifted, () => e.PlaceCaretAt(new Vector2(-50f, 2f)));
                Assert.AreEqual("0 2", e.anchor + " " + e.cursor, "shift: only the anchor moves");
            }
            finally { GUIFrameRig.Restore(); }
        }

        [Test]
        public void DrawingScrollsToTheCursorAndPutsTheStyleBack()
        {
            GUIFrameRig rig = new GUIFrameRig();
            try
            {
                string text = "a long line of text that is wider than its field";
                TextFieldEditor e = Editor(text, text.Length);
                e.multiLine = false;
                e.position = new Rect(0f, 0f, 40f, 20f);
                rig.Run(GUIFrameRig.kRepaint, 0f, 0f, () => e.DrawField(text));
                Assert.IsTrue(e.scrollOffset.x > 0f, "scrolled to the cursor at the end, was " + e.scrollOffset.x);
                Assert.AreEqual(0f, e.scrollOffset.y, "one line: no vertical scroll");
                Assert.AreEqual(0f, e.style.contentShift.x, "content shift back to 0");
                Assert.AreEqual(0f, e.style.clipShift.x, "clip shift back to 0");
                Assert.AreEqual(text, e.content.text, "content text unchanged");

                e.cursor = e.anchor = 0;
                rig.Run(GUIFrameRig.kRepaint, 0f, 0f, () => e.DrawField(text));
                Assert.AreEqual(0f, e.scrollOffset.x, "back to the start");

                // A text that fits is never scrolled.
                TextFieldEditor fits = Editor("ab", 2);
                fits.scrollOffset = new Vector2(30f, 30f);
                rig.Run(GUIFrameRig.kRepaint, 0f, 0f, () => fits.DrawField("ab"));
                Assert.AreEqual(0f, fits.scrollOffset.x, "fits: x");
                Assert.AreEqual(0f, fits.scrollOffset.y, "fits: y");
            }
            finally { GUIFrameRig.Restore(); }
        }
    }
}
