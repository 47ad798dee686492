// The menu pad navigator: directions move the highlight with wrapping, the shop screen's list
// scrolls with the highlight, activation follows the screens (keeping or resetting the index), the
// index stays inside a shorter list, extra items are left out with a log line, and no pulse
// without a pad.
using TalmarEngine;

namespace TalmarTests
{
    public class MenuPadNavigatorTests
    {
        static GameObject[] Items(string screen, int count, int pushButtonAt = -1, string pushButtonName = null)
        {
            var items = new GameObject[count];
            for (int i = 0; i < count; i++)
            {
                if (i == pushButtonAt)
                {
                    UIPushButton button = ControlFixture.Sprite<UIPushButton>(pushButtonName);
                    items[i] = button.gameObject;
                }
                else
                    items[i] = new GameObject(screen + "Item" + i);
            }
            return items;
        }

        // A navigator whose screen 0 has six items (a push button named as given at 4), screen 6
        // twelve items (or the count given) and a scroller, after its start; connected when asked.
        static MenuPadNavigator Build(bool connected, string item4Name = "Plain", int screen6Count = 12)
        {
            GraphicsNative.SetUp();
            var holder = new GameObject("Navigator");
            holder.active = false;
            var nav = Native.AddScriptTo<MenuPadNavigator>(holder.transform);
            nav.menuItems0 = Items("Home", 6, 4, item4Name);
            nav.menuItems1 = Items("Play", 3);
            nav.menuItems6 = Items("Shop", screen6Count);
            nav.menuItems7 = Items("ShopNext", 3);
            nav.menu6Scroller = new GameObject("ShopScroller");
            holder.active = true;
            Native.RunFrame();
            if (connected)
                nav.OnControllerConnected(true);
            return nav;
        }

        [Test]
        public void DirectionsWrapAndTheShopListScrollsWithTheHighlight()
        {
            MenuPadNavigator nav = Build(true);
            Assert.IsTrue(nav.currentItem == nav.menuItems0[0], "item 0 of the top screen");
            nav.OnDirectionUp(PadButtonState.Held);
            nav.OnDirectionUp(PadButtonState.Released);
            Assert.AreEqual(0, nav.itemIndex, "held and released do nothing");
            nav.SelectMenu(1);
            nav.OnDirectionLeft(PadButtonState.Pressed);
            Assert.AreEqual(2, nav.itemIndex, "back from 0 wraps to the last item");
            nav.OnDirectionRight(PadButtonState.Pressed);
            Assert.AreEqual(0, nav.itemIndex, "forward from the last wraps to 0");

            nav.SelectMenu(6);
            // (index, scroll requested, position)
            object[][] cases = { new object[] { 0, false, 0f }, new object[] { 1, false, 0f }, new object[] { 3, true, 0.125f }, new object[] { 11, true, 1.125f } };
            foreach (object[] c in cases)
            {
                nav.requestedScroll = -1f;
                nav.itemIndex = (int)c[0] - 1;
                nav.OnDirectionDown(PadButtonState.Pressed);
                Assert.AreEqual((int)c[0], nav.itemIndex);
                Assert.AreEqual((bool)c[1] ? (float)c[2] : -1f, nav.requestedScroll, "item " + c[0]);
            }
        }

        [Test]
        public void AShopListTooShortToScrollStaysAtItsTop()
        {
            // (items of screen 6, the highlighted index): lists of at most four items never scroll.
            int[][] cases = { new[] { 4, 2 }, new[] { 4, 3 }, new[] { 3, 2 } };
            foreach (int[] c in cases)
            {
                MenuPadNavigator nav = Build(true, "Plain", c[0]);
                nav.SelectMenu(6);
                nav.requestedScroll = -1f;
                nav.itemIndex = c[1] - 1;
                nav.OnDirectionDown(PadButtonState.Pressed);
                Assert.AreEqual(c[1], nav.itemIndex);
                Assert.IsTrue(nav.requestedScroll == 0f, c[0] + " items, item " + c[1] + ": " + nav.requestedScroll);
            }
            MenuPadNavigator next = Build(true);
            next.menuItems7 = Items("ShopNext", 2);
            next.menu7Scroller = new GameObject("NextScroller");
            next.SelectMenu(7);
            next.requestedScroll = -1f;
            next.OnDirectionDown(PadButtonState.Pressed);
            Assert.AreEqual(1, next.itemIndex);
            Assert.IsTrue(next.requestedScroll == 0f, "two items on screen 7: " + next.requestedScroll);
        }

