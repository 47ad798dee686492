// Coroutines that yield a download: where they resume, what the request shows then, and what
// happens when the behaviour goes away or the request is disposed while they wait.
using System;
using System.Collections;
using System.IO;
using TalmarEngine;

namespace TalmarTests
{
    // Records each step of its download coroutines with the frame (its Update count) and the pass.
    public class Downloader : MonoBehaviour
    {
        public string log = "";
        public int frame = 0;

        void Update() { frame++; }

        void Note(string what) { log += what + "@" + frame + ":" + Native.FramePhase() + ";"; }

        static string Describe(WWW request)
        {
            return "error=" + (request.error ?? "none");
        }

        public IEnumerator Fetch(WWW request)
        {
            Note("start");
            yield return request;
            Note("resumed isDone=" + request.isDone + " " + Describe(request) + " text=" + (request.error == null ? request.text : ""));
        }

        // Reads only the error, which a disposed request still answers.
        public IEnumerator FetchErrorOnly(WWW request)
        {
            Note("start");
            yield return request;
            Note("resumed " + Describe(request));
        }

        public IEnumerator FetchTwice(string first, string second)
        {
            WWW a = new WWW(first);
            yield return a;
            Note("first " + a.text);
            WWW b = new WWW(second);
            yield return b;
            Note("second " + Describe(b));
        }

        // The resumed step stops every coroutine of the behaviour and starts a new download.
        public IEnumerator FetchThenRestart(string first, string second)
        {
            yield return new WWW(first);
            Note("first");
            StopAllCoroutines();
            StartCoroutine(Fetch(new WWW(second)));
        }
    }

    // Downloads in its Start coroutine; the record of such a coroutine belongs to no managed object,
    // so the count of live records shows when the engine let go of it.
    public class StartDownloader : MonoBehaviour
    {
        public static string url;
        public static bool destroyOnResume;
        public string log = "";

        IEnumerator Start()
        {
            log += "start;";
            yield return new WWW(url);
            log += "resumed;";
            if (destroyOnResume)
                DestroyImmediate(gameObject);
        }
    }

    public class WWWCoroutineTests
    {
        static string WriteTempFile(string content)
        {
            string path = Path.Combine(Path.GetTempPath(), "talmar-www-yield-" + Guid.NewGuid().ToString("N") + ".txt");
            File.WriteAllText(path, content);
            return path;
        }

        static Downloader NewDownloader()
        {
            Downloader d = Native.AddScriptToNewGameObject<Downloader>();
            Native.RunFrame(); // frame 1: Start and the first Update
            d.log = "";
            return d;
        }

        // A finished download, good or failed, resumes its coroutine in the next frame's first
        // per-frame pass, never in the frame of the yield.
        [Test]
        public void YieldedDownloadResumesInTheNextFrameWithItsResult()
        {
            string path = WriteTempFile("downloaded text");
            string missing = path + ".missing";
            try
            {
                object[][] cases = {
                    new object[] { "file://" + path, "resumed isDone=True error=none text=downloaded text@2:afterUpdate;" },
                    new object[] { "file://" + missing, "resumed isDone=True error=Couldn't open file " + missing + " text=@2:afterUpdate;" },
                };
                foreach (object[] c in cases)
                {
                    Downloader d = NewDownloader();
                    d.StartCoroutine(d.Fetch(new WWW((string)c[0])));
                    Native.RunFrame();
                    Native.RunFrame();
                    Assert.AreEqual("start@1:;" + (string)c[1], d.log, (string)c[0]);
                }
            }
            finally
            {
                File.Delete(path);
            }
        }

        [Test]
        public void ACoroutineCanWaitForSeveralDownloadsInTurn()
        {
            string path = WriteTempFile("one");
            try
            {
                Downloader d = NewDownloader();
                d.StartCoroutine(d.FetchTwice("file://" + path, "file://" + path + ".missing"));
                for (int i = 0; i < 3; i++)
                    Native.RunFrame();
                Assert.AreEqual("first one@2:afterUpdate;second error=Couldn't open file " + path + ".missing@3:afterUpdate;", d.log);
            }
            finally
            {
                File.Delete(path);
            }
        }

