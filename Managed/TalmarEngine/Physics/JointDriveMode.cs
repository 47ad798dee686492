// The drive type bits of a joint drive.
namespace TalmarEngine
{
    public enum JointDriveMode
    {
        None = 0,
        Position = 1,
        Velocity = 2,
        PositionAndVelocity = 3,
    }
}
