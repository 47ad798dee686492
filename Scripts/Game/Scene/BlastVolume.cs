using System.Collections;
using TalmarEngine;

// A blast volume that splits an exploding projectile's damage among the enemies inside it; big
// blasts earn achievements.
public class BlastVolume : MonoBehaviour
{
    public ArrayList insideObjects = new ArrayList();
    public float blastDamage = 1.0f;
    // Blasts that caught at least one living enemy in this run (the play log's).
    public static int blastsThisRun;

    void OnTriggerEnter(Collider other)
    {
        if (other && other.gameObject.tag == GameTags.EnemyTag)
            insideObjects.Add(other.gameObject);
    }

    void OnTriggerExit(Collider other)
    {
        if (other && other.gameObject.tag == GameTags.EnemyTag)
            insideObjects.Remove(other.gameObject);
    }

    public void Explode()
    {
        // Damage runs the actors' scripts, which may change the list: walk a copy.
        object[] inside = insideObjects.ToArray();
        int count = inside.Length;
        if (count == 0)
            return;
        float share = blastDamage / count;
        Transform parent = transform.parent;
        GameObject source = parent ? parent.gameObject : null;
        bool caughtLiving = false;
        foreach (object entry in inside)
        {
            GameObject target = entry as GameObject;
            ActorController actor = target ? target.GetComponent<ActorController>() : null;
            if (!actor)
                continue;
            if (!caughtLiving && actor.health > 0f)
            {
                caughtLiving = true;
                blastsThisRun++;
            }
            actor.TakeDamage(share, source, GameTexts.DamageBlast, -1);
        }
        if (count < 3)
            return;
        GameObject store = GameObject.FindWithTag(GameTags.AchievementStoreTag);
        AchievementRecorder recorder = store ? store.GetComponent<AchievementRecorder>() : null;
        if (!recorder)
            return;
        recorder.UnlockAchievement(GameTexts.BlastAchievementThree);
        if (count >= 5 && recorder)
            recorder.UnlockAchievement(GameTexts.BlastAchievementFive);
        if (count >= 7 && recorder)
            recorder.UnlockAchievement(GameTexts.BlastAchievementSeven);
    }
}
