using TalmarEngine;

// A character that walks from point to point along a closed path, playing its walk animation.
public class PathWalker : MonoBehaviour
{
    public Transform[] pathPoints;
    public string walkAnimation = GameTexts.WalkerAnimation;
    public Transform currentTarget;
    public float walkSpeed = 5f;
    public int pointIndex;
    public float arriveDistance = 2f;

    void Start()
    {
        BeginWalk();
    }

    public void BeginWalk()
    {
        if (pathPoints != null && pathPoints.Length > 0)
            currentTarget = pathPoints[Mathf.Clamp(pointIndex, 0, pathPoints.Length - 1)];
        Animation clips = animation;
        if (clips != null && clips[walkAnimation] != null)
        {
            clips.CrossFade(walkAnimation);
            clips[walkAnimation].speed = walkSpeed * 0.1f;
        }
    }

    public void NextPoint()
    {
        if (pathPoints == null || pathPoints.Length == 0)
            return;
        pointIndex = pointIndex + 1 >= pathPoints.Length ? 0 : pointIndex + 1;
        currentTarget = pathPoints[pointIndex];
    }

    void Update()
    {
        if (currentTarget == null)
            return;
        Vector3 delta = currentTarget.position - transform.position;
        float distance = delta.magnitude;
        transform.position += delta.normalized * walkSpeed * Time.deltaTime;
        if (distance > 0f)
            transform.forward = delta;
        if (distance < arriveDistance)
            NextPoint();
    }
}
