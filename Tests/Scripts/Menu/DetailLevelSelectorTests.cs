// The detail-level selector: a choice stores the level and marks its option, the warning on a
// device recommended the low level, the locked options above the top level, hiding, and levels
// outside the three.
using TalmarEngine;

namespace TalmarTests
{
    public class DetailLevelSelectorTests
    {
        sealed class Options
        {
            public DetailLevelSelector selector;
            public UIRadioControlBase low, medium, high;
            public GamePrefs prefs;
            public NoticePopup notice;
            public Renderer hint;
        }

        // The store (its detail level low), a notice, and the selector with its three radio options
        // and hint, after the selector's start.
        static Options Build()
        {
            GraphicsNative.SetUp();
            PlayerPrefs.DeleteAll();
            var o = new Options();
            GameObject store = PlayerFixture.Tagged("Store", GameTags.GamePrefsTag);
            store.active = false;
            o.prefs = Native.AddScriptTo<GamePrefs>(store.transform);
            o.prefs.modelGraceEnabled = false;
            store.active = true;
            GameObject noticeHolder = PlayerFixture.Tagged("Notice", GameTags.NoticeTag);
            o.notice = Native.AddScriptTo<NoticePopup>(noticeHolder.transform);
            Native.RunFrame();
            o.prefs.SetDetailLevel(GameTexts.SkinA);

            GameObject holder = KitValueFixture.Parent("Detail");
            holder.active = false;
            o.selector = Native.AddScriptTo<DetailLevelSelector>(holder.transform);
            o.low = KitValueFixture.Radio("DetailLow", KitValueFixture.Parent("LowGroup"));
            o.medium = KitValueFixture.Radio("DetailMedium", KitValueFixture.Parent("MediumGroup"));
            o.high = KitValueFixture.Radio("DetailHigh", KitValueFixture.Parent("HighGroup"));
            o.medium.transform.localPosition = new Vector3(0f, -2f, 0f);
            o.selector.lowButton = o.low.gameObject;
            o.selector.mediumButton = o.medium.gameObject;
            o.selector.highButton = o.high.gameObject;
            GameObject hint = TextFixture.Holder("LockHint");
            o.hint = hint.renderer;
            o.selector.lockHint = hint;
            holder.active = true;
            Native.RunFrame();
            return o;
        }

        static void Choose(UIRadioControlBase option, POINTER_INFO.EVENT_KIND kind = POINTER_INFO.EVENT_KIND.Tap)
        {
            option.OnInput(ControlFixture.Record(kind));
        }

        static string Values(Options o)
        {
            return (o.low.Value ? "L" : "-") + (o.medium.Value ? "M" : "-") + (o.high.Value ? "H" : "-");
        }

        [Test]
        public void AChoiceIsStoredAndMarkedAndWarnsOnlyAboveTheRecommendedLevel()
        {
            Options o = Build();
            Assert.AreEqual("L--", Values(o), "the stored level is shown at start");
            Assert.AreEqual(new Vector3(0f, -2f, 0f), o.selector.mediumRest, "the rest position");
            bool lowRecommended = o.prefs.ChooseDefaultDetailLevel() == GameTexts.SkinA;
            Native.StartLogCapture();
            Choose(o.high);
            Native.TakeLog();
            Assert.AreEqual(GameTexts.SkinA, o.prefs.detailLevel, "hidden (as after start), the options take no taps");
            o.selector.SetShown(true);
            // (option, stored level, shown values, may warn)
            object[][] cases =
            {
                new object[] { o.high, GameTexts.SkinC, "--H", true }, new object[] { o.medium, GameTexts.SkinB, "-M-", true },
                new object[] { o.low, GameTexts.SkinA, "L--", false },
            };
            foreach (object[] c in cases)
            {
                var option = (UIRadioControlBase)c[0];
                o.notice.Show(false, 5f);
                string before = o.prefs.detailLevel;
                Choose(option, POINTER_INFO.EVENT_KIND.Press);
                Assert.AreEqual(before, o.prefs.detailLevel, option.name + ": a press chooses nothing");
                Choose(option);
                Assert.AreEqual((string)c[1], o.prefs.detailLevel, option.name);
                Assert.AreEqual((string)c[1], PlayerPrefs.GetString(o.prefs.detailKey), option.name + ": saved");
                Assert.AreEqual((string)c[2], Values(o), option.name + ": marked");
                Assert.AreEqual((bool)c[3] && lowRecommended, o.notice.showing, option.name + ": the warning");
            }
            o.selector.ShowLevel("ultra");
            Assert.AreEqual("L--", Values(o), "a level outside the three changes nothing");
        }

        [Test]
        public void OptionsAboveTheTopLevelAreLockedAndTheHintShows()
        {
            Options o = Build();
            // (top level, enabled options when shown, hint shown)
            object[][] cases =
            {
                new object[] { GameTexts.SkinA, "L--", true }, new object[] { GameTexts.SkinB, "LM-", true },
                new object[] { GameTexts.SkinC, "LMH", false },
            };
            foreach (object[] c in cases)
            {
                o.prefs.topDetailLevel = (string)c[0];
                o.selector.SetShown(true);
                string enabled = (o.low.inputEnabled ? "L" : "-") + (o.medium.inputEnabled ? "M" : "-") + (o.high.inputEnabled ? "H" : "-");
                Assert.AreEqual((string)c[1], enabled, "top " + c[0]);
                Assert.AreEqual((bool)c[2], o.hint.enabled, "top " + c[0] + ": the hint");
                Assert.IsTrue(o.medium.renderer.enabled && o.high.renderer.enabled, "top " + c[0] + ": every option visible");
                if ((string)c[0] == GameTexts.SkinA)
                    Assert.AreEqual(GameTexts.DetailLockedText, o.high.Text, "the locked label");
                o.selector.SetShown(false);
                Assert.IsFalse(o.low.inputEnabled || o.medium.inputEnabled || o.high.inputEnabled, "top " + c[0] + ": hidden, all disabled");
                Assert.IsFalse(o.low.renderer.enabled || o.hint.enabled, "top " + c[0] + ": hidden renderers");
            }
            o.medium.transform.localPosition = new Vector3(5f, 5f, 5f);
            o.selector.RestoreButtonPositions();
            Assert.AreEqual(new Vector3(0f, -2f, 0f), o.medium.transform.localPosition);
        }
    }
}
