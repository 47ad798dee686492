using TalmarEngine;

// A dropped power-up: spins, blinks in its last three seconds, expires after twelve and applies its
// power-up (1 slow motion, 2 weapon refill, 3 boost) when the player touches it.
public class PowerUpPickup : MonoBehaviour
{
    public GameObject powerUpManager;
    public GameObject expireEffect;
    public GameObject collectEffectA;
    public GameObject collectEffectB;
    public int kind;
    public float pulseSpeed = 1.0f;
    public Color color = new Color(1f, 0.27f, 0f, 1f);
    public bool fadingOut = true;
    public bool spinUp = true;
    public float age;
    public float lifetime = 12.0f;
    public float warningTime = 3.0f;

    void Start()
    {
        Init();
    }

    public void Init()
    {
        powerUpManager = GameObject.FindWithTag(GameTags.PowerUpTag);
    }

    void Update()
    {
        float dt = Time.deltaTime;
        transform.Rotate(spinUp ? Vector3.up : Vector3.forward, 15f * dt);
        age += dt;
        if (age > lifetime - warningTime)
        {
            float step = pulseSpeed * dt;
            if (fadingOut)
            {
                color.a -= step;
                if (color.a < 0f)
                    fadingOut = false;
            }
            else
            {
                color.a += step;
                if (color.a > 1f)
                    fadingOut = true;
            }
            Renderer shown = renderer;
            if (shown && shown.material)
                shown.material.SetColor(GameTexts.PickupBlinkProperty, color);
        }
        if (age > lifetime)
            Expire();
    }

    void OnTriggerEnter(Collider other)
    {
        if (other && other.gameObject.tag == GameTags.PlayerTag)
            Collect();
    }

    public void Collect()
    {
        if (!powerUpManager)
            return;
        PowerUpManager manager = powerUpManager.GetComponent<PowerUpManager>();
        if (kind == 1)
        {
            if (manager)
                manager.StartSlowMotion();
        }
        else if (kind == 2)
        {
            GameObject player = GameObject.FindWithTag(GameTags.PlayerTag);
            GameController controller = player ? player.GetComponent<GameController>() : null;
            if (controller)
                controller.ReequipWeapons();
        }
        else if (kind == 3)
        {
            if (manager)
                manager.StartBoost();
        }
        if (!this)
            return;
        if (collectEffectA && collectEffectB)
        {
            Instantiate(collectEffectA, transform.position, transform.rotation);
            Instantiate(collectEffectB, transform.position, transform.rotation);
        }
        Expire();
    }

    public void Expire()
    {
        if (expireEffect)
            Instantiate(expireEffect, transform.position, transform.rotation);
        Destroy(gameObject);
        Destroy(this);
    }
}
