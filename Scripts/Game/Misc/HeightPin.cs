using TalmarEngine;

// Keeps its object at the player's walking height, 1.0, wherever its parent takes it.
public class HeightPin : MonoBehaviour
{
    void Update()
    {
        Vector3 p = transform.position;
        transform.position = new Vector3(p.x, 1.0f, p.z);
    }
}
