// Exception type of the engine's managed API.
using System;
using System.Runtime.Serialization;

namespace TalmarEngine
{
    [Serializable]
    public class EngineExceptionC : SystemException
    {
        private const int Result = unchecked((int)0x80004003);

        public EngineExceptionC() : base(EngineExceptionMessages.Default) { HResult = Result; }

        public EngineExceptionC(string message) : base(message) { HResult = Result; }

        public EngineExceptionC(string message, Exception innerException) : base(message, innerException) { HResult = Result; }

        protected EngineExceptionC(SerializationInfo info, StreamingContext context) : base(info, context) { }
    }
}
