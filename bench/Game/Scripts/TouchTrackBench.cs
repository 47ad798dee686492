using TalmarEngine;

// One frame of touch play over the arena with 500 extra colliders: five fingers move every frame,
// each going down and lifting again every fourth frame (so every frame has casts), through
// TouchRaycaster.TrackTouches with both thumb sticks under two of the fingers; against a loop that
// reads the same touches and makes the same Physics.RaycastAll calls itself. The difference is the
// raycaster's own work: its records, its messages and the sticks' handlers.
[GameBenchmark(200)]
public static class TouchTrackBench
{
    const int kExtraColliders = 500;
    const int kFingers = 5;
    const int kWidth = 480, kHeight = 320;
    static TouchRaycaster s_Raycaster;
    static Camera s_View;
    static int s_Frame;

    static void MakeArena()
    {
        if (s_Raycaster)
            return;
        TouchBenchNative.StartPhysics();
        TouchBenchNative.SetScreenSize(kWidth, kHeight);
        for (int i = 0; i < kExtraColliders; i++)
        {
            GameObject box = new GameObject("Extra" + i);
            box.transform.position = new Vector3(-12f + (i % 25), 0.5f, -10f + (i / 25));
            box.AddComponent<BoxCollider>();
        }
        GameObject eye = new GameObject("Bench Camera");
        eye.tag = GameTags.ControlsCameraTag;
        eye.transform.position = new Vector3(0f, 30f, 0f);
        eye.transform.rotation = Quaternion.Euler(90f, 0f, 0f);
        s_View = (Camera)eye.AddComponent("Camera");
        GameObject manager = new GameObject("Level Manager");
        manager.tag = GameTags.ManagerTag;
        manager.AddComponent<LevelState>();
        GameObject player = new GameObject("Player");
        player.tag = GameTags.PlayerTag;
        player.AddComponent<GameController>();
        // Other benchmarks' objects carry the same tags: the sticks and the raycaster are wired to
        // this arena's own objects once they have started.
        VirtualStickLeft left = AddStick<VirtualStickLeft>(GameTags.LeftStickTag, StickPoint(0));
        VirtualStickRight right = AddStick<VirtualStickRight>(GameTags.RightStickTag, StickPoint(1));
        left.SendMessage("Start");
        right.SendMessage("Start");
        left.managerObject = right.managerObject = manager;
        left.playerObject = right.playerObject = player;
        s_Raycaster = new GameObject("Raycaster").AddComponent<TouchRaycaster>();
        s_Raycaster.raycastCamera = s_View;
        s_Raycaster.FindTouchTargets();
        s_Raycaster.leftStickObject = left.gameObject;
        s_Raycaster.rightStickObject = right.gameObject;
        s_Raycaster.gameControllerObject = player;
    }

    static Vector3 StickPoint(int finger)
    {
        return finger == 0 ? new Vector3(-8f, 1.5f, -6f) : new Vector3(8f, 1.5f, -6f);
    }

    static T AddStick<T>(string tag, Vector3 at) where T : MonoBehaviour
    {
        GameObject stick = new GameObject(tag);
        stick.tag = tag;
        stick.transform.position = at;
        stick.transform.localScale = new Vector3(4f, 1f, 4f);
        stick.AddComponent<BoxCollider>();
        return stick.AddComponent<T>();
    }

    // Where finger f is in frame n (view points, origin top left): the first two circle over the
    // sticks, the others sweep across the arena.
    static Vector2 FingerPoint(int f, int n)
    {
        if (f < 2)
        {
            Vector3 screen = s_View.WorldToScreenPoint(StickPoint(f));
            float a = n * 0.3f;
            return new Vector2(screen.x + 20f * Mathf.Cos(a), kHeight - screen.y + 20f * Mathf.Sin(a));
        }
        return new Vector2(60f + (n * 7 + f * 90) % 360, 60f + f * 50f);
    }

    // Gives every finger its event of frame n: down, two moves, lifted, in turn.
    static void FeedFrame(int n)
    {
        for (int f = 0; f < kFingers; f++)
        {
            int step = (n + f) % 4;
            int phase = step == 0 ? 0 : step == 3 ? 3 : 1;
            Vector2 p = FingerPoint(f, n);
            TouchBenchNative.Touch(phase, f, p.x, p.y);
        }
        TouchBenchNative.NextFrame();
    }

    public static double Measured(int iterations)
    {
        MakeArena();
        double sum = 0;
        for (int i = 0; i < iterations; i++)
        {
            FeedFrame(s_Frame++);
            s_Raycaster.TrackTouches();
            sum += s_Raycaster.activeTouches.Count;
        }
        return sum;
    }

    public static double Reference(int iterations)
    {
        MakeArena();
        double sum = 0;
        for (int i = 0; i < iterations; i++)
        {
            FeedFrame(s_Frame++);
            int count = Input.touchCount;
            for (int t = 0; t < count; t++)
            {
                Touch touch = Input.GetTouch(t);
                if (touch.phase != TouchPhase.Began && touch.phase != TouchPhase.Ended)
                    continue;
                Vector2 p = touch.position;
                sum += Physics.RaycastAll(s_View.ScreenPointToRay(new Vector3(p.x, p.y, 0f))).Length;
            }
        }
        return sum;
    }
}
