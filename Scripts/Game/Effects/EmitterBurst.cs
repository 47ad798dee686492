using TalmarEngine;

// A reusable particle burst that reports while it is busy.
[ContractShell]
public class EmitterBurst : MonoBehaviour
{
    public bool busy;
    public bool stopWhenEmpty;
    public bool armed;
    public bool useTimeout;
    public float timeout = 10.0f;
    public float timer;

    public bool Busy { get { return ContractShellAttribute.NotBuilt<bool>("EmitterBurst.Busy"); } }
    public void Trigger(bool unused) { ContractShellAttribute.NotBuilt("EmitterBurst.Trigger"); }
    public void StopEmitting() { ContractShellAttribute.NotBuilt("EmitterBurst.StopEmitting"); }
    void Update() { ContractShellAttribute.NotBuilt("EmitterBurst.Update"); }
}
