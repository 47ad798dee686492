using System.Globalization;
using TalmarEngine;

// Logs its object's position after every fixed step (bodies only) and every trigger and collision
// message it receives, with the other object's name, one line each, prefixed "probe".
public class PhysicsProbe : MonoBehaviour
{
    public int logPositions;
    int step;

    static string F(float value)
    {
        return value.ToString("F4", CultureInfo.InvariantCulture);
    }

    void FixedUpdate()
    {
        if (logPositions == 0)
            return;
        Vector3 p = transform.position;
        Debug.Log("probe step " + step + " " + name + " " + F(p.x) + " " + F(p.y) + " " + F(p.z));
        ++step;
    }

    void Say(string message, string other)
    {
        Debug.Log("probe " + name + " " + message + " " + other);
    }

    void OnCollisionEnter(Collision collision) { Say("OnCollisionEnter", collision.gameObject.name); }
    void OnCollisionStay(Collision collision) { Say("OnCollisionStay", collision.gameObject.name); }
    void OnCollisionExit(Collision collision) { Say("OnCollisionExit", collision.gameObject.name); }
    void OnTriggerEnter(Collider other) { Say("OnTriggerEnter", other.gameObject.name); }
    void OnTriggerExit(Collider other) { Say("OnTriggerExit", other.gameObject.name); }
}
