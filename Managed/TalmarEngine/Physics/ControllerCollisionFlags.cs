// What a character controller's move touched.
namespace TalmarEngine
{
    public enum ControllerCollisionFlags
    {
        None = 0,
        Sides = 1,
        Above = 2,
        Below = 4,
    }
}
