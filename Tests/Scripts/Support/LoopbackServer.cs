// A small HTTP server on 127.0.0.1 for the game's web-service tests: answers each path with the
// reply a test set (status and body), records the paths it was asked for, and closes each
// connection after one reply. Unknown paths answer 404 with a body, as a web server does. A path
// may also answer with a body that never ends (no length, bytes until the client goes away), or
// never answer at all (until the client goes away or the server is disposed), as a hostile server
// does.
using System;
using System.Collections.Generic;
using System.Net;
using System.Net.Sockets;
using System.Text;
using System.Threading;
using TalmarEngine;

namespace TalmarTests
{
    public sealed class LoopbackServer : IDisposable
    {
        readonly TcpListener m_Listener = new TcpListener(IPAddress.Loopback, 0);
        readonly Dictionary<string, KeyValuePair<int, byte[]>> m_Replies = new Dictionary<string, KeyValuePair<int, byte[]>>();
        readonly List<string> m_Asked = new List<string>();
        readonly List<string> m_Bodies = new List<string>();
        readonly HashSet<string> m_Endless = new HashSet<string>();
        readonly HashSet<string> m_Hanging = new HashSet<string>();
        long m_EndlessBytesSent;
        volatile int m_EndlessAnswers;
        volatile bool m_Stopped;

        public LoopbackServer()
        {
            m_Listener.Start();
            new Thread(Serve) { IsBackground = true }.Start();
        }

        public int Port { get { return ((IPEndPoint)m_Listener.LocalEndpoint).Port; } }
        public string Base { get { return "http://127.0.0.1:" + Port; } }
        public string Url(string path) { return Base + path; }

        public void Reply(string path, string body) { Reply(path, 200, Encoding.UTF8.GetBytes(body)); }

        // The path answers status with body from now on (an endless or never-answered path included).
        public void Reply(string path, int status, byte[] body)
        {
            lock (m_Replies)
            {
                m_Replies[path] = new KeyValuePair<int, byte[]>(status, body);
                m_Endless.Remove(path);
                m_Hanging.Remove(path);
            }
        }

        // The path answers 200 with a body of 'x' that goes on until the client hangs up.
        public void ReplyEndless(string path)
        {
            lock (m_Replies)
                m_Endless.Add(path);
        }

        // The path is read and never answered; the connection stays open until the client hangs up
        // or the server is disposed.
        public void ReplyNever(string path)
        {
            lock (m_Replies)
                m_Hanging.Add(path);
        }

        // Bytes of endless bodies sent so far, and the endless answers whose client has hung up.
        public long EndlessBytesSent { get { return Interlocked.Read(ref m_EndlessBytesSent); } }
        public int EndlessAnswersEnded { get { return m_EndlessAnswers; } }

        // The paths asked for so far (with their queries), in order.
        public List<string> Asked
        {
            get { lock (m_Asked) return new List<string>(m_Asked); }
        }

        // The bodies of the requests so far (empty for a request without one), in order.
        public List<string> Bodies
        {
            get { lock (m_Bodies) return new List<string>(m_Bodies); }
        }

        public int CountAsked(string pathPrefix)
        {
            int count = 0;
            foreach (string path in Asked)
                if (path.StartsWith(pathPrefix, StringComparison.Ordinal))
                    count++;
            return count;
        }

        public void Dispose()
        {
            m_Stopped = true;
            m_Listener.Stop();
        }

        void Serve()
        {
            while (!m_Stopped)
            {
                TcpClient client;
                try { client = m_Listener.AcceptTcpClient(); }
                catch (Exception) { return; }
                bool kept = false;
                try { kept = Answer(client); }
                catch (Exception) { }
                if (!kept)
                    client.Close();
            }
        }

        // A never-answered request is held on a thread of its own, so that the requests after it
        // are still answered (and counted); it closes its connection itself.
        static void Hang(TcpClient client, Func<bool> stopped)
        {
            try
            {
                var discarded = new byte[4096];
                while (!stopped())
                {
                    if (!client.Client.Poll(20000, SelectMode.SelectRead))
                        continue;
                    if (client.Client.Available == 0)
                        break; // the client hung up
                    client.GetStream().Read(discarded, 0, discarded.Length);
                }
            }
            catch (Exception)
            {
            }
            client.Close();
        }

