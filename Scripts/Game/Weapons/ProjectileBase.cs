using TalmarEngine;

// The visible shot of a weapon, carrying the weapon data that launchers read from the prefab.
[ContractShell]
public class ProjectileBase : MonoBehaviour
{
    public GameObject playerObject;
    public string damageKind = GameTexts.DamageKindStandard;
    public GameObject impactPrefab;
    public GameObject impactEffect;
    public int kind;
    public float damage = 1.0f;
    public int maxReserveAmmo = -1;
    public int clipSize = 15;
    public float reloadTime = 5.0f;
    public Vector3 direction;
    public bool finished;
    public bool suppressImpact;
    public float impactOffset;
    public Vector3 noTargetPoint;
    public float speed = 100.0f;
    public Vector3 spread;
    public float lifetime = 1.5f;
    public float age;
    public Vector3 targetPoint;
    public float arrivalDistance = 10.0f;
    // Item key whose ownership doubles the reserve-ammunition limit.
    public string itemKey;

    public int Kind
    {
        get { return ContractShellAttribute.NotBuilt<int>("ProjectileBase.Kind"); }
        set { ContractShellAttribute.NotBuilt("ProjectileBase.Kind"); }
    }

    public void SetDirection(Vector3 value) { ContractShellAttribute.NotBuilt("ProjectileBase.SetDirection"); }
    public void SetTargetPoint(Vector3 value) { ContractShellAttribute.NotBuilt("ProjectileBase.SetTargetPoint"); }
    public void SetSuppressImpact(bool value) { ContractShellAttribute.NotBuilt("ProjectileBase.SetSuppressImpact"); }
    public void SetFinished(bool value) { ContractShellAttribute.NotBuilt("ProjectileBase.SetFinished"); }
    public int GetMaxReserveAmmo() { return ContractShellAttribute.NotBuilt<int>("ProjectileBase.GetMaxReserveAmmo"); }
    public void SetPosition(Vector3 position) { ContractShellAttribute.NotBuilt("ProjectileBase.SetPosition"); }
    public virtual void Explode() { ContractShellAttribute.NotBuilt("ProjectileBase.Explode"); }

    void Start() { ContractShellAttribute.NotBuilt("ProjectileBase.Start"); }
    void Update() { ContractShellAttribute.NotBuilt("ProjectileBase.Update"); }
    void OnTriggerEnter(Collider other) { ContractShellAttribute.NotBuilt("ProjectileBase.OnTriggerEnter"); }
}
