// The simple controls over real GUI frames: push and hold buttons, check boxes and the texture fits.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class GUIControlTests
    {
        static readonly Rect kButton = new Rect(10, 10, 20, 10);
        static readonly ControlContent kContent = new ControlContent("Go");

        static bool Push(int type, float x, float y)
        {
            bool result = false;
            GUIFrame.Run(type, x, y, () => { result = GUI.PushButton(kButton, kContent, GUIStyle.emptyStyle); });
            return result;
        }

        [Test]
        public void APushButtonClicksOnlyWhenReleasedInside()
        {
            Assert.IsFalse(Push(GUIFrame.MouseDown, 15, 15), "pressed inside");
            Assert.IsTrue(GUIUtility.captureControl > 0, "captured");
            Assert.IsFalse(Push(GUIFrame.MouseUp, 40, 15), "released outside");
            Assert.AreEqual(0, GUIUtility.captureControl, "released");
            Assert.IsFalse(Push(GUIFrame.MouseDown, 40, 15), "pressed outside");
            Assert.AreEqual(0, GUIUtility.captureControl, "no capture");
            Assert.IsFalse(Push(GUIFrame.MouseUp, 15, 15), "released over it without the capture");
            Assert.IsFalse(Push(GUIFrame.MouseDown, 15, 15), "pressed inside again");
            Event up = GUIFrame.Make(GUIFrame.MouseUp, 15, 15);
            bool clicked = false;
            GUIFrame.Run(up, () => { clicked = GUI.PushButton(kButton, kContent, GUIStyle.emptyStyle); });
            Assert.IsTrue(clicked, "released inside");
            Assert.AreEqual(GUIFrame.Used, up.storedType, "the release is used");
        }

        static bool Hold(int type, float x, float y)
        {
            bool result = false;
            GUIFrame.Run(type, x, y, () => { result = GUI.HoldButton(kButton, kContent, GUIStyle.emptyStyle); });
            return result;
        }

        [Test]
        public void AHoldButtonIsTrueInEveryRepaintWhileHeldOnIt()
        {
            Assert.IsFalse(Hold(GUIFrame.MouseDown, 15, 15), "pressed");
            Assert.IsTrue(Hold(GUIFrame.Repaint, 15, 15), "first repaint");
            Assert.IsTrue(Hold(GUIFrame.Repaint, 16, 12), "second repaint");
            Assert.IsFalse(Hold(GUIFrame.Repaint, 45, 12), "pointer left");
            Assert.IsTrue(Hold(GUIFrame.MouseUp, 15, 15), "released on it");
            Assert.IsFalse(Hold(GUIFrame.Repaint, 15, 15), "after the release");
        }

        static bool Check(int type, float x, float y, bool value, out bool changed)
        {
            bool result = false, c = false;
            GUIFrame.Run(type, x, y, () =>
            {
                result = GUI.CheckBox(kButton, value, kContent, GUIStyle.emptyStyle);
                c = GUI.valueChanged;
            });
            changed = c;
            return result;
        }

        [Test]
        public void ACheckBoxFlipsWhenReleasedInside()
        {
            bool changed;
            Assert.IsFalse(Check(GUIFrame.MouseDown, 15, 15, false, out changed), "pressed");
            Assert.IsTrue(Check(GUIFrame.MouseUp, 15, 15, false, out changed), "released inside flips");
            Assert.IsTrue(changed, "changed");
            Check(GUIFrame.MouseDown, 15, 15, true, out changed);
            Assert.IsTrue(Check(GUIFrame.MouseUp, 40, 15, true, out changed), "released outside keeps");
            Assert.IsFalse(changed, "unchanged");
            Assert.AreEqual(0, GUIUtility.captureControl, "released");
        }

        [Test]
        public void DisabledControlsSeeInputAsIgnored()
        {
            bool pressed = false;
            Event down = GUIFrame.Run(GUIFrame.MouseDown, 15, 15, () =>
            {
                GUI.guiEnabled = false;
                pressed = GUI.PushButton(kButton, kContent, GUIStyle.emptyStyle);
            });
            Assert.IsFalse(pressed, "no click");
            Assert.AreEqual(0, GUIUtility.captureControl, "no capture");
            Assert.AreEqual(GUIFrame.MouseDown, down.storedType, "not used");
        }

        static int Occurrences(string text, string part)
        {
            int count = 0;
            for (int at = text.IndexOf(part); at >= 0; at = text.IndexOf(part, at + part.Length))
                count++;
            return count;
        }

        // Without the built-in skin the controls that take their style from it lay out, take input
        // and draw nothing, and the missing skin is reported once, not every frame.
        [Test]
        public void WithoutTheBuiltInSkinDefaultStyledControlsDrawNothingAndItIsReportedOnce()
        {
            Assert.IsTrue(MeshNative.UseDefaultResources(), "the sample's built-in resources: the default font");
            GUIHostNative.UseBuiltinSkinName("GameSkin/NoSuchSkin.guiskin");
            try
            {
                Native.StartLogCapture();
                int before = GraphicsNative.DrawCallCount();
                string edited = null;
                for (int frame = 0; frame < 3; frame++)
                    GUIFrame.Run(GUIFrame.Repaint, 15, 15, () =>
                    {
                        GUI.Caption(kButton, "Go");
                        GUI.Panel(kButton, "Go");
                        GUI.PushButton(kButton, "Go");
                        GUI.HoldButton(kButton, "Go");
                        GUI.CheckBox(kButton, true, "Go");
                        edited = GUI.TextEdit(kButton, "typed");
                    });
                Assert.AreEqual(before, GraphicsNative.DrawCallCount(), "nothing drawn");
                Assert.AreEqual("typed", edited);
                string log = Native.TakeLog();
                Assert.AreEqual(1, Occurrences(log, "The built-in GUI skin \"GameSkin/NoSuchSkin.guiskin\" could not be loaded"), log);

                GUIFrame.Run(GUIFrame.Repaint, 15, 15, () => GUI.Caption(kButton, "Go", new GUIStyle()));
                Assert.IsTrue(GraphicsNative.DrawCallCount() > before, "a style of the script's own still draws");
                bool clicked = false;
                GUIFrame.Run(GUIFrame.MouseDown, 15, 15, () => { GUI.PushButton(kButton, "Go"); });
                GUIFrame.Run(GUIFrame.MouseUp, 15, 15, () => { clicked = GUI.PushButton(kButton, "Go"); });
                Assert.IsTrue(clicked, "the default-styled button still clicks");
            }
            finally
            {
                GUIHostNative.UseBuiltinSkinName(null);
            }
        }

        [Test]
        public void TexturesFitTheirRectangle()
        {
            Rect screen, source;
            Rect position = new Rect(10, 20, 200, 100);
            Assert.IsTrue(GUI.FitTexture(position, ImageFit.FitInside, 1f, out screen, out source), "fit inside");
            Assert.AreEqual(new Rect(60, 20, 100, 100), screen, "a centred square");
            Assert.AreEqual(new Rect(0, 0, 1, 1), source, "the whole texture");
            Assert.IsTrue(GUI.FitTexture(position, ImageFit.FillCrop, 1f, out screen, out source), "crop");
            Assert.AreEqual(position, screen, "the whole rectangle");
            Assert.AreEqual(new Rect(0, 0.25f, 1, 0.5f), source, "the middle half");
            Assert.IsTrue(GUI.FitTexture(position, ImageFit.FillCrop, 4f, out screen, out source), "crop a wide texture");
            Assert.AreEqual(new Rect(0.25f, 0, 0.5f, 1), source, "the middle half across");
            Assert.IsTrue(GUI.FitTexture(position, ImageFit.FitInside, 4f, out screen, out source), "fit a wide texture");
            Assert.AreEqual(new Rect(10, 45, 200, 50), screen, "a centred band");
            Assert.IsFalse(GUI.FitTexture(position, (ImageFit)3, 1f, out screen, out source), "an unknown fit draws nothing");
        }
    }
}
