using TalmarEngine;

// Keeps the level camera at a fixed offset from the player and shakes it sideways on request.
public class Orbiter : MonoBehaviour
{
    public GameObject rightStick;
    public GameObject leftStick;
    public GameObject linkedObject;
    public GameObject childPrefab;
    public float childDrop = 20.0f;
    public float childForward = 10.0f;
    public Vector3 offset = new Vector3(0f, 0f, -20f);
    public bool shaking;
    public float shakeInterval = 0.05f;
    public float shakeDuration = 0.4f;
    public float shakeAmplitude = 0.5f;
    public float shakeTimer;
    public float shakeStepTimer;
    public float shakeOffset;

    // The rig's height when the level starts: the follow height is this plus offset.y, so a
    // vertical offset does not pile up call after call.
    float m_StartHeight;

    void Awake()
    {
        m_StartHeight = transform.position.y;
    }

    void Start()
    {
        linkedObject = GameObject.FindWithTag(GameTags.LinkedObjectTag);
        rightStick = GameObject.FindWithTag(GameTags.RightStickTag);
        leftStick = GameObject.FindWithTag(GameTags.LeftStickTag);
        if (childPrefab)
        {
            Vector3 p = transform.position;
            GameObject child = Instantiate(childPrefab, new Vector3(p.x, p.y - childDrop, p.z + childForward),
                                           childPrefab.transform.rotation) as GameObject;
            childPrefab = child;
            if (child)
                child.transform.parent = transform;
        }
        RemoveTouchControls();
    }

    // Off the handheld platforms the on-screen sticks and the aim hint have no finger to serve.
    void RemoveTouchControls()
    {
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        PlatformScreenInfo platform = manager ? manager.GetComponent<PlatformScreenInfo>() : null;
        if (!platform || platform.IsHandheldPlatform())
            return;
        if (rightStick)
            Destroy(rightStick);
        if (leftStick)
            Destroy(leftStick);
        GameObject aimHint = GameObject.FindWithTag(GameTags.AimHintTag);
        if (aimHint)
            Destroy(aimHint);
    }

    void Update()
    {
        if (!shaking)
            return;
        shakeTimer += Time.deltaTime;
        if (shakeTimer >= shakeDuration)
        {
            shaking = false;
            return;
        }
        shakeStepTimer += Time.deltaTime;
        if (shakeStepTimer > shakeInterval)
        {
            shakeOffset = -shakeOffset;
            shakeStepTimer = 0f;
        }
    }

    public void Shake(bool on)
    {
        shaking = on;
        shakeOffset = shakeAmplitude;
        shakeStepTimer = 0f;
        shakeTimer = 0f;
    }

    public void Follow(Vector3 target)
    {
        transform.position = new Vector3(target.x + offset.x + shakeOffset, m_StartHeight + offset.y, target.z + offset.z);
    }

    public GameObject LinkedObject { get { return linkedObject; } }
}
