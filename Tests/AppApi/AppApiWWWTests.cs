// WWW, WWWForm and the URL codec: form bodies and headers, escaping round trips and bad escapes,
// the disposed state, and a real request to a server on 127.0.0.1 (text decoding and headers).
using System;
using System.Collections;
using System.IO;
using System.Net;
using System.Net.Sockets;
using System.Reflection;
using System.Text;
using System.Threading;
using TalmarEngine;

namespace TalmarTests
{
    public class AppApiWWWTests
    {
        private static string Ascii(byte[] bytes)
        {
            return Encoding.ASCII.GetString(bytes);
        }

        [Test]
        public void TextFormIsUrlEncoded()
        {
            WWWForm form = new WWWForm();
            form.AddField("a", 1);
            form.AddField("b", "x y");
            Assert.AreEqual("a=1&b=x+y", Ascii(form.data));
            Assert.AreEqual("application/x-www-form-urlencoded", form.headers["Content-Type"]);
            WWWForm tricky = new WWWForm();
            tricky.AddField("k&=", "ä%+");
            Assert.AreEqual("k%26%3d=%c3%a4%25%2b", Ascii(tricky.data), "separators and non-ASCII escaped");
            Assert.AreEqual(0, new WWWForm().data.Length, "empty form, empty body");
        }

        [Test]
        public void RawDataSwitchesToMultipart()
        {
            WWWForm form = new WWWForm();
            form.AddField("name", "v");
            form.AddBinaryData("file", new byte[0]);
            form.AddBinaryData("pic", new byte[] { 137, 80, 78, 71, 13, 10, 26, 10, 0 });
            form.AddBinaryData("sig", new byte[] { 137, 80, 78, 71, 13, 10, 26, 10 });
            form.AddField("ñame", "w");
            string type = (string)form.headers["Content-Type"];
            Assert.IsTrue(type.StartsWith("multipart/form-data; boundary=\""), type);
            string boundary = type.Substring(type.IndexOf('"') + 1, 40);
            foreach (char c in boundary)
                Assert.IsTrue(char.IsLetterOrDigit(c) && c < 128, "boundary " + boundary);
            string body = Encoding.UTF8.GetString(form.data);
            Assert.Contains("--" + boundary + "\r\nContent-Type: text/plain; charset=\"utf-8\"\r\nContent-disposition: form-data; name=\"name\"\r\n\r\nv", body);
            Assert.Contains("name=\"file\"; filename=\"file.dat\"", body);
            Assert.Contains("Content-Type: image/png\r\nContent-disposition: form-data; name=\"pic\"; filename=\"pic.png\"", body);
            Assert.Contains("Content-Type: application/octet-stream\r\nContent-disposition: form-data; name=\"sig\"; filename=\"sig.dat\"", body);
            Assert.Contains("name=\"=?utf-8?Q?=C3=B1ame?=\"", body);
            Assert.IsTrue(body.EndsWith("\r\n--" + boundary + "--\r\n"), "closing boundary");
            Assert.IsFalse(type == (string)new WWWForm().AddAndHeaders(), "another form, another boundary");
        }

        [Test]
        public void EscapingRoundTripsAndBadEscapes()
        {
            Assert.IsNull(WWW.EscapeURL(null));
            Assert.AreEqual("", WWW.EscapeURL(""));
            Assert.AreEqual("a+b%c3%a9%26", WWW.EscapeURL("a bé&"));
            string plain = "no-escapes.here";
            Assert.IsTrue(object.ReferenceEquals(plain, WWW.UnEscapeURL(plain)), "returned unchanged");
            string[][] cases =
            {
                new[] { "a+b%c3%a9%26", "a bé&" }, new[] { "%zz1", "?1" }, new[] { "x%", "x%" },
                new[] { "x%4", "x%4" }, new[] { "%4A+", "J " },
            };
            foreach (string[] c in cases)
                Assert.AreEqual(c[1], WWW.UnEscapeURL(c[0]), "unescape " + c[0]);
            Type codec = typeof(WWW).Assembly.GetType("TalmarEngine.WWWCodec");
            MethodInfo qp = codec.GetMethod("QPEncode", new[] { typeof(string), typeof(Encoding) });
            Assert.AreEqual("a_=C3=A9=3D", qp.Invoke(null, new object[] { "a é=", Encoding.UTF8 }));
        }

        [Test]
        public void DisposedRequestThrowsButReportsCancelled()
        {
            WWW request = new WWW("file:///nonexistent/talmar-appapi");
            request.Dispose();
            NullReferenceException e = Assert.Throws<NullReferenceException>(() => { string u = request.url; });
            Assert.AreEqual("WWW class has already been disposed.", e.Message);
            Assert.Throws<NullReferenceException>(() => { bool d = request.isDone; });
            Assert.AreEqual("WWW request was cancelled", request.error);
            request.Dispose();
        }