        // The wait that resumed the step is over before the step runs, so a new wait the step
        // starts after stopping the behaviour's coroutines is not taken for it.
        [Test]
        public void AStepThatStopsItsCoroutinesCanStartANewDownload()
        {
            string path = WriteTempFile("again");
            try
            {
                Downloader d = NewDownloader();
                d.StartCoroutine(d.FetchThenRestart("file://" + path, "file://" + path));
                for (int i = 0; i < 3; i++)
                    Native.RunFrame();
                Assert.AreEqual("first@2:afterUpdate;start@2:afterUpdate;resumed isDone=True error=none text=again@3:afterUpdate;", d.log);
            }
            finally
            {
                File.Delete(path);
            }
        }

        // A disposed request has no native request left: the yield counts as any other value and
        // the coroutine resumes in the next frame, seeing the cancelled error.
        [Test]
        public void YieldingADisposedRequestResumesInTheNextFrame()
        {
            string path = WriteTempFile("x");
            try
            {
                Downloader d = NewDownloader();
                WWW request = new WWW("file://" + path);
                request.Dispose();
                d.StartCoroutine(d.FetchErrorOnly(request));
                Native.RunFrame();
                Native.RunFrame();
                Assert.AreEqual("start@1:;resumed error=WWW request was cancelled@2:afterUpdate;", d.log);
            }
            finally
            {
                File.Delete(path);
            }
        }

        // The wait holds its own reference to the native request: disposing the managed one while
        // the coroutine waits leaves the request to the wait, which still ends when it is done.
        [Test]
        public void DisposingTheRequestWhileWaitingStillResumes()
        {
            string path = WriteTempFile("x");
            try
            {
                Downloader d = NewDownloader();
                WWW request = new WWW("file://" + path);
                d.StartCoroutine(d.FetchErrorOnly(request));
                request.Dispose();
                GC.Collect();
                GC.WaitForPendingFinalizers();
                Native.RunFrame();
                Assert.AreEqual("start@1:;resumed error=WWW request was cancelled@2:afterUpdate;", d.log);
            }
            finally
            {
                File.Delete(path);
            }
        }

        // Destroyed: the wait is dropped with the behaviour's other calls. Deactivated (all of its
        // coroutines stopped): the wait is cancelled without a continuation, so no "Coroutine
        // continue failure" is reported and reactivation does not bring it back.
        // Destroyed by the resumed step itself: the wait still ends and frees the record.
        [Test]
        public void WaitOfAGoneOrStoppedBehaviourEndsWithoutResuming()
        {
            string path = WriteTempFile("x");
            StartDownloader.url = "file://" + path;
            try
            {
                string[][] cases = {
                    new string[] { "destroy", "start;" },
                    new string[] { "deactivate", "start;" },
                    new string[] { "destroy on resume", "start;resumed;" },
                };
                foreach (string[] c in cases)
                {
                    string how = c[0];
                    StartDownloader.destroyOnResume = how == "destroy on resume";
                    StartDownloader s = Native.AddScriptToNewGameObject<StartDownloader>();
                    Native.RunFrame(); // Start yields the download
                    Assert.AreEqual("start;", s.log, how);
                    int live = Native.LiveCoroutineCount();
                    Native.StartLogCapture();
                    if (how == "destroy")
                        Native.DestroyImmediate(s);
                    else if (how == "deactivate")
                        Native.SetGameObjectActive(s, false);
                    Native.RunFrame();
                    Assert.AreEqual(live - 1, Native.LiveCoroutineCount(), how + ": the record is freed at the next check");
                    if (how == "deactivate")
                        Native.SetGameObjectActive(s, true);
                    Native.RunFrame();
                    Native.RunFrame();
                    string logged = Native.TakeLog();
                    Assert.IsFalse(logged.Contains("Coroutine continue failure"), how + ": " + logged);
                    Assert.AreEqual(c[1], s.log, how);
                }
            }
            finally
            {
                StartDownloader.destroyOnResume = false;
                File.Delete(path);
            }
        }
    }
}
