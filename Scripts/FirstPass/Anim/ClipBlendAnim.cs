using TalmarEngine;

// Blends a named clip of an animation component towards a target weight.
[ContractShell]
public class ClipBlendAnim : VexAnimation
{
    public GameObject subject;
    public string clipName;
    public float targetWeight;
    public bool started;

    public ClipBlendAnim() { type = ANIM_TYPE.ClipBlend; pingPong = false; }

    public override object GetSubject() { return ContractShellAttribute.NotBuilt<object>("ClipBlendAnim.GetSubject"); }
    public override bool Step(float dt) { return base.Step(dt); }
    public override void ApplyValue() { ContractShellAttribute.NotBuilt("ClipBlendAnim.ApplyValue"); }
    public override bool Begin(GameObject subject, AnimSettings settings) { return ContractShellAttribute.NotBuilt<bool>("ClipBlendAnim.Begin"); }
    public static ClipBlendAnim Launch(GameObject subject, string clipName, float targetWeight, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { return ContractShellAttribute.NotBuilt<ClipBlendAnim>("ClipBlendAnim.Launch"); }
    public void Begin(GameObject subject, string clipName, float targetWeight, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler) { ContractShellAttribute.NotBuilt("ClipBlendAnim.Begin"); }
}
