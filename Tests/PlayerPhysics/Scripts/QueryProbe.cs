using System.Globalization;
using TalmarEngine;

// Once the crates have landed, asks the physics scene about them: a ray down onto each crate and onto
// the bare floor, a sideways sweep of the first crate, the colliders around the floor's centre; then
// halves gravity and lets the late crate fall, logging how long it takes to fall 8 m. Every line
// starts with "query".
public class QueryProbe : MonoBehaviour
{
    const int kQueryStep = 100;
    const float kLateDrop = 8.0f;

    int step;
    int released = -1;
    float releaseHeight;
    float lastHeight;
    bool timed;

    static string F(float value)
    {
        return value.ToString("F4", CultureInfo.InvariantCulture);
    }

    static string F(Vector3 v)
    {
        return F(v.x) + " " + F(v.y) + " " + F(v.z);
    }

    static void Say(string line)
    {
        Debug.Log("query " + line);
    }

    void FixedUpdate()
    {
        if (step == kQueryStep)
            AskTheScene();
        if (released >= 0)
            TimeTheLateDrop();
        ++step;
    }

    void AskTheScene()
    {
        foreach (string name in new string[] { "Crate A", "Crate B", "Crate C" })
        {
            Vector3 p = GameObject.Find(name).transform.position;
            Say("rest " + name + " " + F(p));
            Ray(name, new Vector3(p.x, 10, p.z));
        }
        Ray("floor", new Vector3(-8, 10, 5));

        Rigidbody crate = GameObject.Find("Crate A").rigidbody;
        RaycastHit hit;
        if (crate.SweepTest(Vector3.right, out hit, 10))
            Say("sweep Crate A right hit " + hit.collider.name + " at " + F(hit.distance));
        else
            Say("sweep Crate A right hit nothing");

        Collider[] around = Physics.OverlapSphere(Vector3.zero, 3);
        string names = "";
        foreach (Collider collider in around)
            names += (names.Length > 0 ? ", " : "") + collider.name;
        Say("overlap " + around.Length + " " + names);

        Physics.gravity = Physics.gravity * 0.5f;
        Say("gravity " + F(Physics.gravity));
        Rigidbody late = GameObject.Find("Late Crate").rigidbody;
        releaseHeight = lastHeight = late.position.y;
        late.isKinematic = false;
        released = step;
    }

    void Ray(string target, Vector3 origin)
    {
        RaycastHit hit;
        if (!Physics.Raycast(origin, Vector3.down, out hit))
        {
            Say("ray " + target + " hit nothing");
            return;
        }
        Say("ray " + target + " hit " + hit.collider.name + " at " + F(hit.distance) + " point " + F(hit.point) +
            " normal " + F(hit.normal) + (hit.rigidbody != null ? " body" : " static"));
    }

    // Each fixed update after the release sees one more physics step; the time the crate passes
    // 8 m below its release height is interpolated between the two steps around it.
    void TimeTheLateDrop()
    {
        float height = GameObject.Find("Late Crate").rigidbody.position.y;
        float target = releaseHeight - kLateDrop;
        if (!timed && height <= target)
        {
            float dt = Time.fixedDeltaTime;
            float before = (step - released - 1) * dt;
            float time = before + dt * (lastHeight - target) / (lastHeight - height);
            Say("late drop of " + F(kLateDrop) + " m in " + F(time) + " s");
            timed = true;
        }
        if (step == released + 150)
            Say("late rest " + F(GameObject.Find("Late Crate").transform.position));
        lastHeight = height;
    }
}