        // Serves one fixed response to each connection until stopped.
        private sealed class OneShotServer
        {
            private readonly TcpListener m_Listener = new TcpListener(IPAddress.Loopback, 0);
            private readonly byte[] m_Response;
            public string LastRequest = "";

            public OneShotServer(string headers, byte[] body)
            {
                byte[] head = Encoding.ASCII.GetBytes("HTTP/1.1 200 OK\r\n" + headers + "Content-Length: " + body.Length + "\r\nConnection: close\r\n\r\n");
                m_Response = new byte[head.Length + body.Length];
                Buffer.BlockCopy(head, 0, m_Response, 0, head.Length);
                Buffer.BlockCopy(body, 0, m_Response, head.Length, body.Length);
                m_Listener.Start();
                new Thread(Serve) { IsBackground = true }.Start();
            }

            public string Url { get { return "http://127.0.0.1:" + ((IPEndPoint)m_Listener.LocalEndpoint).Port + "/file.txt"; } }

            private void Serve()
            {
                try
                {
                    using (TcpClient client = m_Listener.AcceptTcpClient())
                    {
                        NetworkStream stream = client.GetStream();
                        byte[] buffer = new byte[8192];
                        int read = stream.Read(buffer, 0, buffer.Length);
                        LastRequest = Encoding.ASCII.GetString(buffer, 0, read);
                        stream.Write(m_Response, 0, m_Response.Length);
                    }
                }
                catch (Exception)
                {
                }
                m_Listener.Stop();
            }
        }

        // Answers each connection with the head and then a body that never ends, until the client
        // goes away or the server is stopped. A held server sends the body only once released.
        private sealed class EndlessServer
        {
            private readonly TcpListener m_Listener = new TcpListener(IPAddress.Loopback, 0);
            private readonly byte[] m_Head;
            private readonly ManualResetEvent m_Released;
            private volatile bool m_Stopped;
            public volatile bool ClientLeft;

            public EndlessServer(string head, bool held = false)
            {
                m_Head = Encoding.ASCII.GetBytes(head);
                m_Released = new ManualResetEvent(!held);
                m_Listener.Start();
                new Thread(Serve) { IsBackground = true }.Start();
            }

            public void Release()
            {
                m_Released.Set();
            }

            public string Url { get { return "http://127.0.0.1:" + ((IPEndPoint)m_Listener.LocalEndpoint).Port + "/forever"; } }

            public void Stop()
            {
                m_Stopped = true;
            }

            private void Serve()
            {
                try
                {
                    using (TcpClient client = m_Listener.AcceptTcpClient())
                    {
                        NetworkStream stream = client.GetStream();
                        stream.Read(new byte[8192], 0, 8192);
                        stream.Write(m_Head, 0, m_Head.Length);
                        m_Released.WaitOne();
                        byte[] chunk = new byte[65536];
                        while (!m_Stopped)
                            stream.Write(chunk, 0, chunk.Length);
                    }
                }
                catch (Exception)
                {
                }
                ClientLeft = true;
                m_Listener.Stop();
            }
        }

