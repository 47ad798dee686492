// The objects the first scene keeps across level loads: loading that scene again brings a copy of
// each, and the copy removes itself, so one store holds the balance and one service reports.
using TalmarEngine;

namespace TalmarTests
{
    public class KeptObjectsTests
    {
        [Test]
        public void ACopyOfAKeptObjectRemovesItself()
        {
            GraphicsNative.SetUp();
            PlayerPrefs.DeleteAll();
            var store = Native.AddScriptToNewGameObject<GamePrefs>();
            var recorder = Native.AddScriptToNewGameObject<AchievementRecorder>();
            var loader = Native.AddScriptToNewGameObject<PromotionLoader>();
            var leaderboard = Native.AddScriptToNewGameObject<LeaderboardService>();
            Native.RunFrame();

            var storeCopy = Native.AddScriptToNewGameObject<GamePrefs>();
            var recorderCopy = Native.AddScriptToNewGameObject<AchievementRecorder>();
            var loaderCopy = Native.AddScriptToNewGameObject<PromotionLoader>();
            var leaderboardCopy = Native.AddScriptToNewGameObject<LeaderboardService>();
            Native.RunFrame();

            Assert.IsTrue(storeCopy == null && recorderCopy == null && loaderCopy == null, "the copies' objects are gone");
            Assert.IsTrue(leaderboardCopy == null, "the second leaderboard service is gone");
            Assert.IsTrue(store != null && recorder != null && loader != null && leaderboard != null, "the kept ones stay");
        }
    }
}
