using System.Collections;
using TalmarEngine;

// Easing curves of the tween library; Impulse has no curve function (the kicks compute their own motion).
public enum TweenCurve
{
    QuadraticIn = 0,
    QuadraticOut = 1,
    QuadraticInOut = 2,
    CubicIn = 3,
    CubicOut = 4,
    CubicInOut = 5,
    QuarticIn = 6,
    QuarticOut = 7,
    QuarticInOut = 8,
    QuinticIn = 9,
    QuinticOut = 10,
    QuinticInOut = 11,
    SineIn = 12,
    SineOut = 13,
    SineInOut = 14,
    ExponentialIn = 15,
    ExponentialOut = 16,
    ExponentialInOut = 17,
    CircularIn = 18,
    CircularOut = 19,
    CircularInOut = 20,
    Linear = 21,
    DampedWobble = 22,
    BounceOut = 23,
    BackIn = 24,
    BackOut = 25,
    BackInOut = 26,
    ElasticOut = 27,
    Impulse = 28,
}

// How a tween repeats.
public enum RepeatMode
{
    Once = 0,
    Restart = 1,
    BackAndForth = 2,
}

// Material colour properties a colour tween can drive; member 0 is the default.
public enum ColorSlot
{
    _Color = 0,
    _SpecColor = 1,
    _Emission = 2,
}

// An easing function: from at t = 0, to at t = 1.
public delegate float CurveFunction(float from, float to, float t);

// Defaults of the tween library, shared by every tween.
public static class TweenDefaults
{
    public static float duration = 1.0f;
    public static float startDelay = 0.0f;
    public static int colorSlot = 0;
    public static int curve = (int)TweenCurve.ExponentialOut;
    public static bool localCoords = false;
    public static Space coordinateSpace = Space.Self;
    public static bool realClock = false;
    public static Color pathColor = Color.white;
    public static float updateFactor = 0.05f;
    public static float updateDuration = 1f * updateFactor;
    public static int fadeDepth = 999999;
    public static float aheadFraction = 0.05f;
    public static Vector3 upAxis = new Vector3(0f, 1f, 0f);
}

// A uniform Catmull-Rom spline over an extended path (first and last entries are control points).
[ContractShell]
public class TweenSpline
{
    public Vector3[] points;

    public TweenSpline(Vector3[] points) { ContractShellAttribute.NotBuilt("TweenSpline..ctor"); }
    public Vector3 PointAt(float t) { return ContractShellAttribute.NotBuilt<Vector3>("TweenSpline.PointAt"); }
}

// The game's tween library: a component animating one property of its object, described by an
// argument table, and the static operations that launch, control and follow tweens.
[ContractShell]
public class Tweener : MonoBehaviour
{
    public string uniqueId;
    public string kindName;
    public string modeName;
    public Hashtable args;
    public CurveFunction curveFunction;
    public System.Action applyStep;
    public AudioSource audioTarget;
    public Vector3[] vec3Targets;
    public Vector2[] vec2Targets;
    public Color[,] colorTargets;
    public float[] floatTargets;
    public Rect[] rectTargets;
    public TweenSpline pathSpline;
    public int curveType;
    public float duration;
    public float startDelay;
    public int repeatMode;
    public bool running;
    public bool paused;
    public float elapsed;
    public float fraction;
    public float delayBegan;
    public bool useLocal;
    public bool restarting;
    public bool reversed;
    public bool pausedInDelay;
    public bool bodyDriven;
    public int moveSpace;
    public Vector3 preStep;
    public Vector3 postStep;
    public int colorSlotValue;
    public float prevRealTime;
    public bool realClock;

    public static ArrayList registry = new ArrayList();
    public static GameObject fadeOverlay;

    // Argument tables and launch.
    public static Hashtable BuildTable(params object[] pairs) { return ContractShellAttribute.NotBuilt<Hashtable>("Tweener.BuildTable"); }
    public static Hashtable NormalizeArgs(Hashtable table) { return ContractShellAttribute.NotBuilt<Hashtable>("Tweener.NormalizeArgs"); }
    public static void Deploy(GameObject target, Hashtable table) { ContractShellAttribute.NotBuilt("Tweener.Deploy"); }
    public static string NewTweenId() { return ContractShellAttribute.NotBuilt<string>("Tweener.NewTweenId"); }
     void Awake() { ContractShellAttribute.NotBuilt("Tweener.Awake"); }
    public void ReadArgs() { ContractShellAttribute.NotBuilt("Tweener.ReadArgs"); }
    public void SelectCurve() { ContractShellAttribute.NotBuilt("Tweener.SelectCurve"); }

