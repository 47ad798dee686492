using TalmarEngine;

// A trigger around the player that makes an enemy in plain view (no obstacle between them)
// the player's aim target, and clears the target once per frame when another enemy was seen last.
public class AimTargetSensor : MonoBehaviour
{
    const int kViewBlockingMask = 1 << GameTexts.ObstacleLayer;

    public GameObject player;
    public GameObject lastTarget;
    public int lastFrame;

    // The sensor hears of every enemy in its sphere every physics step.
    KeptComponent<GameController> playerController;

    public void SetPlayer(GameObject player)
    {
        this.player = player;
    }

    void OnTriggerStay(Collider other)
    {
        if (!player || !other)
            return;
        GameController controller = playerController.On(player);
        GameObject seen = other.gameObject;
        RaycastHit hit;
        if (seen.CompareTag(GameTags.EnemyTag) &&
            !Physics.RaycastBetween(player.transform.position, seen.transform.position, out hit, kViewBlockingMask))
        {
            if (controller)
                controller.aimTarget = seen;
            lastTarget = seen;
        }
        if (lastFrame < Time.frameCount)
        {
            lastFrame = Time.frameCount;
            if (lastTarget != seen && controller)
                controller.aimTarget = null;
        }
    }
}
