using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// Steps every animated sprite once per frame through an intrusive list of tickable items, handing
// each the scaled game time since the previous pass (0 while the time scale is 0). The one ticker
// is made on first use and survives level loads; its state is class-wide.
public class SpriteAnimationTicker : MonoBehaviour
{
    public const string ObjectName = "SpriteAnimationTicker";

    static SpriteAnimationTicker instance;
    static ITickable head;
    static ITickable cursor;
    static float lastTime;
    static float curTime;
    static bool isTicking;
    static bool loopStopped = true;

    // Sprites whose clip ended inside its own play call: they are told on the next pass, so a
    // handler that plays again (a composite's next step, a replayed default clip) cannot recurse.
    static List<SpriteBase> finishedDue = new List<SpriteBase>();
    static List<SpriteBase> finishedNow = new List<SpriteBase>();

    public static SpriteAnimationTicker Instance
    {
        get
        {
            if (instance == null)
            {
                GameObject go = new GameObject(ObjectName);
                instance = (SpriteAnimationTicker)go.AddComponent(typeof(SpriteAnimationTicker));
            }
            return instance;
        }
    }

    public static bool IsTicking { get { return isTicking; } }

    public static void Add(ITickable item)
    {
        if (head != null)
        {
            item.Next = head;
            head.Prev = item;
            head = item;
            return;
        }
        head = item;
        Instance.StartTicking();
    }

    public static void Remove(ITickable item)
    {
        if (item == head)
        {
            head = item.Next;
        }
        else if (item.Next != null)
        {
            item.Prev.Next = item.Next;
            item.Next.Prev = item.Prev;
        }
        else if (item.Prev != null)
        {
            item.Prev.Next = null;
        }
        item.Next = null;
        item.Prev = null;
    }

    // Tells the sprite's clip-finished handler on the next pass (once however often it is asked).
    public static void NotifyFinishedNextPass(SpriteBase sprite)
    {
        if (!finishedDue.Contains(sprite))
            finishedDue.Add(sprite);
        Instance.StartTicking();
    }

    public void StartTicking()
    {
        if (isTicking)
            return;
        isTicking = true;
        StartCoroutine(WaitAndStart());
    }

    public void Awake()
    {
        instance = this;
        Object.DontDestroyOnLoad(this);
    }

    // A destroyed ticker's loop ends with its component: the next ticker starts a loop of its own.
    public void OnDestroy()
    {
        instance = null;
        isTicking = false;
        loopStopped = true;
    }

    public IEnumerator WaitAndStart()
    {
        while (!loopStopped)
            yield return null;
        StartCoroutine(TickLoop());
    }

    public IEnumerator TickLoop()
    {
        lastTime = Time.time;
        loopStopped = false;
        while (isTicking)
        {
            yield return null;
            curTime = Time.time;
            float elapsed = curTime - lastTime;
            lastTime = curTime;
            TakeFinishedDue();
            cursor = head;
            while (cursor != null)
            {
                ITickable next = cursor.Next;
                cursor.TickAnimation(elapsed);
                cursor = next;
            }
            cursor = null;
            TellFinished();
        }
        loopStopped = true;
    }

    // The ends asked for before this pass are told after it; those asked for during it wait for
    // the next, so a still played in a pass is shown for a frame before its end is told.
    static void TakeFinishedDue()
    {
        List<SpriteBase> due = finishedDue;
        finishedDue = finishedNow;
        finishedNow = due;
    }

    static void TellFinished()
    {
        List<SpriteBase> due = finishedNow;
        for (int i = 0; i < due.Count; i++)
        {
            SpriteBase sprite = due[i];
            if (sprite != null && sprite.clipFinished != null)
                sprite.clipFinished(sprite);
        }
        due.Clear();
    }
}
