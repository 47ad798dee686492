// Managed wrapper of the fixed joint, which has no settings of its own.
namespace TalmarEngine
{
    public class FixedJoint : Joint
    {
        public FixedJoint() {}
    }
}
