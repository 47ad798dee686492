// Where a named control was last declared: its window, its control ID and its behaviour.
namespace TalmarEngine
{
    internal sealed class NamedControlEntry
    {
        public readonly int windowID;
        public readonly int controlID;
        public readonly int instanceID;

        public NamedControlEntry(int windowID, int controlID, int instanceID)
        {
            this.windowID = windowID;
            this.controlID = controlID;
            this.instanceID = instanceID;
        }
    }
}
