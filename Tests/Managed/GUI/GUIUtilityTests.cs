// Control IDs by hint across passes, the used event, tab navigation over the focus list, the tab
// search's end and leaving a GUI frame through an exit signal.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class GUIUtilityTests
    {
        static int[] Pass(int type, params int[] hints)
        {
            int[] ids = new int[hints.Length];
            GUIFrame.Run(type, 1, 1, () =>
            {
                for (int i = 0; i < hints.Length; i++)
                    ids[i] = GUIUtility.AllocateControlID(hints[i], 0);
            });
            return ids;
        }

        [Test]
        public void RepeatedHintsGetTheSameIDsUntilASequenceDiffers()
        {
            int[] first = Pass(GUIFrame.Layout, 5, 7, 5);
            int[] second = Pass(GUIFrame.Repaint, 5, 7, 5);
            int[] third = Pass(GUIFrame.Repaint, 5, 9, 7);
            Assert.IsTrue(first[0] > 0 && first[0] != first[1] && first[1] != first[2] && first[0] != first[2], "three IDs");
            for (int i = 0; i < 3; i++)
                Assert.AreEqual(first[i], second[i], "second pass, request " + i);
            Assert.AreEqual(first[0], third[0], "same first hint");
            Assert.IsTrue(third[1] > first[2] && third[2] > third[1], "after a new hint every ID is new");
            int[] used = Pass(GUIFrame.Used, 5);
            Assert.AreEqual(-1, used[0], "a used event");
            Assert.AreEqual(first[0], Pass(GUIFrame.Repaint, 5)[0], "the used request took no entry");
        }

        [Test]
        public void TabWrapsAroundTheFocusList()
        {
            int[] ids = new int[3];
            Event tab = Event.FromKeyDescription("tab");
            GUIFrame.Run(tab, () =>
            {
                ids[0] = GUIUtility.AllocateControlID(1);
                GUIUtility.AllocateControlID(2);
                ids[1] = GUIUtility.AllocateControlID(1);
                ids[2] = GUIUtility.AllocateControlID(1);
                GUIUtility.focusedControl = ids[2];
                GUIUtility.HandleTabKey();
                Assert.AreEqual(ids[0], GUIUtility.focusedControl, "forward off the end");
                Event.activeEvent.hasShift = true;
                GUIUtility.HandleTabKey();
                Assert.AreEqual(ids[2], GUIUtility.focusedControl, "backward off the start");
                GUIUtility.HandleTabKey();
                Assert.AreEqual(ids[1], GUIUtility.focusedControl, "one back");
            });
            GUIUtility.Internal_SetKeyboardControl(0);
        }

        [Test]
        public void EndingASearchThatNeverMetTheKeyboardControl()
        {
            int[] ids = new int[2];
            GUIUtility.Internal_SetKeyboardControl(0);
            GUIUtility.BeginTabControlSearch();
            GUIFrame.Run(Event.FromKeyDescription("tab"), () =>
            {
                ids[0] = GUIUtility.AllocateControlID(1);
                ids[1] = GUIUtility.AllocateControlID(1);
            });
            GUIUtility.EndTabControlSearch(-1);
            Assert.AreEqual(0, GUIUtility.focusedControl, "backwards: the last ID is only noted after the keyboard control");
            GUIUtility.EndTabControlSearch(1);
            Assert.AreEqual(ids[0], GUIUtility.focusedControl, "forwards: the first focusable ID");
            GUIUtility.Internal_SetKeyboardControl(0);
        }

        [Test]
        public void AnExitSignalInsideAnotherExceptionClosesTheFrame()
        {
            GUIFrame.SetUp();
            Assert.IsFalse(GUIUtility.EndGUIFromException(null), "no exception");
            Assert.IsFalse(GUIUtility.EndGUIFromException(new InvalidOperationException()), "another exception");
            GUIUtility.BeginGUI(GUIFrame.Make(GUIFrame.Repaint, 1, 1), 0, 1, false, GUIFrame.list);
            Assert.IsTrue(GUIUtility.insideGUI, "inside");
            Exception wrapped = new System.Reflection.TargetInvocationException(new GUIExitSignal());
            Assert.IsTrue(GUIUtility.EndGUIFromException(wrapped), "handled");
            Assert.IsFalse(GUIUtility.insideGUI, "frame closed");
            Assert.Throws<ArgumentException>(() => GUI.PushButton(new Rect(0, 0, 10, 10), new ControlContent("x"), GUIStyle.emptyStyle));
        }

        [Test]
        public void StateObjectsAreKeptPerIDAndType()
        {
            object a = GUIUtility.ControlStateFor(typeof(System.Text.StringBuilder), 9001);
            Assert.IsTrue(ReferenceEquals(a, GUIUtility.ControlStateFor(typeof(System.Text.StringBuilder), 9001)), "kept");
            Assert.IsNull(GUIUtility.FindControlState(typeof(Exception), 9001), "another type is not found");
            object b = GUIUtility.ControlStateFor(typeof(Exception), 9001);
            Assert.IsTrue(b is Exception, "replaced by the other type");
            Assert.IsTrue(ReferenceEquals(b, GUIUtility.FindControlState(typeof(object), 9001)), "found as a base type");
        }
    }
}
