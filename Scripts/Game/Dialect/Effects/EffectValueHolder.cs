using TalmarEngine;

// A behaviour that only carries three plain values (twelve bytes) for the scene; nothing reads them.
public class EffectValueHolder : MonoBehaviour
{
    public float first;
    public float second;
    public int third;

    public virtual void ScriptBody()
    {
    }
}
