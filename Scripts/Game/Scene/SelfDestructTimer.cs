using TalmarEngine;

// Removes its object a short time after it starts.
public class SelfDestructTimer : MonoBehaviour
{
    public float timer;
    public float lifetime = 0.1f;

    void Update()
    {
        timer += Time.deltaTime;
        if (timer > lifetime)
        {
            Destroy(gameObject);
            Destroy(this);
        }
    }
}
