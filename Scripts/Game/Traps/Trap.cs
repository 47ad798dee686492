using System.Collections;
using TalmarEngine;

// A bought level trap that hurts whatever stands in its trigger while it is on.
[ContractShell]
public class Trap : MonoBehaviour
{
    public GameObject gamePrefsObject;
    public GameObject playerObject;
    public GameObject pauseObject;
    public GameObject managerObject;
    public ArrayList occupants = new ArrayList();
    public GameObject switchA;
    public GameObject switchB;
    public GameObject loopSound;
    public GameObject stopSound;
    public GameObject playerHitSound;
    public GameObject hitEffectPrefab;
    public GameObject anchorEffectPrefab1;
    public GameObject anchorEffectPrefab2;
    public GameObject anchorEffectPrefab3;
    public GameObject anchorEffectPrefab4;
    public GameObject anchorEffect1;
    public GameObject anchorEffect2;
    public GameObject anchorEffect3;
    public GameObject anchorEffect4;
    public GameObject anchor1;
    public GameObject anchor2;
    public GameObject anchor3;
    public GameObject anchor4;
    public GameObject partA;
    public GameObject partB;
    public GameObject effectPrefab;
    public ArrayList effectAnchors = new ArrayList();
    public ArrayList activeEffects = new ArrayList();
    public GameObject focus;
    public GameObject turretTarget;
    public new bool active;
    public float activeDuration = 20.0f;
    public float activeTime;
    public float damage = 16.0f;
    public float playerDamage = 10.0f;
    public float tickInterval = 1.0f;
    public float tickTime;
    public int killCount;
    public bool fullEffects;
    public Vector3 nudge = new Vector3(0.0001f, 0f, 0.0001f);
    public bool nudgeUp = true;
    public int kind = 1000;
    public Vector3 partARest;
    public Vector3 partBRest;
    public float partSpeed = 10.0f;
    public bool partsMoving;
    public bool partsOpen = true;
    public float effectTime;
    public float effectInterval = 0.75f;

    public void Activate() { ContractShellAttribute.NotBuilt("Trap.Activate"); }
    public void Deactivate() { ContractShellAttribute.NotBuilt("Trap.Deactivate"); }

    void Awake() { ContractShellAttribute.NotBuilt("Trap.Awake"); }
    void Start() { ContractShellAttribute.NotBuilt("Trap.Start"); }
    void Update() { ContractShellAttribute.NotBuilt("Trap.Update"); }
    void FixedUpdate() { ContractShellAttribute.NotBuilt("Trap.FixedUpdate"); }
    void OnTriggerStay(Collider other) { ContractShellAttribute.NotBuilt("Trap.OnTriggerStay"); }
    void OnTriggerExit(Collider other) { ContractShellAttribute.NotBuilt("Trap.OnTriggerExit"); }
}
