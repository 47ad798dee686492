using TalmarEngine;

// Drops power-up pickups from defeated enemies (at most one live pickup of each kind) and runs slow
// motion (time scale 0.4 for five seconds of game time) and the boost (every hit kills for ten).
public class PowerUpManager : MonoBehaviour
{
    public GameObject[] pickupPrefabs;
    public GameObject pickupKind1;
    public GameObject pickupKind2;
    public GameObject pickupKind3;
    public GameObject slowIndicator;
    public GameObject boostIndicator;
    public GameObject frontIndicator;
    public float dropChance = 5.0f;
    public bool slowActive;
    public float slowTimer;
    public float slowDuration = 5.0f;
    public bool boostActive;
    public float boostTimer;
    public float boostDuration = 10.0f;

    public const float SlowTimeScale = 0.4f;

    void Start()
    {
        Init();
    }

    static void SetShown(GameObject indicator, bool shown)
    {
        if (indicator && indicator.renderer)
            indicator.renderer.enabled = shown;
    }

    public void Init()
    {
        SetShown(slowIndicator, false);
        SetShown(boostIndicator, false);
        frontIndicator = slowIndicator;
    }

    static int KindOf(GameObject pickup)
    {
        PowerUpPickup behaviour = pickup ? pickup.GetComponent<PowerUpPickup>() : null;
        return behaviour ? behaviour.kind : 0;
    }

    // The live pickups (0 to 3).
    public int LiveCount
    {
        get { return (pickupKind1 ? 1 : 0) + (pickupKind2 ? 1 : 0) + (pickupKind3 ? 1 : 0); }
    }

    public void TrySpawnPickup(Vector3 position)
    {
        int roll = Random.Range(0, 100);
        if (!(dropChance >= roll) || pickupPrefabs == null || pickupPrefabs.Length == 0)
            return;
        GameObject prefab = pickupPrefabs[Random.Range(0, pickupPrefabs.Length)];
        if (!prefab)
            return;
        int kind = KindOf(prefab);
        if ((pickupKind1 && KindOf(pickupKind1) == kind) || (pickupKind2 && KindOf(pickupKind2) == kind) ||
            (pickupKind3 && KindOf(pickupKind3) == kind))
            return;
        GameObject made = Instantiate(prefab, position, prefab.transform.rotation) as GameObject;
        if (kind == 1)
            pickupKind1 = made;
        else if (kind == 2)
            pickupKind2 = made;
        else if (kind == 3)
            pickupKind3 = made;
    }

    public void StartSlowMotion()
    {
        BringIndicatorToFront(slowIndicator);
        slowActive = true;
        Time.timeScale = SlowTimeScale;
        slowTimer = 0f;
        SetShown(slowIndicator, true);
    }

    public void StartBoost()
    {
        BringIndicatorToFront(boostIndicator);
        boostActive = true;
        boostTimer = 0f;
        SetShown(boostIndicator, true);
    }

    public void BringIndicatorToFront(GameObject indicator)
    {
        if (!indicator || indicator == frontIndicator || (indicator.renderer && indicator.renderer.enabled))
            return;
        if (frontIndicator)
        {
            Vector3 front = frontIndicator.transform.position;
            frontIndicator.transform.position = indicator.transform.position;
            indicator.transform.position = front;
        }
        frontIndicator = indicator;
    }

    public bool BoostActive { get { return boostActive; } }

    // Slow motion belongs to its level: leaving the level while it runs (restart, the menu, a results
    // button, also after a pause) gives the next level the normal time scale, which only the timer
    // here would otherwise set back.
    void OnDestroy()
    {
        if (!slowActive)
            return;
        slowActive = false;
        Time.timeScale = 1.0f;
    }

    void Update()
    {
        float dt = Time.deltaTime;
        if (slowActive)
        {
            slowTimer += dt;
            if (slowTimer >= slowDuration)
            {
                slowActive = false;
                Time.timeScale = 1.0f;
                slowTimer = 0f;
                SetShown(slowIndicator, false);
                BringIndicatorToFront(boostIndicator);
            }
        }
        if (boostActive)
        {
            boostTimer += dt;
            if (boostTimer >= boostDuration)
            {
                boostActive = false;
                boostTimer = 0f;
                SetShown(boostIndicator, false);
                BringIndicatorToFront(slowIndicator);
            }
        }
    }
}
