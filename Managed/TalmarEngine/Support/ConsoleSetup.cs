// Installs the engine's log writer as the console output.
namespace TalmarEngine
{
    internal static class ConsoleSetup
    {
        internal static void Install()
        {
            TalmarLogWriter.Init();
        }
    }
}
