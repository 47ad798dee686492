// The managed GUI event: key descriptions, hash and equality for key tables, and the type filter
// that hides input from controls outside the clip or without the mouse or keyboard.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class EventTests
    {
        [Test]
        public void KeyDescriptionsGiveKeyDownEvents()
        {
            // text, character, key code, modifier flags, errors logged
            object[][] cases =
            {
                new object[] { null, 0, 0, 0, 0 },
                new object[] { "", 0, 0, 0, 0 },
                new object[] { "#", 0, 0, 1, 1 },
                new object[] { "a", 97, 97, 0, 0 },
                new object[] { "^a", 0, 97, 2, 0 },
                new object[] { "A", 97, 97, 0, 0 },
                new object[] { "#&left", 0, 276, 1 | 4 | 64, 0 },
                new object[] { "return", 10, 13, 0, 0 },
                new object[] { "=", '=', 272, 0, 0 },
                new object[] { "[5]", '5', 261, 0, 0 },
                new object[] { "pgup", 0, 280, 64, 0 },
                new object[] { "f15", 0, 296, 64, 0 },
                new object[] { "%backquote", 0, 96, 8, 0 },
                new object[] { "nosuchkey", 0, 0, 0, 1 },
            };
            foreach (object[] c in cases)
            {
                string what = "\"" + c[0] + "\"";
                Native.StartLogCapture();
                Event e = Event.FromKeyDescription((string)c[0]);
                string log = Native.TakeLog();
                Assert.AreEqual(4, e.storedType, what + " type");
                Assert.AreEqual(Convert.ToInt32(c[1]), (int)e.typedChar, what + " character");
                Assert.AreEqual(c[2], e.pressedKey, what + " key");
                Assert.AreEqual(c[3], e.modifierFlags, what + " flags");
                int errors = log.Length == 0 ? 0 : log.Split(new[] { '\n' }, StringSplitOptions.RemoveEmptyEntries).Length;
                Assert.AreEqual(c[4], errors, what + " logged: " + log);
                Assert.IsNull(e.commandText, what + " command");
            }
        }

        [Test]
        public void KeyEventsHashAndCompareByKeyAndFlags()
        {
            Event a = Event.FromKeyDescription("a");
            Assert.AreEqual(3589, a.GetHashCode(), "key 97 without modifiers");
            Event other = Event.FromKeyDescription("a");
            other.typedChar = 'x';
            Assert.IsTrue(a.Equals(other), "characters play no part");
            Assert.AreEqual(a.GetHashCode(), other.GetHashCode(), "equal events hash alike");
            Assert.IsFalse(a.Equals(Event.FromKeyDescription("^a")), "modifiers differ");
            Event repaint = Event.FromKeyDescription(null);
            repaint.storedType = 7;
            Event repaint2 = new Event(repaint);
            Assert.IsFalse(repaint.Equals(repaint2), "two repaint events are never equal");
            Assert.IsTrue(repaint.Equals(repaint), "the same object");
        }

        [Test]
        public void FlagSettersTouchOnlyTheirBit()
        {
            Event e = Event.FromKeyDescription("#x");
            e.hasFlag16 = true;
            Assert.AreEqual(17, e.modifierFlags, "flag 16 joins shift");
            e.hasShift = false;
            Assert.AreEqual(16, e.modifierFlags, "shift cleared, flag 16 kept");
        }

        [Test]
        public void TheCopyOwnsItsCommandText()
        {
            Event a = Event.FromKeyDescription(null);
            a.commandText = "Copy";
            Event b = new Event(a);
            a.commandText = "Paste";
            Assert.AreEqual("Copy", b.commandText, "copy keeps its own text");
            Assert.AreEqual("Paste", a.commandText, "source replaced");
            a.commandText = null;
            Assert.AreEqual("", a.commandText, "a null text is stored as the empty text");
        }

        [Test]
        public void OutsideTheClipOnlyPresssesAndReleasesAreHidden()
        {
            GUIFrame.SetUp();
            int[] types = { 0, 1, 2, 3, 4, 5, 7, 9, 10, 12 };
            int[] expected = { 11, 11, 2, 3, 4, 5, 7, 11, 11, 12 };
            Event e = GUIFrame.Make(0, 10, 10);
            Event previous = Event.activeEvent;
            Event.activeEvent = e;
            GUIClip.enabled = false;
            try
            {
                for (int i = 0; i < types.Length; i++)
                {
                    e.storedType = types[i];
                    Assert.AreEqual(expected[i], e.effectiveType, "outside, type " + types[i]);
                    Assert.AreEqual(types[i], new Event(e).effectiveType, "an event that is not the current one, type " + types[i]);
                }
                GUIClip.enabled = true;
                GUI.guiEnabled = false;
                for (int i = 0; i < types.Length; i++)
                {
                    e.storedType = types[i];
                    int t = types[i];
                    Assert.AreEqual(t == 7 || t == 12 ? t : 11, e.effectiveType, "disabled, type " + t);
                }
            }
            finally
            {
                GUI.guiEnabled = true;
                GUIClip.enabled = true;
                Event.activeEvent = previous;
            }
        }

        [Test]
        public void WithACaptureKeysReachTheFocusedControl()
        {
            GUIFrame.SetUp();
            Event e = GUIFrame.Make(4, 10, 10);
            Event previous = Event.activeEvent;
            Event.activeEvent = e;
            GUIClip.enabled = false;
            GUIUtility.captureControl = 5;
            GUIUtility.Internal_SetKeyboardControl(7);
            try
            {
                Assert.AreEqual(4, e.TypeSeenBy(7), "key to the focused control outside the clip");
                Assert.AreEqual(11, e.TypeSeenBy(8), "key to another control");
                Assert.AreEqual(4, e.TypeSeenBy(5), "key to the capturing control");
                e.storedType = 0;
                Assert.AreEqual(11, e.TypeSeenBy(7), "a press is not for the focused control");
                Assert.AreEqual(0, e.TypeSeenBy(5), "a press reaches the capturing control");
                e.storedType = -3;
                Assert.AreEqual(-3, e.TypeSeenBy(5), "negative types pass unfiltered");
                GUIUtility.captureControl = 0;
                e.storedType = 0;
                Assert.AreEqual(11, e.TypeSeenBy(5), "without a capture the clip filter decides");
            }
            finally
            {
                GUIUtility.captureControl = 0;
                GUIUtility.Internal_SetKeyboardControl(0);
                GUIClip.enabled = true;
                Event.activeEvent = previous;
            }
        }
    }
}
