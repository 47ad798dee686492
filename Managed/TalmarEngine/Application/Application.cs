// Application-wide services for scripts: levels, paths, platform queries, quitting, URLs, the log
// callback and the text of calls to a hosting page.
using System;
using System.Collections;
using System.Globalization;
using System.Runtime.CompilerServices;
using System.Text;

namespace TalmarEngine
{
    public sealed class Application
    {
        public delegate void LogCallback(string condition, string stackTrace, LogType type);

        // The one registered callback; null when none.
        private static volatile LogCallback s_LogCallback;

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Quit();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void CancelQuit();

        public static extern int loadedLevel { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern string loadedLevelName { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static void LoadLevel(int index) { LoadLevelAsync(null, index, false, true); }

        public static void LoadLevel(string name) { LoadLevelAsync(name, -1, false, true); }

        public static AsyncOperation LoadLevelAsync(int index) { return LoadLevelAsync(null, index, false, false); }

        public static AsyncOperation LoadLevelAsync(string levelName) { return LoadLevelAsync(levelName, -1, false, false); }

        public static AsyncOperation LoadLevelAdditiveAsync(int index) { return LoadLevelAsync(null, index, true, false); }

        public static AsyncOperation LoadLevelAdditiveAsync(string levelName) { return LoadLevelAsync(levelName, -1, true, false); }

        public static void LoadLevelAdditive(int index) { LoadLevelAsync(null, index, true, true); }

        public static void LoadLevelAdditive(string name) { LoadLevelAsync(name, -1, true, true); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern AsyncOperation LoadLevelAsync(string monoLevelName, int index, bool additive, bool mustCompleteNextFrame);

        public static extern bool isLoadingLevel { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern int levelCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static float GetStreamProgressForLevel(string levelName) { return GetStreamProgressForLevelByName(levelName); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern float GetStreamProgressForLevelByName(string levelName);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float GetStreamProgressForLevel(int levelIndex);

        public static extern int streamedBytes { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static bool CanStreamedLevelBeLoaded(string levelName) { return CanStreamedLevelBeLoadedByName(levelName); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool CanStreamedLevelBeLoadedByName(string levelName);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool CanStreamedLevelBeLoaded(int levelIndex);

        public static extern bool isPlaying { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern bool isEditor { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static bool isPlayer { get { return !isEditor; } }

        public static extern bool isWebPlayer { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern RuntimePlatform platform { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void CaptureScreenshot(string filename);

        public static extern bool runInBackground
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DontDestroyOnLoad(Object mono);

        public static extern string dataPath { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern string persistentDataPath { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern string temporaryCachePath { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern string srcValue { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern string absoluteURL { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Older name of absoluteURL.
        public static string absoluteUrl { get { return absoluteURL; } }

        public static void ExternalCall(string functionName, params object[] args)
        {
            Internal_ExternalCall(BuildInvocationForArguments(functionName, args));
        }

        public static void ExternalEval(string script)
        {
            if (script.Length > 0 && script[script.Length - 1] != ';')
                script += ';';
            Internal_ExternalCall(script);
        }

        // "name(arg1,arg2);" with every argument converted by ObjectToScriptText.
        internal static string BuildInvocationForArguments(string functionName, params object[] args)
        {
            StringBuilder text = new StringBuilder();
            text.Append(functionName);
            text.Append('(');
            int count = args != null ? args.Length : 0;
            for (int i = 0; i < count; i++)
            {
                if (i != 0)
                    text.Append(',');
                text.Append(ObjectToScriptText(args[i]));
            }
            text.Append(')');
            text.Append(';');
            return text.ToString();
        }

        internal static string ObjectToScriptText(object o)
        {
            if (o == null)
                return "null";
            if (o is string)
            {
                string s = o.ToString().Replace("\\", "\\\\");
                s = s.Replace("\"", "\\\"");
                s = s.Replace("\n", "\\n");
                return "\"" + s + "\"";
            }
            if (o is int || o is short || o is uint || o is ushort || o is byte)
                return o.ToString();
            if (o is float)
                return ((float)o).ToString(NumberFormatInfo.InvariantInfo);
            if (o is double)
                return ((double)o).ToString(NumberFormatInfo.InvariantInfo);
            if (o is char)
            {
                if ((char)o == '"')
                    return "\"\\\"\"";
                return "\"" + o.ToString() + "\"";
            }
            if (o is IList)
            {
                IList list = (IList)o;
                StringBuilder text = new StringBuilder();
                text.Append("[");
                for (int i = 0; i < list.Count; i++)
                {
                    if (i != 0)
                        text.Append(",");
                    text.Append(ObjectToScriptText(list[i]));
                }
                text.Append("]");
                return text.ToString();
            }
            return ObjectToScriptText(o.ToString());
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_ExternalCall(string script);

        public static extern string talmarVersion { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int GetBuildTalmarVersion();

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int GetNumericTalmarVersion(string version);

        public static extern bool webSecurityEnabled { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern string webSecurityHostUrl { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void OpenURL(string url);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void CommitSuicide(int mode);

        public static extern int targetFrameRate
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public static extern int systemLanguage { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Replaces the callback; null unregisters it. The engine calls it on the main thread only.
        public static void RegisterLogCallback(LogCallback handler)
        {
            s_LogCallback = handler;
            SetLogCallbackDefined(handler != null, false);
        }

        // The same, but the engine also calls it for entries logged on other threads.
        public static void RegisterLogCallbackThreaded(LogCallback handler)
        {
            s_LogCallback = handler;
            SetLogCallbackDefined(handler != null, true);
        }

        // Called by the engine for each log entry.
        private static void CallLogCallback(string logString, string stackTrace, LogType type)
        {
            LogCallback callback = s_LogCallback;
            if (callback != null)
                callback(logString, stackTrace, type);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void SetLogCallbackDefined(bool defined, bool threaded);

        public static extern int backgroundLoadingPriority
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public static extern int internetReachability { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
