// A rule attached to a script member, given as a rule of the enumeration or as free text.
using System;

namespace TalmarEngine
{
    public enum TextRule
    {
        None = 0,
        Required = 1,
        Optional = 2,
    }

    [AttributeUsage(AttributeTargets.All, AllowMultiple = true)]
    public sealed class RuleTextAttribute : Attribute
    {
        private string m_Text;

        // Stores the rule's member name.
        public RuleTextAttribute(TextRule rule) { m_Text = rule.ToString(); }

        public RuleTextAttribute(string text) { m_Text = text; }

        public override string ToString() { return m_Text; }
    }
}
