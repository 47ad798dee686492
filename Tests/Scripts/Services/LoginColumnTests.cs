// The login screen's column on the phone's screens (480 x 320, 960 x 640, 1136 x 640, and the
// portrait 320 x 480 the view has before it turns): every element at least one line of its control
// high, whole on the screen and clear of its neighbours.
using TalmarEngine;

namespace TalmarTests
{
    public class LoginColumnTests
    {
        // The authored sizes of a new login screen, top to bottom: the headline, the name caption
        // and entry, the password caption and entry, the two buttons and the status line.
        static Vector2[] AuthoredSizes()
        {
            GameObject holder = new GameObject("Login");
            holder.active = false;
            LoginScreen login = Native.AddScriptTo<LoginScreen>(holder.transform);
            Rect[] rects = { login.labelThreeRect, login.labelOneRect, login.entryOneRect, login.labelTwoRect,
                             login.entryTwoRect, login.loginButtonRect, login.quitButtonRect, login.statusRect };
            Native.DestroyImmediate(holder);
            Vector2[] sizes = new Vector2[rects.Length];
            for (int i = 0; i < rects.Length; i++)
                sizes[i] = new Vector2(rects[i].width, rects[i].height);
            return sizes;
        }

        [Test]
        public void EveryElementHoldsItsLineOnTheScreenClearOfItsNeighbours()
        {
            Vector2[] authored = AuthoredSizes();
            // One line of the built-in skin's controls: a 19-pixel line and the vertical padding of
            // a caption (2 + 2), an entry and a button (4 + 4).
            float[] lines = { 23, 23, 27, 23, 27, 27, 27, 23 };
            int[][] screens = { new[] { 480, 320 }, new[] { 960, 640 }, new[] { 1136, 640 }, new[] { 320, 480 } };
            foreach (int[] s in screens)
            {
                Rect[] column = LoginScreen.ColumnRects(authored, lines, s[0], s[1], new Vector2(1024f, 720f));
                string at = s[0] + " x " + s[1] + ": element ";
                for (int i = 0; i < column.Length; i++)
                {
                    Rect r = column[i];
                    Assert.IsTrue(r.height >= lines[i], at + i + " holds its line: " + r);
                    Assert.IsTrue(r.xMin >= 0 && r.yMin >= 0 && r.xMax <= s[0] && r.yMax <= s[1], at + i + " on the screen: " + r);
                    if (i > 0)
                        Assert.IsTrue(column[i - 1].yMax < r.yMin, at + (i - 1) + " ends above " + i + ": " + column[i - 1] + ", " + r);
                }
                // Where the screen has room the column starts at 0.35 of its height, as authored.
                if (s[1] == 640)
                    Assert.AreEqual(0.35f * s[1], column[0].y, at + "0 starts the column");
            }
        }
    }
}
