using TalmarEngine;

// A trigger that tells enemies apart from other objects and does nothing with them: a marker the
// level data places where enemies pass.
public class EnemyTagProbe : MonoBehaviour
{
    void OnTriggerEnter(Collider other)
    {
        if (other)
            other.CompareTag(GameTags.EnemyTag);
    }
}
