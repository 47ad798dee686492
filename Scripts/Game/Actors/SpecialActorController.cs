using TalmarEngine;

// An enemy with deaths of its own: when it dies it plays the special death matching the standard
// death it was given, stops the clip once it has run long enough and lets its body drop.
public class SpecialActorController : ActorController
{
    public float unusedValue = 255f;
    public float corpseTimer = 5f;
    public bool deathHandled;

    public override void Update()
    {
        UpdateSpecialActor();
        if (!this)
            return;
        base.Update();
    }

    public void UpdateSpecialActor()
    {
        if (health > 0f)
            return;
        if (!deathHandled)
        {
            if (deathAnimation == GameTexts.ActorDeathAnimation)
                PlayAnimation(GameTexts.SpecialDeathAnimationA);
            else if (deathAnimation == GameTexts.ActorImpaledDeathAnimation)
                PlayAnimation(GameTexts.SpecialDeathAnimationB);
            else if (deathAnimation == GameTexts.ActorPinnedDeathAnimation)
                PlayAnimation(GameTexts.SpecialDeathAnimationC);
            DropCorpse();
            deathHandled = true;
        }
        Animation anim = animatedObject ? animatedObject.animation : null;
        if (anim)
        {
            foreach (AnimationState clip in anim)
            {
                if ((clip.name == GameTexts.SpecialDeathAnimationA && clip.time >= 3f) ||
                    (clip.name == GameTexts.SpecialDeathAnimationB && clip.time >= 4f) ||
                    (clip.name == GameTexts.SpecialDeathAnimationC && clip.time >= 3f))
                {
                    anim.Stop();
                    deathHandled = true;
                    break;
                }
            }
        }
        corpseTimer -= Time.deltaTime;
        if (corpseTimer <= 0f)
            corpseTimer = 0f;
    }

    public void DropCorpse()
    {
        if (rigidbody)
            Destroy(rigidbody);
        if (collider)
            Destroy(collider);
        SetTarget(null, true);
        Vector3 at = transform.position;
        transform.position = new Vector3(at.x, 1f, at.z);
    }
}
