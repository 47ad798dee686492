using TalmarEngine;

// The visible shot of a weapon, carrying the weapon data that launchers read from the prefab. It
// flies straight, ends by age, on arrival near its target point or on a trigger contact, leaves
// its impact effect once and removes itself; the damage itself travels as a queued hit.
public class ProjectileBase : MonoBehaviour
{
    // The layers whose colliders end a flight: the level's walls and its solid props.
    const int kWallLayer = GameTexts.ObstacleLayer;
    const int kPropLayer = 14;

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
        get { return kind; }
        set { kind = value; }
    }

    public void SetDirection(Vector3 value) { direction = value; }
    public void SetTargetPoint(Vector3 value) { targetPoint = value; }
    public void SetSuppressImpact(bool value) { suppressImpact = value; }
    public void SetFinished(bool value) { finished = value; }

    // The reserve limit: doubled for owners of the projectile's item key; an unlimited reserve
    // (-1) stays unlimited.
    public int GetMaxReserveAmmo()
    {
        if (maxReserveAmmo < 0 || string.IsNullOrEmpty(itemKey))
            return maxReserveAmmo;
        return HeldWeapon.UpgradeOwned(itemKey) ? maxReserveAmmo * 2 : maxReserveAmmo;
    }

    public void SetPosition(Vector3 position)
    {
        transform.position = position;
    }

    public virtual void Explode()
    {
        Destroy(gameObject);
        if (rigidbody)
            Destroy(rigidbody);
        Destroy(this);
    }

    void Start()
    {
        playerObject = GameObject.FindWithTag(GameTags.PlayerTag);
        spread.x = Random.Range(-0.1f, 0.1f);
        spread.z = Random.Range(-0.1f, 0.1f);
    }

    void Update()
    {
        float dt = Time.deltaTime;
        age += dt;
        if (age > lifetime)
            finished = true;
        if (targetPoint != noTargetPoint && Vector3.Distance(transform.position, targetPoint) < arrivalDistance)
            finished = true;
        if (finished)
        {
            PlaceImpact();
            Explode();
            return;
        }
        Vector3 heading = direction.normalized;
        Vector3 position = transform.position + heading * (speed * dt);
        if (kind == 1 || kind == 2)
            position += heading + spread;
        transform.position = position;
    }

    // The impact effect, once, pulled towards the player and turned like it. Without a player it
    // stands where the projectile ended, unturned.
    void PlaceImpact()
    {
        if (suppressImpact || !impactPrefab || impactEffect)
            return;
        Vector3 position = transform.position;
        Quaternion rotation = Quaternion.identity;
        if (playerObject)
        {
            Vector3 toPlayer = playerObject.transform.position - position;
            position += toPlayer.normalized * impactOffset;
            rotation = playerObject.transform.rotation;
        }
        impactEffect = Instantiate(impactPrefab, position, rotation) as GameObject;
    }

    void OnTriggerEnter(Collider other)
    {
        if (finished || !other)
            return;
        suppressImpact = false;
        GameObject touched = other.gameObject;
        if (touched.CompareTag(GameTags.PlayerTag) && playerObject)
            finished = true;
        if (touched.CompareTag(GameTags.EffectSurfaceTag))
        {
            Reparenter surface = touched.GetComponent<Reparenter>();
            if (surface)
                surface.Spawn();
            finished = true;
        }
        if (touched && (touched.layer == kWallLayer || touched.layer == kPropLayer))
            finished = true;
    }
}
