using System.Globalization;
using TalmarEngine;

// Logs each collision of its body with what it met, its height then and the first contact's
// height, and after 250 fixed steps where the body came to rest.
public class DropProbe : MonoBehaviour
{
    int steps;

    void OnCollisionEnter(Collision collision)
    {
        float contact = collision.contacts.Length > 0 ? collision.contacts[0].point.y : float.NaN;
        Debug.Log(name + " OnCollisionEnter " + collision.gameObject.name + " at " + F(transform.position.y) +
                  " contact " + F(contact));
    }

    void FixedUpdate()
    {
        if (++steps == 250)
            Debug.Log(name + " rests at " + F(transform.position.x) + " " + F(transform.position.y) + " " +
                      F(transform.position.z));
    }

    static string F(float value)
    {
        return value.ToString("F3", CultureInfo.InvariantCulture);
    }
}
