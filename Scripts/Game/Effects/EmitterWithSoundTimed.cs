using TalmarEngine;

// A particle effect with sound whose emission is limited in time; removes itself when finished.
[ContractShell]
public class EmitterWithSoundTimed : MonoBehaviour
{
    public GameObject followTarget;
    public float emitTime = 10.0f;
    public float timer;
    public bool watching = true;
    public bool keepObject;
    public bool stopAllowed;
    public bool armed;

    public void SetFollowTarget(GameObject target) { ContractShellAttribute.NotBuilt("EmitterWithSoundTimed.SetFollowTarget"); }
    public void Play() { ContractShellAttribute.NotBuilt("EmitterWithSoundTimed.Play"); }
    public void Stop() { ContractShellAttribute.NotBuilt("EmitterWithSoundTimed.Stop"); }
    void Update() { ContractShellAttribute.NotBuilt("EmitterWithSoundTimed.Update"); }
}
