// Declares components a script needs on its game object; the engine adds them with the script.
using System;

namespace TalmarEngine
{
    [AttributeUsage(AttributeTargets.Class, AllowMultiple = true)]
    public sealed class ComponentRequirement : Attribute
    {
        public Type m_Type0;
        public Type m_Type1;
        public Type m_Type2;

        public ComponentRequirement(Type requiredComponent) { m_Type0 = requiredComponent; }

        public ComponentRequirement(Type requiredComponent, Type requiredComponent2)
        {
            m_Type0 = requiredComponent;
            m_Type1 = requiredComponent2;
        }

        public ComponentRequirement(Type requiredComponent, Type requiredComponent2, Type requiredComponent3)
        {
            m_Type0 = requiredComponent;
            m_Type1 = requiredComponent2;
            m_Type2 = requiredComponent3;
        }
    }
}