    // Life cycle and stepping.
     IEnumerator Start() { ContractShellAttribute.NotBuilt("Tweener.Start"); yield break; }
     void Update() { ContractShellAttribute.NotBuilt("Tweener.Update"); }
     void FixedUpdate() { ContractShellAttribute.NotBuilt("Tweener.FixedUpdate"); }
     void LateUpdate() { ContractShellAttribute.NotBuilt("Tweener.LateUpdate"); }
     void OnEnable() { ContractShellAttribute.NotBuilt("Tweener.OnEnable"); }
     void OnDisable() { ContractShellAttribute.NotBuilt("Tweener.OnDisable"); }
    public IEnumerator DelayRoutine() { ContractShellAttribute.NotBuilt("Tweener.DelayRoutine"); yield break; }
    public IEnumerator RestartRoutine() { ContractShellAttribute.NotBuilt("Tweener.RestartRoutine"); yield break; }
    public void BeginTween() { ContractShellAttribute.NotBuilt("Tweener.BeginTween"); }
    public void ResolveConflicts() { ContractShellAttribute.NotBuilt("Tweener.ResolveConflicts"); }
    public void StepTween() { ContractShellAttribute.NotBuilt("Tweener.StepTween"); }
    public void AdvanceClock() { ContractShellAttribute.NotBuilt("Tweener.AdvanceClock"); }
    public void FinishTween() { ContractShellAttribute.NotBuilt("Tweener.FinishTween"); }
    public void RepeatTween() { ContractShellAttribute.NotBuilt("Tweener.RepeatTween"); }
    public void SendCallback(string messageKey) { ContractShellAttribute.NotBuilt("Tweener.SendCallback"); }
    public void Retire() { ContractShellAttribute.NotBuilt("Tweener.Retire"); }
    public void RestartDelay() { ContractShellAttribute.NotBuilt("Tweener.RestartDelay"); }
    public void CaptureTargets() { ContractShellAttribute.NotBuilt("Tweener.CaptureTargets"); }

