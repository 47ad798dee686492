// Base class of script objects that live without a game object.
namespace TalmarEngine
{
    public class ScriptableObject : Object
    {
    }
}
