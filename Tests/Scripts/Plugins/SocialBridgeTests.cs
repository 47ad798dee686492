// The preference-channel social bridge: the texts its requests store, its guarded one-shot
// handlers, quick answers that are never stale, and answer messages read in full or refused.
using System;
using System.Collections.Generic;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    public class SocialBridgeTests
    {
        static string Sent(Action request)
        {
            PlayerPrefs.DeleteKey(OpenFeintIOS.CommandKey);
            request();
            return PlayerPrefs.GetString(OpenFeintIOS.CommandKey);
        }

        [Test]
        public void RequestFormsSendTheTextsOfTheirMainForm()
        {
            Assert.AreEqual(Sent(() => OpenFeintIOS.Request04(250, "250", "t", false)), Sent(() => OpenFeintIOS.Request04(250, "t")));
            Assert.AreEqual(Sent(() => OpenFeintIOS.Request04(250, "a", "9", false)), Sent(() => OpenFeintIOS.Request04(250, "a", 9L)));
            Assert.AreEqual(Sent(() => OpenFeintIOS.Request01(0)), Sent(() => OpenFeintIOS.Request01()));
            Assert.AreEqual(Sent(() => OpenFeintIOS.Request07("a", "")), Sent(() => OpenFeintIOS.Request07("a")));
            Assert.AreEqual(Sent(() => OpenFeintIOS.Request02("5000000000")), Sent(() => OpenFeintIOS.Request02(5000000000L)));
            Assert.Contains("250 250 t False", Sent(() => OpenFeintIOS.Request04(250, "t")), "values in order, booleans as True/False");

            string plain = Sent(() => OpenFeintIOS.Request13(1, "a", "b", null));
            Assert.AreEqual(plain + OpenFeintIOS.ItemPrefix + "x" + OpenFeintIOS.ItemPrefix + "y",
                            Sent(() => OpenFeintIOS.Request13(1, "a", "b", new[] { "x", "y" })), "items follow the formatted part");
            Assert.IsFalse(plain.Contains(OpenFeintIOS.ItemPrefix), "a null array sends only the formatted part");
        }

        [Test]
        public void AGuardedRequestWaitsForItsAnswer()
        {
            OpenFeintIOS.ClearPendingHandlers();
            GameObject go = new GameObject("Social bridge");
            OpenFeintIOS bridge = (OpenFeintIOS)go.AddComponent(typeof(OpenFeintIOS));
            var answers = new List<string>();
            OpenFeintIOS.TwoFlagHandler handler = (a, b) => answers.Add(a + "," + b);

            Native.StartLogCapture();
            Assert.IsTrue(Sent(() => OpenFeintIOS.Request22(handler)) != "", "the first request is sent");
            Assert.AreEqual("", Sent(() => OpenFeintIOS.Request22(handler)), "the second is refused while the first waits");
            Assert.AreEqual("", Sent(() => OpenFeintIOS.Request22(null)), "a null handler is refused");
            Assert.AreEqual(2, Native.TakeLog().Split('\n').Length - 1, "one error line each");

            bridge.ReceiveTwoFlags("true|FALSE");
            Assert.AreEqual("True,False", string.Join(" ", answers.ToArray()));
            Assert.IsTrue(Sent(() => OpenFeintIOS.Request22(handler)) != "", "after the answer a new request goes out");

            // A malformed answer still answers the waiting handler, with failure, and frees the slot.
            Native.StartLogCapture();
            bridge.ReceiveTwoFlags("true");
            Assert.AreEqual("True,False False,False", string.Join(" ", answers.ToArray()));
            Assert.Contains("ReceiveTwoFlags: answer refused: has 1 fields, needs 2", Native.TakeLog());
            Assert.IsTrue(Sent(() => OpenFeintIOS.Request22(handler)) != "", "the slot is free again");

            var results = new List<bool>();
            Assert.IsTrue(Sent(() => OpenFeintIOS.Request18("a", null, results.Add)) != "");
            Assert.AreEqual("", Sent(() => OpenFeintIOS.Request19("a", "b", results.Add)), "18 and 19 share their slot");
            bridge.ReceiveResult("maybe");
            bridge.ReceiveResult("true");
            Assert.AreEqual(1, results.Count, "an answer with an empty slot does nothing");
            Assert.IsFalse(results[0], "the refused answer is a failure");

            OpenFeintIOS.ClearPendingHandlers();
            Object.DestroyImmediate(go);
        }

        [Test]
        public void QuickAnswersAreReadFreshAndAMissingOneIsNoAnswer()
        {
            PlayerPrefs.SetInt(OpenFeintIOS.ResultKey, 1);
            PlayerPrefs.SetString(OpenFeintIOS.CommandKey, "");
            Assert.IsFalse(OpenFeintIOS.Query1(), "the earlier answer is not taken for this one");
            Assert.IsFalse(OpenFeintIOS.HasResult);
            Assert.AreEqual("", OpenFeintIOS.Query3());
            Assert.AreEqual(0, OpenFeintIOS.ResultInt);

            OpenFeintIOS.StoredFlag = true;
            Assert.IsTrue(OpenFeintIOS.StoredFlag);
            OpenFeintIOS.StoredFlag = false;
            Assert.IsFalse(OpenFeintIOS.StoredFlag);
        }

        [Test]
        public void AnswerMessagesRaiseTheirEventsOrAreRefused()
        {
            GameObject go = new GameObject("Social bridge");
            OpenFeintIOS bridge = (OpenFeintIOS)go.AddComponent(typeof(OpenFeintIOS));
            var seen = new List<string>();
            OpenFeintIOS.ActionHandler first = () => seen.Add("action1");
            OpenFeintIOS.ActionHandler fifth = () => seen.Add("action5");
            OpenFeintIOS.FlagHandler flag4 = f => seen.Add("flag4 " + f);
            OpenFeintIOS.TextHandler text2 = t => seen.Add("text2 " + t);
            OpenFeintIOS.ChallengeHandler challenge = c => seen.Add("challenge " + c.firstText + " " + c.number + " " + c.secondText + " " + c.flag);
            OpenFeintIOS.ActionEvent1 += first;
            OpenFeintIOS.ActionEvent5 += fifth;
            OpenFeintIOS.FlagEvent4 += flag4;
            OpenFeintIOS.TextEvent2 += text2;
            OpenFeintIOS.ChallengeEvent += challenge;
            try
            {
                Native.StartLogCapture();
                foreach (string kind in new[] { "0", "4", "5", "-1" })
                    bridge.ReceiveAction(kind);
                bridge.ReceiveFlag("3|true");
                bridge.ReceiveText("1|hello");
                bridge.ReceiveChallenge("a|-5000000000|b|True");
                Assert.AreEqual("", Native.TakeLog(), "well-formed answers log nothing");
                Native.StartLogCapture();
                bridge.ReceiveAction("one");
                bridge.ReceiveFlag("3");
                bridge.ReceiveChallenge("a|1.5|b|true");
                bridge.ReceiveChallenge("a|1|b|yes");
                Assert.AreEqual(4, Native.TakeLog().Split('\n').Length - 1, "one line per refused answer");
                Assert.AreEqual("action1 action5 flag4 True text2 hello challenge a -5000000000 b True", string.Join(" ", seen.ToArray()));

                var results = new List<string>();
                PlayerPrefs.SetString(OpenFeintIOS.ChallengeFirstTextKey, "x");
                PlayerPrefs.SetInt(OpenFeintIOS.ChallengeNumberKey, -7);
                PlayerPrefs.SetString(OpenFeintIOS.ChallengeSecondTextKey, "y");
                PlayerPrefs.SetInt(OpenFeintIOS.ChallengeFlagKey, 1);
                OpenFeintIOS.Request15(5L, (ok, c) => results.Add(ok + " " + c.firstText + " " + c.number + " " + c.secondText + " " + c.flag));
                bridge.ReceiveChallengeResult("true");
                Assert.AreEqual("True x -7 y True", string.Join(" ", results.ToArray()), "the stored record, widened with its sign");
            }
            finally
            {
                OpenFeintIOS.ActionEvent1 -= first;
                OpenFeintIOS.ActionEvent5 -= fifth;
                OpenFeintIOS.FlagEvent4 -= flag4;
                OpenFeintIOS.TextEvent2 -= text2;
                OpenFeintIOS.ChallengeEvent -= challenge;
                OpenFeintIOS.ClearPendingHandlers();
                Object.DestroyImmediate(go);
            }
        }
    }
}
