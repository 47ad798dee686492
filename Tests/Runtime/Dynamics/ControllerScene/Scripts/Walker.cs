using System.Globalization;
using TalmarEngine;

// Walks its character controller forward with SimpleMove, logging every tenth frame its position,
// whether it is grounded and its collision flags, and each "OnControllerColliderHit" once per object
// it touches, one line each, prefixed "probe".
public class Walker : MonoBehaviour
{
    public float speed = 2.0f;
    int frame;
    string lastHit = "";

    static string F(float value)
    {
        return value.ToString("F3", CultureInfo.InvariantCulture);
    }

    void Update()
    {
        CharacterController controller = (CharacterController)GetComponent(typeof(CharacterController));
        controller.SimpleMove(new Vector3(0, 0, speed));
        if (frame % 10 == 0)
        {
            Vector3 p = transform.position;
            Debug.Log("probe walker " + frame + " " + F(p.x) + " " + F(p.y) + " " + F(p.z) + " " +
                      (controller.isGrounded ? "grounded" : "air") + " " + (int)controller.collisionFlags);
        }
        ++frame;
    }

    void OnControllerColliderHit(ControllerColliderHit hit)
    {
        string other = hit.gameObject.name;
        if (other == lastHit)
            return;
        lastHit = other;
        Debug.Log("probe hit " + other + " push " + (hit.push ? "true" : "false") + " length " + F(hit.motionLength));
    }
}
