using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// Steps every running property animation of the kit once per frame and pools idle ones by kind.
[ContractShell]
public class AnimationRunner : MonoBehaviour
{
    static AnimationRunner instance;
    static Dictionary<VexAnimation.ANIM_TYPE, VexLinkedList<VexAnimation>> freeLists = new Dictionary<VexAnimation.ANIM_TYPE, VexLinkedList<VexAnimation>>();
    static VexLinkedList<VexAnimation> activeAnims = new VexLinkedList<VexAnimation>();
    static bool isLooping;
    static bool loopStopped = true;
    static float frameDelta;

    public static AnimationRunner Instance { get { return ContractShellAttribute.NotBuilt<AnimationRunner>("AnimationRunner.Instance"); } }
    public static bool Exists { get { return ContractShellAttribute.NotBuilt<bool>("AnimationRunner.Exists"); } }
    public void Awake() { ContractShellAttribute.NotBuilt("AnimationRunner.Awake"); }
    public void OnDestroy() { ContractShellAttribute.NotBuilt("AnimationRunner.OnDestroy"); }
    public static VexAnimation CreateAnimation(VexAnimation.ANIM_TYPE type) { return ContractShellAttribute.NotBuilt<VexAnimation>("AnimationRunner.CreateAnimation"); }
    public VexAnimation GetAnimation(VexAnimation.ANIM_TYPE type) { return ContractShellAttribute.NotBuilt<VexAnimation>("AnimationRunner.GetAnimation"); }
    public static void Recycle(VexAnimation anim) { ContractShellAttribute.NotBuilt("AnimationRunner.Recycle"); }
    public void AddActive(VexAnimation anim) { ContractShellAttribute.NotBuilt("AnimationRunner.AddActive"); }
    public void StartLoop() { ContractShellAttribute.NotBuilt("AnimationRunner.StartLoop"); }
    public void StartTransitionAnims(VexTransition transition) { ContractShellAttribute.NotBuilt("AnimationRunner.StartTransitionAnims"); }
    public bool StopAnimation(VexAnimation anim, bool toEnd = false) { return ContractShellAttribute.NotBuilt<bool>("AnimationRunner.StopAnimation"); }
    public void StopSubject(object subject, bool toEnd = false) { ContractShellAttribute.NotBuilt("AnimationRunner.StopSubject"); }
    public void EndSubject(object subject) { ContractShellAttribute.NotBuilt("AnimationRunner.EndSubject"); }
    public void StopSubject(object subject, VexAnimation.ANIM_TYPE type, bool toEnd) { ContractShellAttribute.NotBuilt("AnimationRunner.StopSubject"); }
    public void ClearAll() { ContractShellAttribute.NotBuilt("AnimationRunner.ClearAll"); }
    public void EndAll() { ContractShellAttribute.NotBuilt("AnimationRunner.EndAll"); }
    public void StopAll() { ContractShellAttribute.NotBuilt("AnimationRunner.StopAll"); }
    public void PauseAll() { ContractShellAttribute.NotBuilt("AnimationRunner.PauseAll"); }
    public void ResumeAll() { ContractShellAttribute.NotBuilt("AnimationRunner.ResumeAll"); }
    public static int ActiveCount { get { return ContractShellAttribute.NotBuilt<int>("AnimationRunner.ActiveCount"); } }
    public IEnumerator WaitAndStart() { ContractShellAttribute.NotBuilt("AnimationRunner.WaitAndStart"); yield break; }
    public IEnumerator AnimLoop() { ContractShellAttribute.NotBuilt("AnimationRunner.AnimLoop"); yield break; }
}
