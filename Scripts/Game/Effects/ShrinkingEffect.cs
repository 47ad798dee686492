using TalmarEngine;

// Shrinks an effect flat and pulls it to its parent until it vanishes.
public class ShrinkingEffect : MonoBehaviour
{
    public GameObject followTarget;
    public float age;
    public float minAge = 0.05f;
    public Vector3 scale;
    public float shrinkRate = 17.5f;
    public float pullSpeed = 7.0f;

    public void SetFollowTarget(GameObject target) { followTarget = target; }

    void Start()
    {
        scale = transform.localScale;
    }

    void Update()
    {
        float dt = Time.deltaTime;
        scale.x = Mathf.Max(scale.x - shrinkRate * dt, 0f);
        scale.z = Mathf.Max(scale.z - shrinkRate * dt, 0f);
        scale.y = Mathf.Max(scale.y, 0f);
        transform.localScale = scale;
        Transform parent = transform.parent;
        if (parent)
        {
            Vector3 toParent = parent.position - transform.position;
            transform.position += toParent.normalized * pullSpeed * dt;
        }
        age += dt;
        if (age > minAge && (scale.x <= 0f || scale.z <= 0f))
        {
            EmitterEffects.DestroyEffect(this);
            return;
        }
    }

    void LateUpdate()
    {
        if (followTarget)
            transform.position = followTarget.transform.position;
    }
}
