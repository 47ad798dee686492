// Stores a value type back into a named member of its target.
using System;

namespace TalmarScript.Lang
{
    public sealed class MemberStructWriteBack : StructWriteBack
    {
        private readonly string m_Member;

        public MemberStructWriteBack(object target, string member, object value) : base(target, value)
        {
            m_Member = member;
        }

        public override bool Propagate()
        {
            if (m_Value == null || !m_Value.GetType().IsValueType)
                return false;
            try
            {
                RuntimeDispatcher.SetProperty(m_Target, m_Member, m_Value);
                return true;
            }
            catch (MissingFieldException)
            {
                return false;
            }
        }
    }
}
