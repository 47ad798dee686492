using System.Globalization;
using TalmarEngine;

// Gives its body the kick velocity at the start, then logs after every fixed step its position,
// its hinge's angle when it has one, and the step where its joint is gone; logs every
// "OnJointBreak" with the force and tries to destroy the joint at once inside it (which the step
// refuses). Every line is prefixed "probe".
public class JointProbe : MonoBehaviour
{
    public Vector3 kick;
    int step;
    bool jointed;

    static string F(float value)
    {
        return value.ToString("F4", CultureInfo.InvariantCulture);
    }

    void Start()
    {
        rigidbody.velocity = kick;
        jointed = GetComponent<Joint>() != null;
    }

    void FixedUpdate()
    {
        Vector3 p = transform.position;
        string line = "probe step " + step + " " + name + " " + F(p.x) + " " + F(p.y) + " " + F(p.z);
        if (hingeJoint != null)
            line += " angle " + F(hingeJoint.angle);
        Debug.Log(line);
        if (jointed && GetComponent<Joint>() == null)
        {
            Debug.Log("probe " + name + " joint gone at step " + step);
            jointed = false;
        }
        ++step;
    }

    void OnJointBreak(float force)
    {
        Debug.Log("probe " + name + " OnJointBreak " + F(force));
        DestroyImmediate(GetComponent<Joint>());
    }
}
