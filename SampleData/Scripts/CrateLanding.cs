using System.Globalization;
using TalmarEngine;

// Logs its crate's first landing: what it landed on, at what height the crate's centre came to it,
// how many contact points the collision had, and what a ray cast down from 10 m above it meets.
public class CrateLanding : MonoBehaviour
{
    bool landed;

    void OnCollisionEnter(Collision collision)
    {
        if (landed)
            return;
        landed = true;
        RaycastHit hit;
        string above = Physics.Raycast(transform.position + new Vector3(0, 10, 0), Vector3.down, out hit)
                           ? hit.collider.name + " " + hit.distance.ToString("F1", CultureInfo.InvariantCulture) + " m down"
                           : "nothing";
        Debug.Log(name + " landed on " + collision.gameObject.name + " at height " +
                  transform.position.y.ToString("F1", CultureInfo.InvariantCulture) + " with " +
                  collision.contacts.Length + " contacts; a ray from above meets " + above);
    }
}
