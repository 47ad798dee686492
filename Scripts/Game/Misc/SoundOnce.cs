using TalmarEngine;

// Plays its object's sound once and removes the object when the sound has ended.
[ContractShell]
public class SoundOnce : MonoBehaviour
{
    public bool armed = true;

    public void Play() { ContractShellAttribute.NotBuilt("SoundOnce.Play"); }
    void Start() { ContractShellAttribute.NotBuilt("SoundOnce.Start"); }
    void Update() { ContractShellAttribute.NotBuilt("SoundOnce.Update"); }
}
