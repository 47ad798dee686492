// GUILayout controls over the engine's GUI: what the layout event records for a button, and the
// placed rectangle the next pass hands the GUI control.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class GUILayoutControlTests
    {
        // One behaviour pass with layout, as the script host runs it.
        private static void Pass(int type, float x, float y, Action body)
        {
            IDList ids = GUIFrame.list;
            Event e = GUIFrame.Make(type, x, y);
            GUIUtility.BeginGUI(e, 0, 77, true, ids);
            try
            {
                body();
            }
            finally
            {
                GUIUtility.EndGUI(true, false, ids);
            }
        }

        [Test]
        public void AButtonRecordsItsNaturalSizeAndIsPressedAtItsPlacedRectangle()
        {
            GUIFrame.SetUp();
            var style = new GUIStyle();
            style.innerPadding = new EdgeOffsets(6, 6, 4, 4);
            // Not stretching: it keeps its own width whatever the root gets.
            style.expandWidth = false;
            bool clickedInLayout = true;
            Vector2 natural = new Vector2();
            LayoutItem recorded = null;
            Pass(GUIFrame.Layout, 0f, 0f, () =>
            {
                natural = style.CalcSize(new ControlContent("Go"));
                clickedInLayout = GUILayout.AutoButton("Go", style);
                recorded = GUILayoutSystem.targetContainer.items[0];
            });
            Assert.IsFalse(clickedInLayout, "no click in the layout event");
            Assert.AreEqual(natural.x + ".." + natural.x + " x " + natural.y + ".." + natural.y,
                            recorded.minimumWidth + ".." + recorded.maximumWidth + " x " + recorded.minimumHeight + ".." + recorded.maximumHeight,
                            "the natural size of the style");
            Rect placed = recorded.placedRect;
            Vector2 inside = new Vector2(placed.x + placed.width / 2f, placed.y + placed.height / 2f);
            Rect seen = new Rect();
            bool clicked = false;
            foreach (int type in new[] { GUIFrame.MouseDown, GUIFrame.MouseUp })
            {
                Pass(GUIFrame.Layout, inside.x, inside.y, () => GUILayout.AutoButton("Go", style));
                Pass(type, inside.x, inside.y, () => clicked = GUILayout.AutoButton("Go", style));
            }
            Pass(GUIFrame.Layout, 0f, 0f, () => GUILayout.AutoButton("Go", style));
            Pass(GUIFrame.Repaint, 0f, 0f, () =>
            {
                GUILayout.AutoButton("Go", style);
                seen = GUILayoutSystem.LastRect();
            });
            Assert.IsTrue(clicked, "pressed and released inside its placed rectangle ");
            Assert.AreEqual(placed, seen, "the rectangle the layout placed");
        }
    }
}