    // Easing curves.
    public float QuadraticIn(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.QuadraticIn"); }
    public float QuadraticOut(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.QuadraticOut"); }
    public float QuadraticInOut(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.QuadraticInOut"); }
    public float CubicIn(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.CubicIn"); }
    public float CubicOut(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.CubicOut"); }
    public float CubicInOut(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.CubicInOut"); }
    public float QuarticIn(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.QuarticIn"); }
    public float QuarticOut(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.QuarticOut"); }
    public float QuarticInOut(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.QuarticInOut"); }
    public float QuinticIn(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.QuinticIn"); }
    public float QuinticOut(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.QuinticOut"); }
    public float QuinticInOut(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.QuinticInOut"); }
    public float SineIn(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.SineIn"); }
    public float SineOut(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.SineOut"); }
    public float SineInOut(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.SineInOut"); }
    public float ExponentialIn(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.ExponentialIn"); }
    public float ExponentialOut(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.ExponentialOut"); }
    public float ExponentialInOut(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.ExponentialInOut"); }
    public float CircularIn(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.CircularIn"); }
    public float CircularOut(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.CircularOut"); }
    public float CircularInOut(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.CircularInOut"); }
    public float Linear(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.Linear"); }
    public float DampedWobble(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.DampedWobble"); }
    public float BounceOut(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.BounceOut"); }
    public float BackIn(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.BackIn"); }
    public float BackOut(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.BackOut"); }
    public float BackInOut(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.BackInOut"); }
    public float ElasticOut(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.ElasticOut"); }
    public float AngleLerp(float from, float to, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.AngleLerp"); }
    public float ImpulseWave(float amplitude, float t) { return ContractShellAttribute.NotBuilt<float>("Tweener.ImpulseWave"); }

    // Paths.
    public static Vector3 SplinePoint(Vector3[] points, float t) { return ContractShellAttribute.NotBuilt<Vector3>("Tweener.SplinePoint"); }
    public static Vector3[] PadPath(Vector3[] points) { return ContractShellAttribute.NotBuilt<Vector3[]>("Tweener.PadPath"); }
    public static Vector3 PathPoint(Vector3[] points, float fraction) { return ContractShellAttribute.NotBuilt<Vector3>("Tweener.PathPoint"); }
    public static Vector3 PathPoint(Transform[] points, float fraction) { return ContractShellAttribute.NotBuilt<Vector3>("Tweener.PathPoint"); }
    public static void PlaceOnPath(GameObject target, Vector3[] points, float fraction) { ContractShellAttribute.NotBuilt("Tweener.PlaceOnPath"); }
    public static void PlaceOnPath(GameObject target, Transform[] points, float fraction) { ContractShellAttribute.NotBuilt("Tweener.PlaceOnPath"); }
    public static void PlaceOnPath(Transform target, Vector3[] points, float fraction) { ContractShellAttribute.NotBuilt("Tweener.PlaceOnPath"); }
    public static void PlaceOnPath(Transform target, Transform[] points, float fraction) { ContractShellAttribute.NotBuilt("Tweener.PlaceOnPath"); }
    public static float MeasurePath(Vector3[] points) { return ContractShellAttribute.NotBuilt<float>("Tweener.MeasurePath"); }
    public static float MeasurePath(Transform[] points) { return ContractShellAttribute.NotBuilt<float>("Tweener.MeasurePath"); }
    public static void TraceLine(Vector3[] points) { ContractShellAttribute.NotBuilt("Tweener.TraceLine"); }
    public static void TraceLine(Vector3[] points, Color color) { ContractShellAttribute.NotBuilt("Tweener.TraceLine"); }
    public static void TraceLine(Transform[] points) { ContractShellAttribute.NotBuilt("Tweener.TraceLine"); }
    public static void TraceLine(Transform[] points, Color color) { ContractShellAttribute.NotBuilt("Tweener.TraceLine"); }
    public static void TraceLineDebug(Vector3[] points) { ContractShellAttribute.NotBuilt("Tweener.TraceLineDebug"); }
    public static void TraceLineDebug(Vector3[] points, Color color) { ContractShellAttribute.NotBuilt("Tweener.TraceLineDebug"); }
    public static void TraceLineDebug(Transform[] points) { ContractShellAttribute.NotBuilt("Tweener.TraceLineDebug"); }
    public static void TraceLineDebug(Transform[] points, Color color) { ContractShellAttribute.NotBuilt("Tweener.TraceLineDebug"); }
    public static void TraceLineEditor(Vector3[] points) { ContractShellAttribute.NotBuilt("Tweener.TraceLineEditor"); }
    public static void TraceLineEditor(Vector3[] points, Color color) { ContractShellAttribute.NotBuilt("Tweener.TraceLineEditor"); }
    public static void TraceLineEditor(Transform[] points) { ContractShellAttribute.NotBuilt("Tweener.TraceLineEditor"); }
    public static void TraceLineEditor(Transform[] points, Color color) { ContractShellAttribute.NotBuilt("Tweener.TraceLineEditor"); }
    public static void TracePath(Vector3[] points) { ContractShellAttribute.NotBuilt("Tweener.TracePath"); }
    public static void TracePath(Vector3[] points, Color color) { ContractShellAttribute.NotBuilt("Tweener.TracePath"); }
    public static void TracePath(Transform[] points) { ContractShellAttribute.NotBuilt("Tweener.TracePath"); }
    public static void TracePath(Transform[] points, Color color) { ContractShellAttribute.NotBuilt("Tweener.TracePath"); }
    public static void TracePathDebug(Vector3[] points) { ContractShellAttribute.NotBuilt("Tweener.TracePathDebug"); }
    public static void TracePathDebug(Vector3[] points, Color color) { ContractShellAttribute.NotBuilt("Tweener.TracePathDebug"); }
    public static void TracePathDebug(Transform[] points) { ContractShellAttribute.NotBuilt("Tweener.TracePathDebug"); }
    public static void TracePathDebug(Transform[] points, Color color) { ContractShellAttribute.NotBuilt("Tweener.TracePathDebug"); }
    public static void TracePathEditor(Vector3[] points) { ContractShellAttribute.NotBuilt("Tweener.TracePathEditor"); }
    public static void TracePathEditor(Vector3[] points, Color color) { ContractShellAttribute.NotBuilt("Tweener.TracePathEditor"); }
    public static void TracePathEditor(Transform[] points) { ContractShellAttribute.NotBuilt("Tweener.TracePathEditor"); }
    public static void TracePathEditor(Transform[] points, Color color) { ContractShellAttribute.NotBuilt("Tweener.TracePathEditor"); }
    public static void TraceLineWith(Vector3[] points, Color color, string mode) { ContractShellAttribute.NotBuilt("Tweener.TraceLineWith"); }
    public static void TracePathWith(Vector3[] points, Color color, string mode) { ContractShellAttribute.NotBuilt("Tweener.TracePathWith"); }

    // Control of running tweens.
    public static void SuspendTweens(GameObject target) { ContractShellAttribute.NotBuilt("Tweener.SuspendTweens"); }
    public static void SuspendTweens(GameObject target, bool withChildren) { ContractShellAttribute.NotBuilt("Tweener.SuspendTweens"); }
    public static void SuspendTweens(GameObject target, string type) { ContractShellAttribute.NotBuilt("Tweener.SuspendTweens"); }
    public static void SuspendTweens(GameObject target, string type, bool withChildren) { ContractShellAttribute.NotBuilt("Tweener.SuspendTweens"); }
    public static void ThawTweens(GameObject target) { ContractShellAttribute.NotBuilt("Tweener.ThawTweens"); }
    public static void ThawTweens(GameObject target, bool withChildren) { ContractShellAttribute.NotBuilt("Tweener.ThawTweens"); }
    public static void ThawTweens(GameObject target, string type) { ContractShellAttribute.NotBuilt("Tweener.ThawTweens"); }
    public static void ThawTweens(GameObject target, string type, bool withChildren) { ContractShellAttribute.NotBuilt("Tweener.ThawTweens"); }
    public static void HaltTweens(GameObject target) { ContractShellAttribute.NotBuilt("Tweener.HaltTweens"); }
    public static void HaltTweens(GameObject target, bool withChildren) { ContractShellAttribute.NotBuilt("Tweener.HaltTweens"); }
    public static void HaltTweens(GameObject target, string type) { ContractShellAttribute.NotBuilt("Tweener.HaltTweens"); }
    public static void HaltTweens(GameObject target, string type, bool withChildren) { ContractShellAttribute.NotBuilt("Tweener.HaltTweens"); }
    public static int TallyTweens(GameObject target) { return ContractShellAttribute.NotBuilt<int>("Tweener.TallyTweens"); }
    public static int TallyTweens(GameObject target, string type) { return ContractShellAttribute.NotBuilt<int>("Tweener.TallyTweens"); }
    public static void SuspendAllTweens() { ContractShellAttribute.NotBuilt("Tweener.SuspendAllTweens"); }
    public static void SuspendAllTweens(string type) { ContractShellAttribute.NotBuilt("Tweener.SuspendAllTweens"); }
    public static void ThawAllTweens() { ContractShellAttribute.NotBuilt("Tweener.ThawAllTweens"); }
    public static void ThawAllTweens(string type) { ContractShellAttribute.NotBuilt("Tweener.ThawAllTweens"); }
    public static void HaltAllTweens() { ContractShellAttribute.NotBuilt("Tweener.HaltAllTweens"); }
    public static void HaltAllTweens(string type) { ContractShellAttribute.NotBuilt("Tweener.HaltAllTweens"); }
    public static int TallyAllTweens() { return ContractShellAttribute.NotBuilt<int>("Tweener.TallyAllTweens"); }
    public static int TallyAllTweens(string type) { return ContractShellAttribute.NotBuilt<int>("Tweener.TallyAllTweens"); }

    // The full-screen fade overlay and the smoothing helpers.
    public static GameObject AddFadeOverlay(Texture2D texture, int depth) { return ContractShellAttribute.NotBuilt<GameObject>("Tweener.AddFadeOverlay"); }
    public static GameObject AddFadeOverlay(Texture2D texture) { return ContractShellAttribute.NotBuilt<GameObject>("Tweener.AddFadeOverlay"); }
    public static GameObject AddFadeOverlay() { return ContractShellAttribute.NotBuilt<GameObject>("Tweener.AddFadeOverlay"); }
    public static void RemoveFadeOverlay() { ContractShellAttribute.NotBuilt("Tweener.RemoveFadeOverlay"); }
    public static void SwapFadeTexture(Texture2D texture) { ContractShellAttribute.NotBuilt("Tweener.SwapFadeTexture"); }
    public static void SetFadeDepth(int depth) { ContractShellAttribute.NotBuilt("Tweener.SetFadeDepth"); }
    public static Texture2D ScreenColorTexture(Color color) { return ContractShellAttribute.NotBuilt<Texture2D>("Tweener.ScreenColorTexture"); }
    public static float SmoothFloat(float current, float target, float speed) { return ContractShellAttribute.NotBuilt<float>("Tweener.SmoothFloat"); }
    public static Vector2 SmoothVector2(Vector2 current, Vector2 target, float speed) { return ContractShellAttribute.NotBuilt<Vector2>("Tweener.SmoothVector2"); }
    public static Vector3 SmoothVector3(Vector3 current, Vector3 target, float speed) { return ContractShellAttribute.NotBuilt<Vector3>("Tweener.SmoothVector3"); }
    public static Rect SmoothRect(Rect current, Rect target, float speed) { return ContractShellAttribute.NotBuilt<Rect>("Tweener.SmoothRect"); }

    // Tint, opacity and overlay fades.
    public static void OverlayOpacityFrom(float amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.OverlayOpacityFrom"); }
    public static void OverlayOpacityFrom(Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.OverlayOpacityFrom"); }
    public static void OverlayOpacityToward(float amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.OverlayOpacityToward"); }
    public static void OverlayOpacityToward(Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.OverlayOpacityToward"); }
    public static void OpacityFrom(GameObject target, float alpha, float duration) { ContractShellAttribute.NotBuilt("Tweener.OpacityFrom"); }
    public static void OpacityFrom(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.OpacityFrom"); }
    public static void OpacityToward(GameObject target, float alpha, float duration) { ContractShellAttribute.NotBuilt("Tweener.OpacityToward"); }
    public static void OpacityToward(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.OpacityToward"); }
    public static void TintFrom(GameObject target, Color color, float duration) { ContractShellAttribute.NotBuilt("Tweener.TintFrom"); }
    public static void TintFrom(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.TintFrom"); }
    public static void TintToward(GameObject target, Color color, float duration) { ContractShellAttribute.NotBuilt("Tweener.TintToward"); }
    public static void TintToward(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.TintToward"); }
    public void CaptureTint() { ContractShellAttribute.NotBuilt("Tweener.CaptureTint"); }

    // Sound.
    public static void SoundFrom(GameObject target, float volume, float pitch, float duration) { ContractShellAttribute.NotBuilt("Tweener.SoundFrom"); }
    public static void SoundFrom(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.SoundFrom"); }
    public static void SoundToward(GameObject target, float volume, float pitch, float duration) { ContractShellAttribute.NotBuilt("Tweener.SoundToward"); }
    public static void SoundToward(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.SoundToward"); }
    public static void PlaySoundShot(GameObject target, AudioClip clip, float delay) { ContractShellAttribute.NotBuilt("Tweener.PlaySoundShot"); }
    public static void PlaySoundShot(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.PlaySoundShot"); }

    // Value ramps.
    public static void RampValue(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.RampValue"); }
    public void CaptureRampVectorTwo() { ContractShellAttribute.NotBuilt("Tweener.CaptureRampVectorTwo"); }
    public void CaptureRampVectorThree() { ContractShellAttribute.NotBuilt("Tweener.CaptureRampVectorThree"); }
    public void CaptureRampRect() { ContractShellAttribute.NotBuilt("Tweener.CaptureRampRect"); }
    public void CaptureRampScalar() { ContractShellAttribute.NotBuilt("Tweener.CaptureRampScalar"); }
    public void CaptureRampTint() { ContractShellAttribute.NotBuilt("Tweener.CaptureRampTint"); }

    // Translate, resize and turn.
    public static void TranslateToward(GameObject target, Vector3 position, float duration) { ContractShellAttribute.NotBuilt("Tweener.TranslateToward"); }
    public static void TranslateToward(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.TranslateToward"); }
    public static void TranslateFrom(GameObject target, Vector3 position, float duration) { ContractShellAttribute.NotBuilt("Tweener.TranslateFrom"); }
    public static void TranslateFrom(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.TranslateFrom"); }
    public static void TranslateOffset(GameObject target, Vector3 amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.TranslateOffset"); }
    public static void TranslateOffset(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.TranslateOffset"); }
    public static void TranslateRelative(GameObject target, Vector3 amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.TranslateRelative"); }
    public static void TranslateRelative(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.TranslateRelative"); }
    public static void ResizeToward(GameObject target, Vector3 scale, float duration) { ContractShellAttribute.NotBuilt("Tweener.ResizeToward"); }
    public static void ResizeToward(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.ResizeToward"); }
    public static void ResizeFrom(GameObject target, Vector3 scale, float duration) { ContractShellAttribute.NotBuilt("Tweener.ResizeFrom"); }
    public static void ResizeFrom(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.ResizeFrom"); }
    public static void ResizeOffset(GameObject target, Vector3 amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.ResizeOffset"); }
    public static void ResizeOffset(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.ResizeOffset"); }
    public static void ResizeRelative(GameObject target, Vector3 amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.ResizeRelative"); }
    public static void ResizeRelative(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.ResizeRelative"); }
    public static void TurnToward(GameObject target, Vector3 rotation, float duration) { ContractShellAttribute.NotBuilt("Tweener.TurnToward"); }
    public static void TurnToward(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.TurnToward"); }
    public static void TurnFrom(GameObject target, Vector3 rotation, float duration) { ContractShellAttribute.NotBuilt("Tweener.TurnFrom"); }
    public static void TurnFrom(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.TurnFrom"); }
    public static void TurnOffset(GameObject target, Vector3 amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.TurnOffset"); }
    public static void TurnOffset(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.TurnOffset"); }
    public static void TurnRelative(GameObject target, Vector3 amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.TurnRelative"); }
    public static void TurnRelative(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.TurnRelative"); }

    // Face, jitter and kick.
    public static void FaceFrom(GameObject target, Vector3 point, float duration) { ContractShellAttribute.NotBuilt("Tweener.FaceFrom"); }
    public static void FaceFrom(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.FaceFrom"); }
    public static void FaceToward(GameObject target, Vector3 point, float duration) { ContractShellAttribute.NotBuilt("Tweener.FaceToward"); }
    public static void FaceToward(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.FaceToward"); }
    public static void JitterPlace(GameObject target, Vector3 amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.JitterPlace"); }
    public static void JitterPlace(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.JitterPlace"); }
    public static void JitterResize(GameObject target, Vector3 amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.JitterResize"); }
    public static void JitterResize(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.JitterResize"); }
    public static void JitterOrientation(GameObject target, Vector3 amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.JitterOrientation"); }
    public static void JitterOrientation(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.JitterOrientation"); }
    public static void KickPlace(GameObject target, Vector3 amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.KickPlace"); }
    public static void KickPlace(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.KickPlace"); }
    public static void KickOrientation(GameObject target, Vector3 amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.KickOrientation"); }
    public static void KickOrientation(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.KickOrientation"); }
    public static void KickResize(GameObject target, Vector3 amount, float duration) { ContractShellAttribute.NotBuilt("Tweener.KickResize"); }
    public static void KickResize(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.KickResize"); }

    // Per-frame follow operations.
    public static void OpacityFollow(GameObject target, float opacity, float duration) { ContractShellAttribute.NotBuilt("Tweener.OpacityFollow"); }
    public static void OpacityFollow(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.OpacityFollow"); }
    public static void TintFollow(GameObject target, Color tint, float duration) { ContractShellAttribute.NotBuilt("Tweener.TintFollow"); }
    public static void TintFollow(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.TintFollow"); }
    public static void SoundFollow(GameObject target, float loudness, float pitchFactor, float duration) { ContractShellAttribute.NotBuilt("Tweener.SoundFollow"); }
    public static void SoundFollow(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.SoundFollow"); }
    public static void TurnFollow(GameObject target, Vector3 orientation, float duration) { ContractShellAttribute.NotBuilt("Tweener.TurnFollow"); }
    public static void TurnFollow(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.TurnFollow"); }
    public static void ResizeFollow(GameObject target, Vector3 scale, float duration) { ContractShellAttribute.NotBuilt("Tweener.ResizeFollow"); }
    public static void ResizeFollow(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.ResizeFollow"); }
    public static void TranslateFollow(GameObject target, Vector3 position, float duration) { ContractShellAttribute.NotBuilt("Tweener.TranslateFollow"); }
    public static void TranslateFollow(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.TranslateFollow"); }
    public static void FaceFollow(GameObject target, Vector3 point, float duration) { ContractShellAttribute.NotBuilt("Tweener.FaceFollow"); }
    public static void FaceFollow(GameObject target, Hashtable args) { ContractShellAttribute.NotBuilt("Tweener.FaceFollow"); }
}
