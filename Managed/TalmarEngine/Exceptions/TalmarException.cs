// Exception type of the engine's managed API.
using System;
using System.Runtime.Serialization;

namespace TalmarEngine
{
    [Serializable]
    public class TalmarException : SystemException
    {
        private const int Result = unchecked((int)0x80004003);

        public TalmarException() : base(EngineExceptionMessages.Default) { HResult = Result; }

        public TalmarException(string message) : base(message) { HResult = Result; }

        public TalmarException(string message, Exception innerException) : base(message, innerException) { HResult = Result; }

        protected TalmarException(SerializationInfo info, StreamingContext context) : base(info, context) { }
    }
}
