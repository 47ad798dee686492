// Where the lobby's windows stand on the phone's screens (480 x 320, 960 x 640, 1136 x 640, and the
// portrait 320 x 480 the view has before it turns to landscape): every window whole on the screen and clear of
// the windows shown with it, the server panel's values on their captions' lines, and the places the
// lobby always had kept where the screen has room for them.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class LobbyLayoutTests
    {
        static readonly int[][] Phones = { new[] { 480, 320 }, new[] { 960, 640 }, new[] { 1136, 640 } };
        static readonly int[][] Screens = { new[] { 480, 320 }, new[] { 960, 640 }, new[] { 1136, 640 }, new[] { 320, 480 } };

        static string Show(Rect r)
        {
            return "(" + r.x + ", " + r.y + ", " + r.width + ", " + r.height + ")";
        }

        static void OnScreen(string what, Rect r, int w, int h)
        {
            Assert.IsTrue(r.width > 0 && r.height > 0, what + " has a size: " + Show(r));
            Assert.IsTrue(r.xMin >= LobbyLayout.Margin && r.yMin >= LobbyLayout.Margin && r.xMax <= w - LobbyLayout.Margin &&
                          r.yMax <= h - LobbyLayout.Margin,
                          what + " " + Show(r) + " lies inside the " + w + " x " + h + " screen less its margins");
        }

        static void Apart(string what, Rect a, Rect b)
        {
            bool overlap = a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
            Assert.IsFalse(overlap, what + ": " + Show(a) + " and " + Show(b) + " overlap");
        }

        [Test]
        public void EveryWindowIsWholeOnTheScreenAndClearOfTheOnesShownWithIt()
        {
            foreach (int[] s in Screens)
            {
                int w = s[0], h = s[1];
                string at = w + " x " + h + ": ";
                OnScreen(at + "name window", LobbyLayout.NameWindow(w, h), w, h);
                OnScreen(at + "main menu", LobbyLayout.MainMenu(w, h), w, h);
                Rect panel = LobbyLayout.ServerPanel(w, h);
                Rect chat = LobbyLayout.Chat(w, h, LobbyLayout.ChatWidth, LobbyLayout.ChatHeight);
                OnScreen(at + "server panel", panel, w, h);
                OnScreen(at + "chat", chat, w, h);
                Apart(at + "server panel and chat", panel, chat);
                Assert.IsTrue(chat.height >= LobbyLayout.ChatMinHeight, at + "the chat keeps room for two lines: " + Show(chat));
                Rect list = LobbyLayout.HostList(w, h), connect = LobbyLayout.DirectConnect(w, h);
                OnScreen(at + "host list", list, w, h);
                OnScreen(at + "direct connect", connect, w, h);
                Apart(at + "host list and direct connect", list, connect);
                Assert.AreEqual(LobbyLayout.ConnectHeight, (int)connect.height, at + "the form keeps its rows");
                Rect box = LobbyLayout.Box(w, h);
                OnScreen(at + "quick-join box", box, w, h);
                Rect text = LobbyLayout.BoxText(box);
                Assert.IsTrue(text.xMin > box.xMin && text.xMax < box.xMax && text.yMin >= box.yMin && text.yMax <= box.yMax,
                              at + "the box's text " + Show(text) + " lies inside it " + Show(box));
            }
        }

        // Captions and values share their rows (a value 100 pixels high once stood 40 pixels below its
        // caption); rows, buttons and the waiting text do not touch, and all lie inside the panel
        // below its title band.
        [Test]
        public void ThePanelsValuesStandOnTheirCaptionsLines()
        {
            foreach (int[] s in Phones)
            {
                Rect panel = LobbyLayout.ServerPanel(s[0], s[1]);
                int width = (int)panel.width;
                string at = s[0] + " x " + s[1] + ": ";
                Rect inside = new Rect(0, LobbyLayout.PanelFirstRow, panel.width, panel.height - LobbyLayout.PanelFirstRow);
                for (int row = 0; row < 4; row++)
                {
                    Rect caption = LobbyLayout.PanelCaption(row), value = LobbyLayout.PanelValue(row, width);
                    Assert.AreEqual(caption.y, value.y, at + "row " + row + ": the value's top");
                    Assert.AreEqual(caption.height, value.height, at + "row " + row + ": the value's height");
                    Apart(at + "row " + row, caption, value);
                    Assert.IsTrue(value.xMax <= inside.xMax && caption.yMin >= inside.yMin, at + "row " + row + " inside the panel");
                    if (row > 0)
                        Apart(at + "rows " + (row - 1) + " and " + row, LobbyLayout.PanelValue(row - 1, width), value);
                }
                Rect start = LobbyLayout.PanelStart(), waiting = LobbyLayout.PanelWaiting(width), leave = LobbyLayout.PanelLeave(width);
                Apart(at + "start and leave", start, leave);
                Apart(at + "waiting text and leave", waiting, leave);
                Apart(at + "the last row and the buttons", LobbyLayout.PanelValue(3, width), start);
                Assert.IsTrue(leave.xMax <= inside.xMax && leave.yMax <= inside.yMax, at + "the buttons inside the panel");
            }
        }

        [Test]
        public void WhereTheScreenHasRoomTheWindowsKeepTheirPlaces()
        {
            foreach (int[] s in new[] { new[] { 960, 640 }, new[] { 1136, 640 } })
            {
                int w = s[0], h = s[1];
                string at = w + " x " + h + ": ";
                Assert.AreEqual(new Rect(w / 2 - 150, h / 2 - 100, 300, 200), LobbyLayout.MainMenu(w, h), at + "main menu");
                Assert.AreEqual(new Rect(w / 2 - 305, h / 2 - 140, 380, 280), LobbyLayout.HostList(w, h), at + "host list");
                Assert.AreEqual(new Rect(w / 2 + 110, h / 2 - 140, 220, LobbyLayout.ConnectHeight), LobbyLayout.DirectConnect(w, h),
                                at + "direct connect, beside the list");
                Assert.AreEqual(new Rect(w / 2 - 250, LobbyLayout.ServerPanel(w, h).yMax + LobbyLayout.Margin, 500, 180),
                                LobbyLayout.Chat(w, h, 500, 180), at + "the chat at its own size under the panel");
            }
            // The narrow screen stacks the form under the list, both across the screen.
            Rect list = LobbyLayout.HostList(480, 320), connect = LobbyLayout.DirectConnect(480, 320);
            Assert.AreEqual(464f, list.width, "the list across the narrow screen");
            Assert.IsTrue(connect.y > list.yMax, "the form below the list");
        }
    }
}
