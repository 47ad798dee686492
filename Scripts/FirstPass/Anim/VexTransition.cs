using TalmarEngine;

// A named set of property animations started together on a subject, with completion listeners.
[ContractShell]
[System.Serializable]
public class VexTransition
{
    public string name;
    public VexAnimation.ANIM_TYPE[] kinds = new VexAnimation.ANIM_TYPE[0];
    public AnimSettings[] settings = new AnimSettings[0];
    [System.NonSerialized] public GameObject subject;
    [System.NonSerialized] public VexLinkedList<LinkNode<GameObject>> extraSubjects = new VexLinkedList<LinkNode<GameObject>>();
    [System.NonSerialized] public VexLinkedList<LinkNode<VexAnimation>> running;
    [System.NonSerialized] public VexLinkedList<LinkNode<VexAnimation>> spareLinks = new VexLinkedList<LinkNode<VexAnimation>>();
    [System.NonSerialized] public TransitionDelegate completedHandler;
    public bool edited;
    [System.NonSerialized] public bool ending;

    public VexTransition(string name) { this.name = name; }
    public void AddCompletedHandler(TransitionDelegate handler) { ContractShellAttribute.NotBuilt("VexTransition.AddCompletedHandler"); }
    public void RemoveCompletedHandler(TransitionDelegate handler) { ContractShellAttribute.NotBuilt("VexTransition.RemoveCompletedHandler"); }
    public GameObject GetSubject() { return ContractShellAttribute.NotBuilt<GameObject>("VexTransition.GetSubject"); }
    public void SetSubject(GameObject value) { ContractShellAttribute.NotBuilt("VexTransition.SetSubject"); }
    public VexLinkedList<LinkNode<GameObject>> GetExtraSubjects() { return ContractShellAttribute.NotBuilt<VexLinkedList<LinkNode<GameObject>>>("VexTransition.GetExtraSubjects"); }
    public void AddSubject(GameObject value) { ContractShellAttribute.NotBuilt("VexTransition.AddSubject"); }
    public void RemoveSubject(object value) { ContractShellAttribute.NotBuilt("VexTransition.RemoveSubject"); }
    public void Run() { ContractShellAttribute.NotBuilt("VexTransition.Run"); }
    public void Complete() { ContractShellAttribute.NotBuilt("VexTransition.Complete"); }
    public void Halt() { ContractShellAttribute.NotBuilt("VexTransition.Halt"); }
    public void PauseRunning() { ContractShellAttribute.NotBuilt("VexTransition.PauseRunning"); }
    public void ResumeRunning() { ContractShellAttribute.NotBuilt("VexTransition.ResumeRunning"); }
    public bool IsRunning() { return ContractShellAttribute.NotBuilt<bool>("VexTransition.IsRunning"); }
    public bool HasRunning() { return ContractShellAttribute.NotBuilt<bool>("VexTransition.HasRunning"); }
    public void NotifyComplete() { ContractShellAttribute.NotBuilt("VexTransition.NotifyComplete"); }
    public LinkNode<VexAnimation> NewLink() { return ContractShellAttribute.NotBuilt<LinkNode<VexAnimation>>("VexTransition.NewLink"); }
    public void OnAnimEnded(VexAnimation anim) { ContractShellAttribute.NotBuilt("VexTransition.OnAnimEnded"); }
    public void CopyFrom(VexTransition source) { ContractShellAttribute.NotBuilt("VexTransition.CopyFrom"); }
    public int AddElement() { return ContractShellAttribute.NotBuilt<int>("VexTransition.AddElement"); }
    public AnimSettings AddElement(VexAnimation.ANIM_TYPE kind) { return ContractShellAttribute.NotBuilt<AnimSettings>("VexTransition.AddElement"); }
    public void RemoveElementAt(int index) { ContractShellAttribute.NotBuilt("VexTransition.RemoveElementAt"); }
    public void SetElementKind(int index, VexAnimation.ANIM_TYPE kind) { ContractShellAttribute.NotBuilt("VexTransition.SetElementKind"); }
    public string[] GetElementLabels() { return ContractShellAttribute.NotBuilt<string[]>("VexTransition.GetElementLabels"); }
}