        [Test]
        public void ActivationFollowsTheScreensAndKeepsTheIndexInsideTheList()
        {
            // (name of item 4, shop items, index after moving to the shop)
            object[][] cases =
            {
                new object[] { "Plain", 12, 4 }, new object[] { GameTexts.NavResetItemNames[1], 12, 0 }, new object[] { "Plain", 3, 2 },
            };
            foreach (object[] c in cases)
            {
                MenuPadNavigator nav = Build(true, (string)c[0], (int)c[1]);
                string what = c[0] + " with " + c[1] + " shop items";
                int taps = 0;
                nav.menuItems0[4].GetComponent<UIPushButton>().AddInputDelegate((ref POINTER_INFO ptr) => { if (ptr.inputEvent == POINTER_INFO.EVENT_KIND.Tap) taps++; });
                for (int i = 0; i < 4; i++)
                    nav.OnDirectionDown(PadButtonState.Pressed);
                nav.OnButton5(PadButtonState.Held);
                Assert.AreEqual(0, taps, what + ": held does not activate");
                nav.OnButton5(PadButtonState.Pressed);
                Assert.AreEqual(1, taps, what + ": the push button got a tap");
                Assert.IsTrue(nav.currentList == nav.menuItems6, what + ": the shop screen");
                Assert.AreEqual((int)c[2], nav.itemIndex, what);
                Assert.IsTrue(nav.currentItem == nav.menuItems6[nav.itemIndex], what + ": the highlighted item");
                Object.DestroyImmediate(nav.gameObject);
            }
        }

        [Test]
        public void ItemsBeyondAListAreLeftOutWithOneLogLine()
        {
            MenuPadNavigator nav = Build(false, "Plain", 4);
            var added = new GameObject("Row");
            Assert.AreEqual(3, nav.AddMenu6Item(added));
            Assert.IsTrue(nav.menuItems6[2] == added);
            Assert.AreEqual(4, nav.AddMenu6Item(added));
            Native.StartLogCapture();
            Assert.AreEqual(4, nav.AddMenu6Item(new GameObject("Extra")));
            nav.menu7Count = nav.menuItems7.Length;
            nav.AddMenu7Item(new GameObject("Extra7"));
            string log = Native.TakeLog();
            Assert.AreEqual(2, log.Split('\n').Length - 1, log);
            Assert.Contains("Extra is left out", log);
        }

        [Test]
        public void WithoutAPadTheHighlightMovesButDoesNotPulse()
        {
            MenuPadNavigator nav = Build(false);
            GameObject item = nav.menuItems0[1];
            item.transform.localScale = new Vector3(2f, 2f, 2f);
            nav.OnDirectionDown(PadButtonState.Pressed);
            Assert.IsTrue(nav.currentItem == item);
            Assert.AreEqual(new Vector3(2f, 2f, 2f), nav.savedScale);
            for (int i = 0; i < 10; i++)
                Native.StepTime(0.05);
            Assert.AreEqual(new Vector3(2f, 2f, 2f), item.transform.localScale, "no pulse");
            nav.OnControllerConnected(true);
            for (int i = 0; i < 3; i++)
                Native.StepTime(0.05);
            Assert.IsTrue(item.transform.localScale.x > 1f && item.transform.localScale.x < 1.151f && item.transform.localScale.z == 1f,
                          "pulsing between 1 and 1.15: " + item.transform.localScale);
            nav.OnControllerConnected(false);
            Assert.AreEqual(new Vector3(2f, 2f, 2f), item.transform.localScale, "its scale is back");
        }
    }
}
