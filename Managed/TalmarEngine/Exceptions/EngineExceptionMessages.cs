// The default message shared by the engine's exception types.
namespace TalmarEngine
{
    internal static class EngineExceptionMessages
    {
        public const string Default = "An engine operation failed.";
    }
}
