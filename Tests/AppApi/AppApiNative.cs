// Internal calls of the application-services test host.
using System.Runtime.CompilerServices;

namespace TalmarTests
{
    public static class AppApiNative
    {
        // Entries logged from StartLogCapture until TakeLog: "<mode hex> <instance ID> <message>\n" each.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void StartLogCapture();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string TakeLog();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetKey(int key, bool down);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearInput();

        // A plain engine log entry written on a new native thread, and on this one.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void LogFromOtherThread(string message);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void LogPlain(string message);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool ShouldQuit();

        // Native records whose managed handles were finalised and wait for the main thread.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int QueuedHandleCount();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ReleaseQueuedHandles();

        // What the platform layer was last asked for: keyboard controls, movie, location service.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string KeyboardState();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string MovieState();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LocationState();

        // The private data folder of this test process (documents live below it).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string DataHome();

        // Assets for the resource and bundle calls: a text asset or a game object registered with the
        // resource manager under the path, and a bundle of text assets named by the array.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern TalmarEngine.TextAsset AddTextResource(string path, string text);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern TalmarEngine.GameObject AddGameObjectResource(string path);

        // The bytes of a streamed bundle of one text asset "note", as the data builder packs one.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern byte[] MakeStreamedBundleBytes();

        // What a script does with www.assetBundle.Unload(true): false when the request has no bundle.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool UnloadBundleOf(TalmarEngine.WWW request);

        // The most bytes a download may hold, below the engine's own limit (long.MaxValue: that limit).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetDownloadLimit(long bytes);

        // The process's resident high-water mark (its own accounting), and setting it back to what is
        // resident now.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ResetPeakMemory();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern long PeakMemoryBytes();

        // True under a memory sanitizer, whose quarantine keeps freed memory resident.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool MemoryIsSanitized();

        // The per-frame step of the streamed bundles, as the player loop runs it.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void UpdateStreams();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern TalmarEngine.AssetBundle MakeTextBundle(string[] names);

        // Runs the queued loading operations to completion, as the player's frames would.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void FinishLoading();

        // One field of the graphics capability record, as a device probe would set it ("reset":
        // the defaults of a process without device).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetGraphicsCap(string field, string value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetLayerName(int layer, string name);

        // A loaded script for the class; a loaded script whose class no assembly holds.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RegisterScript(System.Type type);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RegisterUncompiledScript(string className);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DestroyImmediate(TalmarEngine.Object engineObject);
    }
}
