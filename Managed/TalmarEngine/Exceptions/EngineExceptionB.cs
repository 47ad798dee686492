// Exception type of the engine's managed API.
using System;
using System.Runtime.Serialization;

namespace TalmarEngine
{
    [Serializable]
    public class EngineExceptionB : SystemException
    {
        private const int Result = unchecked((int)0x80004003);

        public EngineExceptionB() : base(EngineExceptionMessages.Default) { HResult = Result; }

        public EngineExceptionB(string message) : base(message) { HResult = Result; }

        public EngineExceptionB(string message, Exception innerException) : base(message, innerException) { HResult = Result; }

        protected EngineExceptionB(SerializationInfo info, StreamingContext context) : base(info, context) { }
    }
}
