// Exception type of the engine's managed API.
using System;
using System.Runtime.Serialization;

namespace TalmarEngine
{
    [Serializable]
    public class EngineExceptionA : SystemException
    {
        private const int Result = unchecked((int)0x80004003);

        public EngineExceptionA() : base(EngineExceptionMessages.Default) { HResult = Result; }

        public EngineExceptionA(string message) : base(message) { HResult = Result; }

        public EngineExceptionA(string message, Exception innerException) : base(message, innerException) { HResult = Result; }

        protected EngineExceptionA(SerializationInfo info, StreamingContext context) : base(info, context) { }
    }
}
