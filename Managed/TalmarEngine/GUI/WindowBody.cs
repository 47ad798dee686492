// The body of a floating window, run with the window's ID.
namespace TalmarEngine
{
    public delegate void WindowBody(int windowID);
}
