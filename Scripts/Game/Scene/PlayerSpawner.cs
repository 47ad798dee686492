using TalmarEngine;

// Creates the player at start and wires it to the thumb sticks and the camera.
[ContractShell]
public class PlayerSpawner : MonoBehaviour
{
    public GameObject playerPrefab;

    void Start() { ContractShellAttribute.NotBuilt("PlayerSpawner.Start"); }
}
