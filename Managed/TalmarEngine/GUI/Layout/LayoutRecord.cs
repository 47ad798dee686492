// The layout state of one behaviour or one window, kept between events: the root container of
// the last layout event, the open containers and the container of fixed screen areas.
using System.Collections.Generic;

namespace TalmarEngine
{
    internal sealed class LayoutRecord
    {
        public LayoutContainer targetContainer;
        public Stack<LayoutContainer> containerStack;
        public LayoutContainer areaContainer;

        public LayoutRecord()
        {
            targetContainer = new LayoutContainer();
            areaContainer = new LayoutContainer();
            containerStack = new Stack<LayoutContainer>();
            containerStack.Push(targetContainer);
        }

        // A copy of another record's three references.
        internal LayoutRecord(LayoutRecord other)
        {
            CopyFrom(other);
        }

        internal void CopyFrom(LayoutRecord other)
        {
            targetContainer = other.targetContainer;
            containerStack = other.containerStack;
            areaContainer = other.areaContainer;
        }
    }
}
