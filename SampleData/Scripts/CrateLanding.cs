using System.Globalization;
using TalmarEngine;

// Logs its crate's first landing: what it landed on, at what height the crate's centre came to it
// and how many contact points the collision had.
public class CrateLanding : MonoBehaviour
{
    bool landed;

    void OnCollisionEnter(Collision collision)
    {
        if (landed)
            return;
        landed = true;
        Debug.Log(name + " landed on " + collision.gameObject.name + " at height " +
                  transform.position.y.ToString("F1", CultureInfo.InvariantCulture) + " with " +
                  collision.contacts.Length + " contacts");
    }
}
