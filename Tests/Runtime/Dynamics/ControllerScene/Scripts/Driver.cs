using System.Globalization;
using TalmarEngine;

// Drives the car: motor torque on every wheel from the first frame, and every tenth fixed step the
// car's position and the first wheel's rpm and contact, one line each, prefixed "probe".
public class Driver : MonoBehaviour
{
    public float torque = 15.0f;
    int step;

    static string F(float value)
    {
        return value.ToString("F3", CultureInfo.InvariantCulture);
    }

    void Start()
    {
        foreach (WheelCollider wheel in GetComponents<WheelCollider>())
            wheel.motorTorque = torque;
    }

    void FixedUpdate()
    {
        if (step % 10 == 0)
        {
            WheelCollider[] wheels = GetComponents<WheelCollider>();
            WheelGroundHit hit;
            string ground = wheels[0].GetGroundHit(out hit) ? hit.collider.gameObject.name : "none";
            Vector3 p = transform.position;
            Debug.Log("probe car " + step + " " + F(p.x) + " " + F(p.y) + " " + F(p.z) + " rpm " + F(wheels[0].rpm) +
                      " ground " + ground);
        }
        ++step;
    }
}
