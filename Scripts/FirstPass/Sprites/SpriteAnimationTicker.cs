using System.Collections;
using TalmarEngine;

// Steps every animated sprite once per frame through an intrusive list of tickable items.
[ContractShell]
public class SpriteAnimationTicker : MonoBehaviour
{
    static SpriteAnimationTicker instance;
    static ITickable head;
    static ITickable cursor;
    static float lastTime;
    static float curTime;
    static bool isTicking;
    static bool loopStopped = true;

    public static SpriteAnimationTicker Instance { get { return ContractShellAttribute.NotBuilt<SpriteAnimationTicker>("SpriteAnimationTicker.Instance"); } }
    public static bool IsTicking { get { return ContractShellAttribute.NotBuilt<bool>("SpriteAnimationTicker.IsTicking"); } }
    public static void Add(ITickable item) { ContractShellAttribute.NotBuilt("SpriteAnimationTicker.Add"); }
    public static void Remove(ITickable item) { ContractShellAttribute.NotBuilt("SpriteAnimationTicker.Remove"); }
    public void StartTicking() { ContractShellAttribute.NotBuilt("SpriteAnimationTicker.StartTicking"); }
    public void Awake() { ContractShellAttribute.NotBuilt("SpriteAnimationTicker.Awake"); }
    public void OnDestroy() { ContractShellAttribute.NotBuilt("SpriteAnimationTicker.OnDestroy"); }
    public IEnumerator WaitAndStart() { ContractShellAttribute.NotBuilt("SpriteAnimationTicker.WaitAndStart"); yield break; }
    public IEnumerator TickLoop() { ContractShellAttribute.NotBuilt("SpriteAnimationTicker.TickLoop"); yield break; }
}
