// The login routine of the login screen over a loopback login service: only the accepted reply stores
// the login key; damaged replies, a missing address and an unreachable service each log one line,
// store nothing and leave the screen idle, its status line saying why.
using System.Text;
using TalmarEngine;

namespace TalmarTests
{
    public class LoginReplyReplayTests
    {
        // A login screen that stays in its scene (no forwarding), with both entries filled.
        static LoginScreen Screen(string address)
        {
            PlayerPrefs.DeleteAll();
            GameObject holder = new GameObject("Login");
            holder.active = false;
            LoginScreen login = Native.AddScriptTo<LoginScreen>(holder.transform);
            login.platformFlag = false;
            login.debugLog = false;
            login.serviceText = address;
            // An accepted login forwards to a level the host does not have: it stays in this scene.
            login.targetLevel = "NoSuchLevel";
            holder.active = true;
            Native.RunFrame();
            login.entryOne = "ann";
            login.entryTwo = "secret";
            return login;
        }

        static byte[] Bytes(string text) { return Encoding.UTF8.GetBytes(text); }

        static int Lines(string log) { return log.Split('\n').Length - 1; }

        static byte[][] DamagedReplies()
        {
            string accepted = GameTexts.LoginAcceptedReply;
            var oversized = new StringBuilder(accepted);
            while (oversized.Length < 100000)
                oversized.Append(accepted);
            return new[]
            {
                new byte[0],
                Bytes(accepted.Substring(0, accepted.Length - 1)),
                Bytes(accepted.Substring(0, 1)),
                Bytes(oversized.ToString()),
                Bytes(accepted + "\n"),
                Bytes(accepted + "\0"),
                Bytes(accepted.ToLowerInvariant()),
                new byte[] { 0xff, 0xfe, 0x00, 0x4c },
                new byte[] { 0xc3 }, // a cut multi-byte character
                Bytes(GameTexts.ReplyErrorMarker),
                Bytes("<html>not found</html>"),
            };
        }

        static string Shown(byte[] reply)
        {
            string text = Encoding.UTF8.GetString(reply);
            return "\"" + (text.Length > 24 ? text.Substring(0, 24) + "…" : text) + "\" (" + reply.Length + " bytes)";
        }

        [Test]
        public void EveryDamagedReplyLogsOneLineAndLeavesTheKeyUnset()
        {
            using (var server = new LoopbackServer())
            {
                LoginScreen login = Screen(server.Url("/login"));
                foreach (byte[] reply in DamagedReplies())
                {
                    server.Reply("/login", 200, reply);
                    Native.StartLogCapture();
                    Assert.IsTrue(LoopbackServer.RunToEnd(login, login.LoginRoutine()), "the routine ends for " + Shown(reply));
                    string log = Native.TakeLog();
                    Assert.AreEqual(1, Lines(log), Shown(reply) + ": " + log);
                    Assert.Contains(login.serviceText, log, "the line names the service");
                    Assert.IsFalse(PlayerPrefs.HasKey(GameTexts.LoginKey), Shown(reply));
                    Assert.AreEqual("", login.serverReply, Shown(reply));
                    Assert.IsFalse(login.busy, Shown(reply));
                    Assert.AreEqual(GameTexts.LoginNotAcceptedText, login.statusText, Shown(reply));
                }
                server.Reply("/login", GameTexts.LoginAcceptedReply);
                Assert.IsTrue(LoopbackServer.RunToEnd(login, login.LoginRoutine()));
                Assert.AreEqual("", login.statusText, "signed in, the line is empty as the next level loads");
                Assert.AreEqual("ann", PlayerPrefs.GetString(GameTexts.LoginKey), "the accepted reply stores the login");
                Assert.AreEqual(GameTexts.LoginAcceptedReply, login.serverReply);
                Assert.IsFalse(login.busy);
                Assert.AreEqual(server.Asked.Count, server.CountAsked("/login"), "the entries travel in the body, not the address");
            }
        }

        // A reply longer than the accepted text can be, announced or endless, ends its request while
        // it downloads: one line with the limit's error, no key, and the server is left long before
        // it could send much.
        [Test]
        public void AReplyLongerThanALoginNeedsEndsItsRequestWhileItDownloads()
        {
            using (var server = new LoopbackServer())
            {
                server.Reply("/long", 200, new byte[GameTexts.LoginReplyLimit + 1]);
                server.ReplyEndless("/endless");
                foreach (string path in new[] { "/long", "/endless" })
                {
                    LoginScreen login = Screen(server.Url(path));
                    Native.StartLogCapture();
                    Assert.IsTrue(LoopbackServer.RunToEnd(login, login.LoginRoutine()), path);
                    string log = Native.TakeLog();
                    Assert.AreEqual(1, Lines(log), path + ": " + log);
                    Assert.Contains("the request failed: WWW: the download is larger than its limit of " + GameTexts.LoginReplyLimit + " bytes", log, path);
                    Assert.IsFalse(PlayerPrefs.HasKey(GameTexts.LoginKey), path);
                    Assert.IsFalse(login.busy, path);
                    Assert.AreEqual(GameTexts.LoginNotAcceptedText, login.statusText, path + ": the service answered");
                    Native.DestroyImmediate(login.gameObject);
                }
                Assert.IsTrue(LoopbackServer.FramesUntil(() => server.EndlessAnswersEnded == 1, 10.0), "the endless reply was left");
                Assert.IsTrue(server.EndlessBytesSent < 64L << 20, "sent before the client left: " + server.EndlessBytesSent);
            }
        }

        [Test]
        public void AnUnreachableOrMissingServiceLogsOnceAndEndsIdleSayingWhy()
        {
            // (address, what the log line says, what the status line says)
            string[][] cases =
            {
                new[] { LoopbackServer.Unreachable("/login"), "failed", GameTexts.LoginNoAnswerText },
                new[] { "", "no login service address", GameTexts.LoginNoServiceText },
            };
            foreach (string[] c in cases)
            {
                LoginScreen login = Screen(c[0]);
                Native.StartLogCapture();
                Assert.IsTrue(LoopbackServer.RunToEnd(login, login.LoginRoutine()), c[0]);
                string log = Native.TakeLog();
                Assert.AreEqual(1, Lines(log), log);
                Assert.Contains(c[1], log);
                Assert.IsFalse(login.busy, "the screen is idle again");
                Assert.AreEqual(c[2], login.statusText, "and says why it did not sign in");
                Assert.IsFalse(PlayerPrefs.HasKey(GameTexts.LoginKey));
                Native.DestroyImmediate(login.gameObject);
            }
        }
    }
}