        // Answers the request; true when the connection was handed on and is closed elsewhere.
        bool Answer(TcpClient client)
        {
            NetworkStream stream = client.GetStream();
            var head = new StringBuilder();
            var buffer = new byte[4096];
            while (head.ToString().IndexOf("\r\n\r\n", StringComparison.Ordinal) < 0)
            {
                int read = stream.Read(buffer, 0, buffer.Length);
                if (read <= 0)
                    return false;
                head.Append(Encoding.ASCII.GetString(buffer, 0, read));
            }
            string received = head.ToString();
            int headEnd = received.IndexOf("\r\n\r\n", StringComparison.Ordinal) + 4;
            int length = 0;
            foreach (string line in received.Substring(0, headEnd).Split('\n'))
                if (line.StartsWith("Content-Length:", StringComparison.OrdinalIgnoreCase))
                    int.TryParse(line.Substring(15).Trim(), out length);
            var body = new StringBuilder(received.Substring(headEnd));
            while (body.Length < length)
            {
                int read = stream.Read(buffer, 0, buffer.Length);
                if (read <= 0)
                    break;
                body.Append(Encoding.ASCII.GetString(buffer, 0, read));
            }
            lock (m_Bodies)
                m_Bodies.Add(body.ToString());
            string[] request = received.Split(' ');
            string target = request.Length > 1 ? request[1] : "/";
            lock (m_Asked)
                m_Asked.Add(target);
            int query = target.IndexOf('?');
            string path = query < 0 ? target : target.Substring(0, query);
            KeyValuePair<int, byte[]> reply;
            bool known;
            bool endless, hanging;
            lock (m_Replies)
            {
                known = m_Replies.TryGetValue(path, out reply);
                endless = m_Endless.Contains(path);
                hanging = m_Hanging.Contains(path);
            }
            if (hanging)
            {
                var holder = new Thread(() => Hang(client, () => m_Stopped));
                holder.IsBackground = true;
                holder.Start();
                return true;
            }
            if (endless)
            {
                AnswerEndlessly(stream);
                return false;
            }
            if (!known)
                reply = new KeyValuePair<int, byte[]>(404, Encoding.ASCII.GetBytes("<html>not found</html>"));
            byte[] start = Encoding.ASCII.GetBytes("HTTP/1.1 " + reply.Key + " X\r\nContent-Length: " + reply.Value.Length +
                                                   "\r\nConnection: close\r\n\r\n");
            stream.Write(start, 0, start.Length);
            stream.Write(reply.Value, 0, reply.Value.Length);
            return false;
        }

        void AnswerEndlessly(NetworkStream stream)
        {
            byte[] start = Encoding.ASCII.GetBytes("HTTP/1.1 200 X\r\nConnection: close\r\n\r\n");
            var chunk = new byte[65536];
            for (int i = 0; i < chunk.Length; i++)
                chunk[i] = (byte)'x';
            try
            {
                stream.Write(start, 0, start.Length);
                while (!m_Stopped)
                {
                    stream.Write(chunk, 0, chunk.Length);
                    Interlocked.Add(ref m_EndlessBytesSent, chunk.Length);
                }
            }
            catch (Exception)
            {
            }
            m_EndlessAnswers++;
        }

        // An address on which nobody listens: a port taken and let go again.
        public static string Unreachable(string path)
        {
            var probe = new TcpListener(IPAddress.Loopback, 0);
            probe.Start();
            int port = ((IPEndPoint)probe.LocalEndpoint).Port;
            probe.Stop();
            return "http://127.0.0.1:" + port + path;
        }

        // Runs frames until the condition holds or the time limit has passed; true when it held.
        public static bool FramesUntil(Func<bool> condition, double seconds = 10.0)
        {
            DateTime end = DateTime.UtcNow.AddSeconds(seconds);
            while (!condition())
            {
                if (DateTime.UtcNow > end)
                    return false;
                Native.RunFrame();
                Thread.Sleep(2);
            }
            return true;
        }

        // Starts the routine on its owner and runs frames until it has ended; true when it ended in
        // time.
        public static bool RunToEnd(MonoBehaviour owner, System.Collections.IEnumerator routine, double seconds = 10.0)
        {
            var ended = new bool[1];
            owner.StartCoroutine(Wrapped(owner, routine, ended));
            return FramesUntil(() => ended[0], seconds);
        }

        static System.Collections.IEnumerator Wrapped(MonoBehaviour owner, System.Collections.IEnumerator routine, bool[] ended)
        {
            yield return owner.StartCoroutine(routine);
            ended[0] = true;
        }

        // A PNG of the given size (one colour), as a promotion image.
        public static byte[] Png(int width, int height)
        {
            var texture = new Texture2D(width, height);
            byte[] bytes = texture.EncodeToPNG();
            DestroyTexture(texture);
            return bytes;
        }

        static void DestroyTexture(TalmarEngine.Object o) { TalmarEngine.Object.DestroyImmediate(o); }
    }

    // Sets the device's internet reachability through the player's test setting for the body.
    public static class Reachability
    {
        const string Setting = "TALMAR_INTERNET_REACHABILITY";

        public static void With(int reach, Action body)
        {
            string saved = Environment.GetEnvironmentVariable(Setting);
            Environment.SetEnvironmentVariable(Setting, reach.ToString());
            try { body(); }
            finally { Environment.SetEnvironmentVariable(Setting, saved); }
        }
    }
}
