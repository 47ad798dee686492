// Offers a script method as an item of the script's context menu.
using System;

namespace TalmarEngine
{
    [AttributeUsage(AttributeTargets.Method)]
    public sealed class ContextMenuItemAttribute : Attribute
    {
        private string m_ItemName;

        public ContextMenuItemAttribute(string itemName) { m_ItemName = itemName; }

        public string menuItem { get { return m_ItemName; } }
    }
}
