// Managed wrapper of the constant force (its members come with its script interface).
namespace TalmarEngine
{
    public class ConstantForce : Behaviour
    {
    }
}
