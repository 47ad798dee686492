using TalmarEngine;

// A script component with no behaviour of its own: it only marks its game object.
public class EmptyDialectScript : MonoBehaviour
{
    public virtual void ScriptBody()
    {
    }
}
