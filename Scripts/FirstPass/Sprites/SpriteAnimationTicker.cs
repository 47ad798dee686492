using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// Steps every animated sprite once per frame through an intrusive list of tickable items, handing
// each the scaled game time since the previous pass (0 while the time scale is 0). The one ticker
// is made on first use and survives level loads; its state is class-wide.
public class SpriteAnimationTicker : MonoBehaviour
{
    public const string ObjectName = "SpriteAnimationTicker";
    public const string StepFailedText = "A sprite's frame animation failed in its step: ";
    public const string HandlerFailedText = "A sprite's clip-finished handler failed: ";

    static SpriteAnimationTicker instance;
    static ITickable head;
    static ITickable cursor;
    // The item the pass steps after the cursor: an item taken off the list during the pass moves
    // it on, so a sprite stopped by another's step is not stepped and the ones after it are.
    static ITickable passNext;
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

    // Every add makes sure a loop runs: a destroyed ticker took its loop with it while items stayed
    // listed, and the next one made starts a loop of its own.
    public static void Add(ITickable item)
    {
        if (head != null)
        {
            item.Next = head;
            head.Prev = item;
            head = item;
        }
        else
        {
            head = item;
        }
        if (instance == null || !isTicking)
            Instance.StartTicking();
    }

    public static void Remove(ITickable item)
    {
        if (item == passNext && item != null)
            passNext = item.Next;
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
                passNext = cursor.Next;
                StepOne(cursor, elapsed);
                cursor = passNext;
            }
            passNext = null;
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

    // A step that throws (a clip handler run at a clip's end, a broken clip) is logged once and
    // its item taken off the list, so it neither ends the loop for every other sprite nor fails
    // again on every pass.
    static void StepOne(ITickable item, float elapsed)
    {
        try
        {
            item.TickAnimation(elapsed);
        }
        catch (System.Exception e)
        {
            Debug.LogError(StepFailedText + e);
            TakeOff(item);
        }
    }

    // Off the list, and a sprite's clip paused (its flag cleared), destroyed or not.
    static void TakeOff(ITickable item)
    {
        Remove(item);
        SpriteBase sprite = item as SpriteBase;
        if (!ReferenceEquals(sprite, null))
            sprite.inTicker = false;
    }

    static void TellFinished()
    {
        List<SpriteBase> due = finishedNow;
        for (int i = 0; i < due.Count; i++)
        {
            SpriteBase sprite = due[i];
            if (sprite == null || sprite.clipFinished == null)
                continue;
            try
            {
                sprite.clipFinished(sprite);
            }
            catch (System.Exception e)
            {
                Debug.LogError(HandlerFailedText + e);
            }
        }
        due.Clear();
    }
}
