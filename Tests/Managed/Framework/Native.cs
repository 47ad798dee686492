// Internal calls the test host provides so managed tests can reach engine-side state.
using System.Runtime.CompilerServices;

namespace TalmarTests
{
    public static class Native
    {
        // Gives the wrapper an instance ID and a live native pointer, as binding does.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void BindWrapper(TalmarEngine.Object wrapper, int instanceID);

        // Clears the wrapper's header, as the engine does when the native object goes away.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void KillWrapper(TalmarEngine.Object wrapper);

        // Raise functions of the host, each from inside a native frame holding an object with a
        // destructor; DestructorsRun counts how many of those destructors ran.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int RaiseNullReference();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int RaiseTalmarException(string message);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int RaiseIndexOutOfRange(int length);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int DestructorsRun();

        // A wait inside an internal call, ended by EndWaitInNativeCode from another thread: true
        // when it was ended within the time, false when the time ran out.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool WaitInNativeCode(int milliseconds);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool IsWaitingInNativeCode();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void EndWaitInNativeCode();

        // The host's string conversions: managed -> UTF-8 -> managed.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string RoundTripString(string s);

        // A new active game object (with a Transform) carrying a behaviour of the script class T
        // (a top-level class of the test assembly); answers the behaviour.
        public static T AddScriptToNewGameObject<T>() where T : TalmarEngine.MonoBehaviour
        {
            return (T)AddScriptToNewGameObject(typeof(T).Namespace ?? "", typeof(T).Name);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern TalmarEngine.MonoBehaviour AddScriptToNewGameObject(string nameSpace, string className);

        // One frame of the script passes: delayed Start, FixedUpdate, Update, LateUpdate.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrame();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetEnabled(TalmarEngine.MonoBehaviour behaviour, bool enabled);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DestroyImmediate(TalmarEngine.Object target);

        // UTF-8 bytes of the string as the host converts it.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern byte[] ToUtf8(string s);

        // The pass of RunFrame now running ("startup", "fixed", "afterFixed", "update",
        // "afterUpdate", "late", "afterLate", "endOfFrame"; "" outside a frame).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string FramePhase();

        // Messages logged from StartLogCapture until TakeLog, each followed by a newline.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void StartLogCapture();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string TakeLog();

        // A text asset of that name holding the text, made on the engine side as a loaded asset is.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern TalmarEngine.TextAsset NewTextAsset(string name, string text);

        // Whether the world plays (Application.isPlaying): false shows scripts an editing host that
        // does not play. Tests that clear it set it back.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetPlaying(bool playing);

        // Sets the clock the delayed calls read (seconds); a negative value restores the engine clock.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetClock(double seconds);

        // Game time: advances real time by the seconds and game time by the seconds times
        // Time.timeScale (Time.time, Time.deltaTime, WaitForSeconds), then runs one frame with the
        // fixed steps the fixed time line owes. A negative value puts the engine's clocks back.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void StepTime(double seconds);

        // The screen size that Screen.width and Screen.height answer.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetScreenSize(int width, int height);

        // The platform code Application.platform answers (0 to 11); any other value restores the
        // start-up code (8, or TALMAR_REPORTED_PLATFORM's). Restore it in a finally.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetPlatform(int code);

        // A finger event as the platform delivers it: phase as TouchPhase (0 began, 1 moved,
        // 3 ended, 4 cancelled), finger 0..15, view point (x, y) with the origin top left. Scripts
        // see it in Input.touches from the next RunFrame or StepTime on.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Touch(int phase, int finger, float x, float y);

        // Lifts every finger without an event and empties the touch slots (clean-up after a test).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ResetTouches();

        // Native coroutine records alive in the process, and those in one behaviour's list.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LiveCoroutineCount();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int CoroutineCount(TalmarEngine.MonoBehaviour behaviour);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetGameObjectActive(TalmarEngine.Component component, bool active);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetParent(TalmarEngine.Component child, TalmarEngine.Component parent);

        // A further behaviour of the script class T on the game object of the component.
        public static T AddScriptTo<T>(TalmarEngine.Component on) where T : TalmarEngine.MonoBehaviour
        {
            return (T)AddScriptToGameObjectOf(on, typeof(T).Namespace ?? "", typeof(T).Name);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern TalmarEngine.MonoBehaviour AddScriptToGameObjectOf(TalmarEngine.Component on, string nameSpace, string className);

        // Sends the engine message (its script name) to the component's game object with an argument
        // of the kind: "none"; "int", "bool" or "float" (from the value); "newGameObject", a game
        // object of the value's name that no script has seen; "collision", a native collision
        // record, handed to a converter when the value is "convert" (which gives "collision 65").
        // A game object made on the engine side that no script has seen (no wrapper yet), with the
        // hide flags; answers its instance ID.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int NewUnseenGameObject(string name, int hideFlags);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SendEngineMessage(TalmarEngine.Component target, string message, string kind, string value);

        // Queues a plug-in answer (object name, method, text) as a native plug-in sends it, and
        // delivers the queued answers as the player loop does once per frame, answering what the
        // delivery printed on the console.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SendPluginMessage(string objectName, string methodName, string text);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string DeliverPluginMessages();

        // The tag number of a name (-1 when it is no tag) and the layer of a name (-1 when none), as
        // the engine's tables hold them: in the game's script tests those of the game bundle.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int TagNumber(string name);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LayerNumber(string name);
    }
}
