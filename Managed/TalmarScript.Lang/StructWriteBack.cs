// A modified value-type value that must be stored back where a dynamic member access found it.
namespace TalmarScript.Lang
{
    public abstract class StructWriteBack
    {
        protected readonly object m_Target;
        protected readonly object m_Value;

        protected StructWriteBack(object target, object value)
        {
            m_Target = target;
            m_Value = value;
        }

        // False when nothing could be stored; write-backs further out then stop.
        public abstract bool Propagate();
    }
}
