// The network-instantiated object of the session test. Its owner (the client) moves it to the
// target and asks the server a question by RPC; the server answers the sender through
// RPC(name, info.sender, ...) and tells the owner once its copy stands at the target; the client
// quits when it has both.
using TalmarEngine;

public class SessionMover : MonoBehaviour
{
    public Vector3 target = new Vector3(3, 4, 5);
    public int question = 41;

    bool asked;
    bool answered;
    bool reached;
    bool quitting;

    void OnNetworkInstantiate(NetworkMessageInfo info)
    {
        Debug.Log(SessionStarter.Side + ": " + name + " instantiated by player " + info.sender);
    }

    void Update()
    {
        if (networkView.isMine)
            UpdateOwner();
        else if (Network.isServer && !reached && Vector3.Distance(transform.position, target) < 0.001f)
        {
            reached = true;
            Debug.Log("server: the copy reached " + Format(transform.position));
            networkView.RPC("Reached", networkView.owner, transform.position);
        }
    }

    void UpdateOwner()
    {
        transform.position = Vector3.MoveTowards(transform.position, target, 0.25f);
        if (!asked && transform.position == target)
        {
            asked = true;
            Debug.Log("client: moved to " + Format(target) + " and asks " + question);
            networkView.RPC("Ask", RpcRecipients.Server, question);
        }
        if (answered && reached && !quitting)
        {
            quitting = true;
            Debug.Log("client: quits");
            Application.Quit();
        }
    }

    static string Format(Vector3 v)
    {
        return "(" + v.x + ", " + v.y + ", " + v.z + ")";
    }

    [RPC]
    void Ask(int value, NetworkMessageInfo info)
    {
        Debug.Log("server: asked " + value + " by player " + info.sender);
        networkView.RPC("Answer", info.sender, value + 1);
    }

    [RPC]
    void Answer(int value)
    {
        answered = true;
        Debug.Log("client: answered " + value);
    }

    [RPC]
    void Reached(Vector3 position)
    {
        reached = true;
        Debug.Log("client: the server's copy reached " + Format(position));
    }
}
