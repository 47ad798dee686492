// Managed styles keep their native record a faithful copy; sizes padded by a style; skins find
// their styles by name ignoring case, extra styles hiding built-in ones.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class GUIStyleTests
    {
        [Test]
        public void ANewStyleHoldsItsDefaultsNatively()
        {
            GUIStyle style = new GUIStyle();
            Assert.AreEqual(1, style.clipMode, "clip mode");
            Assert.IsTrue(style.expandWidth, "expands across");
            Assert.IsFalse(style.expandHeight, "does not expand down");
            Assert.AreEqual(new Color(0f, 0f, 0f, 1f), style.hoverOnLook.textColor, "black text");
            Assert.AreEqual("clip 1 wrap 0 image 0 align 0 padding 0 0 0 0 border 0 0 0 0 fixed 0 0 normal 0 0 0 1 background 0 font 0 size 0 style 0",
                            GUIHostNative.StyleRecord(style), "native record");
        }

        [Test]
        public void EveryChangeReachesTheNativeRecordButTheName()
        {
            GUIStyle style = new GUIStyle();
            style.innerPadding.left = 1;
            style.innerPadding = new EdgeOffsets(1, 2, 3, 4);
            style.sliceBorder.bottom = 6;
            style.wrapWords = true;
            style.contentAnchor = 4;
            style.forcedWidth = 50;
            style.textSize = 12;
            GUIStyle source = new GUIStyle();
            source.idleLook.textColor = new Color(0.5f, 0.25f, 1f, 1f);
            style.idleLook = source.idleLook;
            source.idleLook.textColor = new Color(1f, 1f, 1f, 1f);
            style.styleName = "renamed";
            Assert.AreEqual("clip 1 wrap 1 image 0 align 4 padding 1 2 3 4 border 0 0 0 6 fixed 50 0 normal 0.5 0.25 1 1 background 0 font 0 size 12 style 0",
                            GUIHostNative.StyleRecord(style), "native record");
            Assert.IsFalse(ReferenceEquals(style.idleLook, source.idleLook), "the look is copied, not shared");
            GUIStyle copy = new GUIStyle(style);
            Assert.AreEqual(GUIHostNative.StyleRecord(style), GUIHostNative.StyleRecord(copy), "a copy's record");
            Assert.AreEqual("renamed", copy.styleName, "a copy's name");
        }

        [Test]
        public void PaddedSizeAddsPaddingUnlessTheSizeIsForced()
        {
            GUIStyle style = new GUIStyle();
            style.innerPadding = new EdgeOffsets(1, 2, 3, 4);
            Assert.AreEqual(new Vector2(14f, 12f), style.PaddedSize(new Vector2(10.2f, 5f)), "rounded up");
            style.forcedWidth = 50;
            Assert.AreEqual(new Vector2(50f, 12f), style.PaddedSize(new Vector2(10.2f, 5f)), "forced width");
            style.wrapWords = true;
            Assert.IsTrue(style.heightDependsOnWidth, "wrapped text");
            style.imagePlacement = 2;
            Assert.IsFalse(style.heightDependsOnWidth, "image only");
        }

        [Test]
        public void EdgeOffsetsGrowAndShrinkRectangles()
        {
            EdgeOffsets e = new EdgeOffsets(1, 2, 3, 4);
            Assert.AreEqual(new Rect(9f, 17f, 33f, 47f), e.Grow(new Rect(10f, 20f, 30f, 40f)), "grow");
            Assert.AreEqual(new Rect(11f, 23f, 27f, 33f), e.Shrink(new Rect(10f, 20f, 30f, 40f)), "shrink");
            Assert.AreEqual(3, e.horizontalTotal, "horizontal");
            Assert.AreEqual(7, e.verticalTotal, "vertical");
        }

        [Test]
        public void ContentWithoutTextHashesToZero()
        {
            Assert.AreEqual(0, new ControlContent().contentHash, "empty");
            Assert.AreEqual(0, new ControlContent((string)null).contentHash, "null");
            Assert.AreEqual("Go".GetHashCode() * 37, new ControlContent("Go").contentHash, "text");
        }

        [Test]
        public void TheBuiltInSkinsStylesHoldTheirValuesNatively()
        {
            GUIFrame.SetUp();
            Assert.IsTrue(MeshNative.UseDefaultResources(), "the sample's built-in resources");
            GUISkin skin = null;
            GUIFrame.Run(GUIFrame.Repaint, 1, 1, () => { skin = GUI.activeSkin; });
            Assert.IsTrue(skin != null, "the frame starts with the built-in skin");
            Assert.AreEqual("GameSkin/GameSkin.guiskin", skin.name, "its name");
            string button = GUIHostNative.StyleRecord(skin.buttonStyle);
            Assert.Contains("clip 0 wrap 0 image 0 align 4 padding 6 6 4 4 border 4 4 4 4", button, "the button as read from the file");
            Assert.IsFalse(button.Contains("background 0 "), "with its background: " + button);
            Assert.IsTrue(ReferenceEquals(skin.textFieldStyle, skin.TryStyleNamed("TextField")), "found by name");
            Assert.Contains("wrap 1", GUIHostNative.StyleRecord(skin.textAreaStyle), "the text area wraps");
        }

        static GUISkin NewSkin()
        {
            Native.StartLogCapture();
            GUISkin skin = new GUISkin();
            Native.TakeLog(); // made without CreateInstance, with the warning that says so
            return skin;
        }

        [Test]
        public void SkinLookupsIgnoreCaseAndLetExtraStylesHideBuiltInOnes()
        {
            GUISkin skin = NewSkin();
            Assert.AreEqual(1, skin.extraStyles.Length, "a new skin's extra styles");
            Assert.IsNull(skin.extraStyles[0], "hold one null");
            GUIStyle button = skin.TryStyleNamed("BUTTON");
            Assert.IsTrue(button != null && ReferenceEquals(button, skin.buttonStyle), "made and found in another case");
            Assert.AreEqual("button", skin.buttonStyle.styleName, "named by the table");
            GUIStyle first = new GUIStyle();
            first.styleName = "Button";
            GUIStyle second = new GUIStyle();
            second.styleName = "bUTTON";
            GUIStyle mine = new GUIStyle();
            mine.styleName = "mine";
            skin.extraStyles = new GUIStyle[] { first, null, second, mine };
            Assert.IsTrue(ReferenceEquals(second, skin.TryStyleNamed("button")), "the higher index wins");
            Assert.IsTrue(ReferenceEquals(button, skin.buttonStyle), "the field keeps its own style");
            Assert.IsTrue(ReferenceEquals(mine, skin.TryStyleNamed("MINE")), "an extra style by name");
            Assert.IsNull(skin.TryStyleNamed("nothing"), "a missing name");
            Native.StartLogCapture();
            Assert.IsTrue(ReferenceEquals(GUISkin.errorStyle, skin.StyleNamed("nothing")), "error style");
            Assert.Contains("nothing", Native.TakeLog(), "warned");
            Assert.AreEqual(new Color(1f, 0f, 0f, 1f), GUISkin.errorStyle.idleLook.textColor, "red error text");
            Assert.Contains("normal 1 0 0 1", GUIHostNative.StyleRecord(GUISkin.errorStyle), "natively too");
            Assert.IsTrue(GUISkin.errorStyle.expandHeight, "the error style expands down");
        }

        [Test]
        public void ADestroyedSkinAnswersTheErrorStyle()
        {
            GUISkin skin = NewSkin();
            Native.DestroyImmediate(skin);
            Native.StartLogCapture();
            Assert.IsNull(skin.TryStyleNamed("button"), "try");
            Assert.IsTrue(ReferenceEquals(GUISkin.errorStyle, skin.StyleNamed("button")), "named");
            string log = Native.TakeLog();
            Assert.Contains("GUISkin is NULL", log, "error");
            Assert.Contains("Unable to find style 'button'", log, "warning");
        }

        [Test]
        public void TheCursorBlinksAtThePlatformPeriodUnlessSet()
        {
            GUISettings settings = new GUISettings();
            Assert.AreEqual(2f, settings.cursorFlashSpeed, "-1 reads the platform's");
            settings.cursorFlashSpeed = float.NaN;
            Assert.AreEqual(2f, settings.cursorFlashSpeed, "not a number reads the platform's");
            settings.cursorFlashSpeed = 0f;
            Assert.AreEqual(0f, settings.cursorFlashSpeed, "0 never blinks");
        }
    }
}
