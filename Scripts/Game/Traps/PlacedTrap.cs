using System.Collections;
using TalmarEngine;

// A trap the player places: armed, it collects enemies, charges and shares its damage among them.
[ContractShell]
public class PlacedTrap : MonoBehaviour
{
    public GameObject activationSoundObject;
    public GameObject humSoundObject;
    public GameObject armedSoundObject;
    public GameObject idleSoundObject;
    public GameObject modelObject;
    public GameObject ownerObject;
    public string state = "";
    public GameObject indicatorObject;
    public Material activeMaterial;
    public Material idleMaterial;
    public GameObject idleEffect;
    public GameObject armedEffect;
    public GameObject hitEffect;
    public GameObject endEffect;
    public GameObject idleEffectAnchor;
    public GameObject armedEffectAnchor;
    public GameObject hitEffectAnchor;
    public GameObject endEffectAnchor;
    public GameObject extraObjectA;
    public GameObject extraObjectB;
    public GameObject extraObjectC;
    public GameObject extraObjectD;
    public ArrayList enemiesInside = new ArrayList();
    public int trapType;
    public bool activationSoundPlayed;
    public float damage = 10f;
    public float animationSpeed = 1.2f;
    public int killCount;
    public bool retiring;
    public bool armed;
    public float triggerRadius = 1.7f;
    public float extraValueA;
    public float extraValueB = 0.1f;
    public float armedTimer;
    public float armedDuration = -1f;
    public float chargeTimer;
    public float chargeRate = 1.0f;
    public float chargeTime = 0.5f;
    public float lifeTimer;
    public float lifeTime;
    public bool autoFire;
    public Vector3 startOffset;
    public Vector3 baseOffset;
    public Vector3 jiggle = new Vector3(0.0001f, 0f, 0.0001f);
    public bool jigglePhase = true;

    public void SetTrapType(int type) { ContractShellAttribute.NotBuilt("PlacedTrap.SetTrapType"); }
    public int GetTrapType() { return ContractShellAttribute.NotBuilt<int>("PlacedTrap.GetTrapType"); }
    public void SetOwner(GameObject owner) { ContractShellAttribute.NotBuilt("PlacedTrap.SetOwner"); }
    public string GetState() { return ContractShellAttribute.NotBuilt<string>("PlacedTrap.GetState"); }
    public void SetState(string name) { ContractShellAttribute.NotBuilt("PlacedTrap.SetState"); }
    public void Activate() { ContractShellAttribute.NotBuilt("PlacedTrap.Activate"); }
    public void Retire() { ContractShellAttribute.NotBuilt("PlacedTrap.Retire"); }
    public void Expire() { ContractShellAttribute.NotBuilt("PlacedTrap.Expire"); }
    public void PlayModelAnimation(string name, bool crossFade) { ContractShellAttribute.NotBuilt("PlacedTrap.PlayModelAnimation"); }
    public void ApplyAnimationSpeed() { ContractShellAttribute.NotBuilt("PlacedTrap.ApplyAnimationSpeed"); }
    public void OnEnemyEnter(Collider other) { ContractShellAttribute.NotBuilt("PlacedTrap.OnEnemyEnter"); }
    public void OnEnemyExit(Collider other) { ContractShellAttribute.NotBuilt("PlacedTrap.OnEnemyExit"); }
    public void ApplyStartOffset() { ContractShellAttribute.NotBuilt("PlacedTrap.ApplyStartOffset"); }
    public void SetUpTrap() { ContractShellAttribute.NotBuilt("PlacedTrap.SetUpTrap"); }
    public void UpdateTrap() { ContractShellAttribute.NotBuilt("PlacedTrap.UpdateTrap"); }
}
