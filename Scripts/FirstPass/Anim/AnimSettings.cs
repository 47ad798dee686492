using TalmarEngine;

// The settings of one element of a transition: mode, timing, curve and the kind's values.
[ContractShell]
[System.Serializable]
public class AnimSettings
{
    [System.NonSerialized] public VexTransition owner;
    public VexAnimation.VALUE_MODE mode = VexAnimation.VALUE_MODE.Absolute;
    public float delay;
    public float duration;
    public VexAnimation.EASE_CURVE easing = VexAnimation.EASE_CURVE.Linear;
    public Color color1 = new Color(1f, 1f, 1f, 1f);
    public Vector3 vector1;
    public float float1;
    public Color color2 = new Color(1f, 1f, 1f, 1f);
    public Vector3 vector2;
    public float float2;
    public string clipName = "";
    public bool pingPong;
    public bool delayEachCycle;
    public bool resetEachCycle;

    public AnimSettings(VexTransition owner) { this.owner = owner; }
    public void CopyFrom(AnimSettings source) { ContractShellAttribute.NotBuilt("AnimSettings.CopyFrom"); }

    public VexTransition Owner
    {
        get { return ContractShellAttribute.NotBuilt<VexTransition>("AnimSettings.Owner"); }
        set { ContractShellAttribute.NotBuilt("AnimSettings.Owner"); }
    }

    public virtual void DrawFields(VexAnimation.ANIM_TYPE kind, GameObject subject, IFieldDrawer drawer, bool inspector) { ContractShellAttribute.NotBuilt("AnimSettings.DrawFields"); }
}
