using TalmarEngine;

// Logs the first time its crate meets each other object ("query <crate> lands on <other>").
public class LandingProbe : MonoBehaviour
{
    void OnCollisionEnter(Collision collision)
    {
        Debug.Log("query " + name + " lands on " + collision.gameObject.name);
    }
}
