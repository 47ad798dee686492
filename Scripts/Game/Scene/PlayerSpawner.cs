using TalmarEngine;

// Creates the player and wires it to the thumb sticks, the camera rig and the level hub. It does
// so as the level wakes, before any behaviour starts, so that every start-time lookup of the player
// (sticks, raycaster, hub, results) finds it.
public class PlayerSpawner : MonoBehaviour
{
    public GameObject playerPrefab;

    void Awake()
    {
        if (!playerPrefab)
            return;
        GameObject player = Instantiate(playerPrefab, transform.position, transform.rotation) as GameObject;
        if (!player)
            return;
        GameObject leftObject = GameObject.FindWithTag(GameTags.LeftStickTag);
        GameObject rightObject = GameObject.FindWithTag(GameTags.RightStickTag);
        GameObject orbiter = GameObject.FindWithTag(GameTags.CameraRigTag);
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        VirtualStickLeft left = leftObject ? leftObject.GetComponent<VirtualStickLeft>() : null;
        if (left)
            left.playerObject = player;
        VirtualStickRight right = rightObject ? rightObject.GetComponent<VirtualStickRight>() : null;
        if (right)
            right.playerObject = player;
        GameController controller = player.GetComponent<GameController>();
        if (controller)
            controller.orbiterObject = orbiter;
        LevelState level = manager ? manager.GetComponent<LevelState>() : null;
        if (level)
            level.playerObject = player;
    }
}
