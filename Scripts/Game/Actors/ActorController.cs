using System.Collections;
using TalmarEngine;

// One enemy actor: chases its target, attacks on contact, takes typed damage and dies with remains.
[ContractShell]
public class ActorController : MonoBehaviour
{
    public GameObject remainsPrefab;
    public GameObject remains;
    public Transform bodyTransform;
    public string currentAnimation = "";
    public GameObject hitEffectPrefab;
    public GameObject bloodDecalPrefab;
    public ArrayList bloodDecals = new ArrayList();
    public GameObject attackSoundObject;
    public GameObject hurtSoundObject;
    public GameObject chillSoundObject;
    public GameObject gibSoundObject;
    public GameObject deathSoundObject;
    public GameObject stuckSoundObject;
    public GameObject target;
    public GameObject model;
    public GameObject chillEffectPrefab;
    public GameObject chillEffect;
    public GameObject burnEffectPrefab;
    public GameObject burnEffect;
    public GameObject blocker;
    public GameObject impaleEffectPrefab;
    public GameObject impaleEffect;
    public GameObject stuckPrefab;
    public Transform stuckParent;
    public GameObject stuck;
    public Material originalMaterial;
    public Material impaledMaterial;
    public Material burntMaterial;
    public Material chilledMaterial;
    public GameObject gibs;
    public GameObject[] gibPrefabs;
    public GameObject lastAttacker;
    public GameObject followerPrefab;
    public GameObject animatedObject;
    public GameObject ragdollPrefab;
    public GameObject ragdoll;
    public GameObject altDeathPrefab;
    public GameObject altDeath;
    public string deathAnimation;
    public GameObject carriedObject;
    public GameObject contactObject;
    public Renderer partRendererA;
    public Renderer partRendererB;
    public ArrayList pendingHits = new ArrayList();
    public float speed;
    public float baseSpeed = 0.1f;
    public float health = 3f;
    public float attackInterval = 1f;
    public float attackDamage = 10f;
    public float remainsGrowDelay = 2f;
    public float remainsTimer;
    public float remainsMaxScale = 0.9f;
    public float remainsHeight = 1f;
    public float attackTimer;
    public bool spawnRemains = true;
    public float deathTimer;
    public float remainsDelay = 1.45f;
    public bool dead;
    public int scoreValue = 1;
    public bool capableDevice;
    public bool flashing;
    public int flashFrames;
    public bool fading;
    public float alpha = 1f;
    public int flashLength = 10;
    public bool slowed;
    public float slowTimer;
    public float slowDuration = 5f;
    public float speedFactor = 1f;
    public float burnDamage = 1f;
    public float burnTimer;
    public float burnInterval = 0.5f;
    public bool deathDelayActive;
    public float deathDelay;
    public float deathDelayTimer;
    public bool noScore;
    public int actorKind = 3;
    public bool specialAnimationStarted;
    public float hideTimer;
    public float hideDuration = 2f;
    public bool partsHidden;
    public float hitTimer;

    public virtual void FaceTarget() { ContractShellAttribute.NotBuilt("ActorController.FaceTarget"); }
    public virtual void Update() { ContractShellAttribute.NotBuilt("ActorController.Update"); }
    void Start() { ContractShellAttribute.NotBuilt("ActorController.Start"); }

    public void Activate() { ContractShellAttribute.NotBuilt("ActorController.Activate"); }
    public void SetTarget(GameObject t, bool tellMover) { ContractShellAttribute.NotBuilt("ActorController.SetTarget"); }
    public GameObject GetTarget() { return ContractShellAttribute.NotBuilt<GameObject>("ActorController.GetTarget"); }
    public bool IsDead() { return ContractShellAttribute.NotBuilt<bool>("ActorController.IsDead"); }
    public int GetActorKind() { return ContractShellAttribute.NotBuilt<int>("ActorController.GetActorKind"); }
    public string GetDeathAnimation() { return ContractShellAttribute.NotBuilt<string>("ActorController.GetDeathAnimation"); }
    public bool IsSpecialAnimationStarted() { return ContractShellAttribute.NotBuilt<bool>("ActorController.IsSpecialAnimationStarted"); }
    public void SetBlocker(GameObject value) { ContractShellAttribute.NotBuilt("ActorController.SetBlocker"); }
    public void SetContactObject(GameObject value) { ContractShellAttribute.NotBuilt("ActorController.SetContactObject"); }
    public void SetDead(bool value) { ContractShellAttribute.NotBuilt("ActorController.SetDead"); }
    public void SetPosition(Vector3 position) { ContractShellAttribute.NotBuilt("ActorController.SetPosition"); }
    public void ResetSpeed() { ContractShellAttribute.NotBuilt("ActorController.ResetSpeed"); }
    public void SetWalkSpeed(float v) { ContractShellAttribute.NotBuilt("ActorController.SetWalkSpeed"); }
    public void PlayAnimation(string name) { ContractShellAttribute.NotBuilt("ActorController.PlayAnimation"); }
    public void QueueAnimation(string name) { ContractShellAttribute.NotBuilt("ActorController.QueueAnimation"); }
    public void OnAnimationSound(string eventName) { ContractShellAttribute.NotBuilt("ActorController.OnAnimationSound"); }
    public void HideParts() { ContractShellAttribute.NotBuilt("ActorController.HideParts"); }
    public void QueueHit(float damage, GameObject source, string kind, float delayHundredths, bool scored) { ContractShellAttribute.NotBuilt("ActorController.QueueHit"); }
    public void ProcessPendingHits() { ContractShellAttribute.NotBuilt("ActorController.ProcessPendingHits"); }
    public void TakeDamage(float amount, GameObject source, string kind, int code) { ContractShellAttribute.NotBuilt("ActorController.TakeDamage"); }
    public void TryAttack(GameObject other) { ContractShellAttribute.NotBuilt("ActorController.TryAttack"); }
    // The player died: the actor stops chasing.
    public void OnPlayerDied() { ContractShellAttribute.NotBuilt("ActorController.OnPlayerDied"); }

    // Death and remains.
    public void SetHealth(float health, int code) { ContractShellAttribute.NotBuilt("ActorController.SetHealth"); }
    public void StartDeathDelay(float delay, bool spawnRemains) { ContractShellAttribute.NotBuilt("ActorController.StartDeathDelay"); }
    public void StartFade() { ContractShellAttribute.NotBuilt("ActorController.StartFade"); }
    public void Remove() { ContractShellAttribute.NotBuilt("ActorController.Remove"); }
    public void ClearDecalsAndRemove() { ContractShellAttribute.NotBuilt("ActorController.ClearDecalsAndRemove"); }
    public void DestroyActor() { ContractShellAttribute.NotBuilt("ActorController.DestroyActor"); }
    public void Gib() { ContractShellAttribute.NotBuilt("ActorController.Gib"); }
    public void Impale() { ContractShellAttribute.NotBuilt("ActorController.Impale"); }
    public void BurnDeath() { ContractShellAttribute.NotBuilt("ActorController.BurnDeath"); }
    public void RagdollDeath() { ContractShellAttribute.NotBuilt("ActorController.RagdollDeath"); }
    public void AltDeath() { ContractShellAttribute.NotBuilt("ActorController.AltDeath"); }
}
