using System.Collections;
using TalmarEngine;

// A blast volume that splits an exploding projectile's damage among the enemies inside it.
[ContractShell]
public class BlastVolume : MonoBehaviour
{
    public ArrayList insideObjects = new ArrayList();
    public float blastDamage = 1.0f;

    void OnTriggerEnter(Collider other) { ContractShellAttribute.NotBuilt("BlastVolume.OnTriggerEnter"); }
    void OnTriggerExit(Collider other) { ContractShellAttribute.NotBuilt("BlastVolume.OnTriggerExit"); }
    public void Explode() { ContractShellAttribute.NotBuilt("BlastVolume.Explode"); }
}
