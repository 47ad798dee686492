// The engine's exception types: result code, shared default message, serialized form.
using System;
using System.Reflection;
using System.Runtime.Serialization;
using TalmarEngine;

namespace TalmarTests
{
    public class EngineExceptionTests
    {
        private static readonly Type[] Types =
        {
            typeof(TalmarException), typeof(EngineExceptionA), typeof(EngineExceptionB), typeof(EngineExceptionC)
        };

        [Test]
        public void ConstructorsSetResultCodeAndShareTheDefaultMessage()
        {
            string sharedMessage = new TalmarException().Message;
            foreach (Type type in Types)
            {
                Exception plain = (Exception)Activator.CreateInstance(type);
                Exception withMessage = (Exception)Activator.CreateInstance(type, "text");
                Exception withInner = (Exception)Activator.CreateInstance(type, "outer", new InvalidOperationException());
                Assert.AreEqual(unchecked((int)0x80004003), plain.HResult, type.Name + "()");
                Assert.AreEqual(unchecked((int)0x80004003), withMessage.HResult, type.Name + "(message)");
                Assert.AreEqual(unchecked((int)0x80004003), withInner.HResult, type.Name + "(message, inner)");
                Assert.AreEqual(sharedMessage, plain.Message, type.Name + " default message");
                Assert.AreEqual("text", withMessage.Message);
                Assert.IsTrue(withInner.InnerException is InvalidOperationException);
                Assert.IsTrue(plain is SystemException);
            }
        }

        [Test]
        public void RestoredExceptionKeepsTheStoredResultCode()
        {
            // Serialized data of an exception whose code is the class library's 0x80131501.
            SystemException source = new SystemException("stored");
            SerializationInfo info = new SerializationInfo(typeof(TalmarException), new FormatterConverter());
            StreamingContext context = new StreamingContext(StreamingContextStates.All);
            source.GetObjectData(info, context);
            foreach (Type type in Types)
            {
                ConstructorInfo ctor = type.GetConstructor(BindingFlags.Instance | BindingFlags.NonPublic, null,
                    new[] { typeof(SerializationInfo), typeof(StreamingContext) }, null);
                Exception restored = (Exception)ctor.Invoke(new object[] { info, context });
                Assert.AreEqual(unchecked((int)0x80131501), restored.HResult, type.Name);
                Assert.AreEqual("stored", restored.Message);
            }
        }
    }
}