        // A body that never ends, and one announced larger than 4 GiB: each download ends with an
        // error the script reads, and reading its bytes, size, text and texture is safe and gives
        // nothing of the body. Memory stays bounded by what a download may hold (lowered here for the
        // endless body; the announced one is refused at its head, whatever the limit).
        [Test]
        public void EndlessAndHugeDownloadsEndAsAnErrorWithNothingToReadAndBoundedMemory()
        {
            const long limit = 16L << 20;
            object[][] cases = {
                new object[] { "an endless body", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", limit },
                new object[] { "a body announced as 5 GiB", "HTTP/1.1 200 OK\r\nContent-Length: 5368709120\r\nConnection: close\r\n\r\n", long.MaxValue },
            };
            try
            {
                foreach (object[] c in cases)
                {
                    string name = (string)c[0];
                    AppApiNative.SetDownloadLimit((long)c[2]);
                    AppApiNative.ResetPeakMemory();
                    long before = AppApiNative.PeakMemoryBytes();
                    Assert.IsTrue(before > 0, "the process's memory accounting");
                    EndlessServer server = new EndlessServer((string)c[1]);
                    WWW request = new WWW(server.Url);
                    WaitDone(request);
                    Assert.AreEqual("WWW: out of memory", request.error, name);
                    Assert.AreEqual(0, request.bytes.Length, name);
                    Assert.AreEqual(0, request.size, name);
                    Assert.AreEqual("", request.text, name);
                    Texture2D placeholder = request.texture;
                    Assert.IsTrue((object)placeholder != null, name + ": the placeholder texture");
                    AppApiNative.DestroyImmediate(placeholder);
                    long grown = AppApiNative.PeakMemoryBytes() - before;
                    if (!AppApiNative.MemoryIsSanitized())
                        Assert.IsTrue(grown < 4 * limit, name + ": resident memory grew by " + grown + " bytes");
                    // Disposing frees the stopped transfer and with it its connection.
                    request.Dispose();
                    for (int i = 0; i < 500 && !server.ClientLeft; i++)
                        Thread.Sleep(10);
                    Assert.IsTrue(server.ClientLeft, name + ": the connection was closed");
                    server.Stop();
                }
            }
            finally
            {
                AppApiNative.SetDownloadLimit(long.MaxValue);
            }
        }

        // A script that knows what its reply can need sets it as the request's size limit: an endless
        // body ends at it with the limit's error and nothing to read, the memory stays near the limit
        // and the connection is closed; the limit reads back as set. The first pass also warms up what
        // the second's memory would otherwise count: the transfer library (some megabytes of its own)
        // and the runtime's code for the server's thread and the request.
        [Test]
        public void ASizeLimitEndsAnEndlessBodyAtItWithNothingToRead()
        {
            const int limit = 1 << 20;
            for (int pass = 0; pass < 2; pass++)
            {
                bool measured = pass == 1;
                // The body waits for the limit: what arrived before it would be held whole (a loaded
                // machine that stalls this thread between the two lines let hundreds of megabytes in).
                EndlessServer server = new EndlessServer("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", true);
                AppApiNative.ResetPeakMemory();
                long before = AppApiNative.PeakMemoryBytes();
                WWW request = new WWW(server.Url);
                Assert.AreEqual(0, request.sizeLimit, "no limit of its own at first");
                request.sizeLimit = limit;
                Assert.AreEqual(limit, request.sizeLimit);
                server.Release();
                WaitDone(request);
                Assert.AreEqual("WWW: the download is larger than its limit of " + limit + " bytes", request.error);
                Assert.AreEqual(0, request.bytes.Length);
                Assert.AreEqual("", request.text);
                long grown = AppApiNative.PeakMemoryBytes() - before;
                if (measured && !AppApiNative.MemoryIsSanitized())
                    Assert.IsTrue(grown < 16 * limit, "resident memory grew by " + grown + " bytes");
                request.Dispose();
                for (int i = 0; i < 500 && !server.ClientLeft; i++)
                    Thread.Sleep(10);
                Assert.IsTrue(server.ClientLeft, "the connection was closed (pass " + pass + ")");
                server.Stop();
            }
        }

        private static void WaitDone(WWW request)
        {
            for (int i = 0; i < 1000 && !request.isDone; i++)
                Thread.Sleep(10);
            Assert.IsTrue(request.isDone, "finished within 10 s");
        }

        [Test]
        public void DownloadsFromALocalServerAndDecodesText()
        {
            byte[] latin1 = Encoding.GetEncoding("iso-8859-1").GetBytes("café");
            object[][] cases =
            {
                new object[] { "Content-Type: iso-8859-1\r\n", latin1, "café" },
                new object[] { "Content-Type: text/plain; charset=\"iso-8859-1\"\r\n", latin1, "café" },
                new object[] { "Content-Type: text/plain\r\n", Encoding.UTF8.GetBytes("café"), "café" },
                new object[] { "Content-Type: no-such-encoding\r\n", Encoding.UTF8.GetBytes("ok"), "ok" },
            };
            foreach (object[] c in cases)
            {
                OneShotServer server = new OneShotServer((string)c[0], (byte[])c[1]);
                using (WWW request = new WWW(server.Url))
                {
                    WaitDone(request);
                    Assert.IsNull(request.error, "no error: " + request.error);
                    Assert.AreEqual((string)c[2], request.text, (string)c[0]);
                    Assert.AreEqual(((byte[])c[1]).Length, request.size, "size");
                    Assert.IsTrue(request.responseHeaders.ContainsKey("CONTENT-TYPE"), "upper-cased names");
                }
            }
        }

        // Steps the streamed bundles every 10 ms, as frames would, until the request is done.
        private static void StepUntilDone(WWW request)
        {
            for (int i = 0; i < 1000 && !request.isDone; i++)
            {
                AppApiNative.UpdateStreams();
                Thread.Sleep(10);
            }
            Assert.IsTrue(request.isDone, "finished within 10 s");
        }

        // The first cached request of the process, before any script touched Caching: the bundle
        // is stored, and the next request for that version is served by the cache alone.
        [Test]
        public void FirstCachedDownloadIsStoredAndServedFromTheCacheNext()
        {
            byte[] bundle = AppApiNative.MakeStreamedBundleBytes();
            OneShotServer server = new OneShotServer("", bundle);
            string url = server.Url.Replace("file.txt", "note.talmar3d");
            using (WWW first = WWW.LoadFromCacheOrDownload(url, 3))
            {
                StepUntilDone(first);
                Assert.IsNull(first.error, "no error: " + first.error);
                Assert.IsTrue(AppApiNative.UnloadBundleOf(first), "the downloaded bundle");
            }
            Assert.IsTrue(Caching.IsVersionCached(url, 3), "stored in the cache");
            // The server answered once and is gone: only the cache can serve this one (a download
            // would fail to connect).
            using (WWW second = WWW.LoadFromCacheOrDownload(url, 3))
            {
                Assert.IsTrue(second.isDone, "served at once");
                Assert.IsNull(second.error, "no error: " + second.error);
                Assert.IsTrue(AppApiNative.UnloadBundleOf(second), "the cached bundle");
            }
        }

        // A cached download cut short or of something that is no bundle ends with an error, and
        // nothing is stored.
        [Test]
        public void CutOrGarbageCachedDownloadSetsTheError()
        {
            byte[] bundle = AppApiNative.MakeStreamedBundleBytes();
            byte[] cut = new byte[bundle.Length / 2];
            Buffer.BlockCopy(bundle, 0, cut, 0, cut.Length);
            byte[][] bodies = { cut, Encoding.ASCII.GetBytes("<html>not a bundle</html>"), new byte[0] };
            for (int i = 0; i < bodies.Length; i++)
            {
                OneShotServer server = new OneShotServer("", bodies[i]);
                string url = server.Url.Replace("file.txt", "broken" + i + ".talmar3d");
                using (WWW request = WWW.LoadFromCacheOrDownload(url, 1))
                {
                    StepUntilDone(request);
                    Assert.IsTrue(request.error != null, "an error for body " + i);
                    Assert.IsFalse(AppApiNative.UnloadBundleOf(request), "no bundle for body " + i);
                }
                Assert.IsFalse(Caching.IsVersionCached(url, 1), "nothing stored for body " + i);
            }
        }

        [Test]
        public void PostsFormsWithTheirContentType()
        {
            OneShotServer server = new OneShotServer("", Encoding.ASCII.GetBytes("thanks"));
            WWWForm form = new WWWForm();
            form.AddField("a", 1);
            form.AddField("b", "x y");
            using (WWW request = new WWW(server.Url, form))
            {
                WaitDone(request);
                Assert.AreEqual("thanks", request.text);
            }
            Assert.Contains("application/x-www-form-urlencoded", server.LastRequest);
            Assert.IsTrue(server.LastRequest.StartsWith("POST "), server.LastRequest);
        }

        [Test]
        public void DownloadedBundleLoadsItsAssetByName()
        {
            // A plain request and one through the download cache: both give a usable bundle.
            foreach (bool cached in new[] { false, true })
            {
                OneShotServer server = new OneShotServer("", AppApiNative.MakeStreamedBundleBytes());
                string url = server.Url.Replace("file.txt", cached ? "by-name-cached.talmar3d" : "by-name.talmar3d");
                string how = cached ? "through the cache" : "downloaded";
                using (WWW request = cached ? WWW.LoadFromCacheOrDownload(url, 1) : new WWW(url))
                {
                    StepUntilDone(request);
                    Assert.IsNull(request.error, how + ": no error");
                    AssetBundle bundle = request.assetBundle;
                    Assert.IsTrue(bundle != null, how + ": a bundle");
                    TextAsset note = bundle.Load("note", typeof(TextAsset)) as TextAsset;
                    Assert.IsTrue(note != null, how + ": the asset by name");
                    Assert.AreEqual("from the bundle", note.text, how);
                    Assert.IsTrue(request.assetBundle == bundle, how + ": the same bundle when read again");
                    bundle.Unload(true);
                }
            }
        }
    }

    public class AppApiHandleReleaseTests
    {
        private static void MakeGarbage()
        {
            new WWW("file:///nonexistent/talmar-appapi-finalised");
        }

        [Test]
        public void FinalisedRequestsAreReleasedOnTheMainThreadOnly()
        {
            AppApiNative.ReleaseQueuedHandles();
            MakeGarbage();
            GC.Collect();
            GC.WaitForPendingFinalizers();
            Assert.IsTrue(AppApiNative.QueuedHandleCount() >= 1, "the finaliser only queued the release");
            new WWW("file:///nonexistent/talmar-appapi-next").Dispose();
            Assert.AreEqual(0, AppApiNative.QueuedHandleCount(), "the next request released the queue");
        }
    }

    internal static class WWWFormTestExtensions
    {
        // The content type of a new form holding one raw entry (its own random boundary).
        public static object AddAndHeaders(this WWWForm form)
        {
            form.AddBinaryData("x", new byte[1]);
            return form.headers["Content-Type"];
        }
    }
}
