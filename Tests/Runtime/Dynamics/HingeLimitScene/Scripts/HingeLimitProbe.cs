using System.Globalization;
using TalmarEngine;

// Logs its hinge's angle every 5 fixed steps ("hinge <name> step <n> angle <degrees>"). With
// limitsFromScript it gives the hinge its limits in Awake (-30 to 30 degrees, no bounce) and turns
// them on, as a script-built joint does; otherwise the limits are the stored ones.
public class HingeLimitProbe : MonoBehaviour
{
    public bool limitsFromScript;
    int step;

    void Awake()
    {
        if (!limitsFromScript)
            return;
        HingeJoint hinge = hingeJoint;
        JointLimits limits = hinge.limits;
        limits.min = -30;
        limits.max = 30;
        limits.minBounce = 0;
        limits.maxBounce = 0;
        hinge.limits = limits;
        hinge.useLimits = true;
    }

    void FixedUpdate()
    {
        if (step % 5 == 0)
            Debug.Log("hinge " + name + " step " + step + " angle " +
                      hingeJoint.angle.ToString("F3", CultureInfo.InvariantCulture));
        ++step;
    }
}
