// Makes every private field of a script class serialized.
using System;

namespace TalmarEngine
{
    [AttributeUsage(AttributeTargets.Class)]
    public sealed class SerializePrivateVariables : Attribute
    {
        public SerializePrivateVariables() { }
    }
}
