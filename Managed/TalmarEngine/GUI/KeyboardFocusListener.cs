// A control state object that hears when its control gains or loses keyboard focus.
namespace TalmarEngine
{
    public interface KeyboardFocusListener
    {
        void GainedControl();
        void LostControl();
    }
}
