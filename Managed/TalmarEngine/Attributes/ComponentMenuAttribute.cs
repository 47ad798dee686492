// Files a script under a path of the component menu.
using System;

namespace TalmarEngine
{
    [AttributeUsage(AttributeTargets.Class)]
    public sealed class ComponentMenuAttribute : Attribute
    {
        private string m_ComponentMenu;

        public ComponentMenuAttribute(string menuName) { m_ComponentMenu = menuName; }

        public string componentMenu { get { return m_ComponentMenu; } }
    }
}
