// A script's HTTP request: created with a URL (and optionally post data, a form or request
// headers), polled or yielded until done, then read as text, bytes or headers. The native request
// is held by handle; after Dispose every call but error throws.
using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using System.Text;

namespace TalmarEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public sealed class WWW : IDisposable
    {
        internal IntPtr m_Ptr;

        public WWW(string url)
        {
            InitWWW(url, null, null);
        }

        public WWW(string url, WWWForm form)
        {
            string[] flattened = FlattenedHeadersFrom(form.headers);
            InitWWW(url, form.data, flattened);
        }

        public WWW(string url, byte[] postData)
        {
            InitWWW(url, postData, null);
        }

        public WWW(string url, byte[] postData, Hashtable headers)
        {
            InitWWW(url, postData, FlattenedHeadersFrom(headers));
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern WWW(string url, int version);

        public static WWW LoadFromCacheOrDownload(string url, int version)
        {
            return new WWW(url, version);
        }

        // Name at even index, value at the following odd index, in the table's enumeration order.
        private static string[] FlattenedHeadersFrom(Hashtable headers)
        {
            if (headers == null)
                return null;
            string[] flattened = new string[headers.Count * 2];
            int i = 0;
            foreach (DictionaryEntry entry in headers)
            {
                flattened[i++] = entry.Key.ToString();
                flattened[i++] = entry.Value.ToString();
            }
            return flattened;
        }

        public void Dispose()
        {
            DestroyWWW(true);
        }

        ~WWW()
        {
            DestroyWWW(false);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void DestroyWWW(bool cancel);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void InitWWW(string url, byte[] postData, string[] iHeaders);

        public extern string responseHeadersString { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public Dictionary<string, string> responseHeaders
        {
            get
            {
                if (!isDone)
                    throw new TalmarException("WWW is not finished downloading yet");
                return ParseHeaderText(responseHeadersString);
            }
        }

        // "Name: value" lines; names are upper-cased, lines without ": " are skipped, and a repeated
        // name keeps its last value.
        public static Dictionary<string, string> ParseHeaderText(string input)
        {
            if (input == null)
                throw new ArgumentException("The header text is null");
            Dictionary<string, string> result = new Dictionary<string, string>();
            StringReader reader = new StringReader(input);
            string line;
            while ((line = reader.ReadLine()) != null)
            {
                int separator = line.IndexOf(": ");
                if (separator == -1)
                    continue;
                result[line.Substring(0, separator).ToUpper()] = line.Substring(separator + 2);
            }
            return result;
        }

        public string text
        {
            get
            {
                if (!isDone)
                    throw new TalmarException("WWW is not ready downloading yet");
                byte[] body = bytes;
                Encoding encoding = null;
                string contentType;
                if (responseHeaders.TryGetValue("CONTENT-TYPE", out contentType))
                {
                    encoding = EncodingNamed(contentType);
                    if (encoding == null)
                        encoding = EncodingNamed(CharsetParameter(contentType));
                }
                if (encoding == null)
                    encoding = Encoding.UTF8;
                return encoding.GetString(body, 0, body.Length);
            }
        }

        // The encoding of that name, or null when there is none.
        private static Encoding EncodingNamed(string name)
        {
            if (name == null)
                return null;
            try
            {
                return Encoding.GetEncoding(name);
            }
            catch (Exception)
            {
                return null;
            }
        }

        // The charset parameter of a media type ("text/plain; charset=iso-8859-1"), or null.
        private static string CharsetParameter(string contentType)
        {
            foreach (string part in contentType.Split(';'))
            {
                string p = part.Trim();
                if (p.StartsWith("charset=", StringComparison.OrdinalIgnoreCase))
                    return p.Substring(8).Trim().Trim('"');
            }
            return null;
        }

        // Older name of text.
        public string data { get { return text; } }

        public extern byte[] bytes { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern int size { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // The asset bundle of the download (also of one served from the download cache); null while
        // there is none.
        public extern AssetBundle assetBundle { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern string error { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern bool isDone { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern float progress { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern float uploadProgress { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern string url { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern int threadPriority
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // The most bytes the body may hold, for a script that knows what its reply can need (0: as
        // many as the engine allows). A body announced or grown beyond it ends the request at once:
        // error says so, bytes and text are empty, and the transfer stops. Set it right after making
        // the request; bytes that arrived before count all the same.
        public extern int sizeLimit
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // A new 3D clip of the download, played once it is complete.
        public AudioClip audioClip { get { return GetAudioClip(true); } }

        public AudioClip GetAudioClip(bool threeD)
        {
            return GetAudioClip(threeD, false);
        }

        // A new clip of the download; with stream it plays while the download goes on. Null for a URL
        // whose extension names no sound type of this platform (mp2, mp3, wav, it, xm, s3m, mod).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern AudioClip GetAudioClip(bool threeD, bool stream);

        public extern object oggVorbis { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // A new texture on every read: the downloaded PNG or JPEG, or a placeholder (a red question
        // mark) for anything else and while the download is not finished.
        public extern Texture2D texture { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Decodes the finished download into tex (nothing before the download has finished).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void LoadImageIntoTexture(Texture2D tex);

        // Starts a request and reads its texture at once, without waiting for the download.
        public static Texture2D GetTextureFromURL(string url)
        {
            return new WWW(url).texture;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void LoadTalmarWeb();

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern string GetURL(string url);

        public static string EscapeURL(string s)
        {
            return EscapeURL(s, Encoding.UTF8);
        }

        public static string EscapeURL(string s, Encoding e)
        {
            if (s == null)
                return null;
            if (s == "")
                return "";
            return WWWCodec.URLEncode(s, e);
        }

        public static string UnEscapeURL(string s)
        {
            return UnEscapeURL(s, Encoding.UTF8);
        }

        public static string UnEscapeURL(string s, Encoding e)
        {
            if (s == null)
                return null;
            if (s.IndexOf('%') == -1 && s.IndexOf('+') == -1)
                return s;
            return WWWCodec.URLDecode(s, e);
        }
    }
}
