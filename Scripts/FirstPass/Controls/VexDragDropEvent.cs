using TalmarEngine;

// The events of a control's drag and drop.
public enum VexDragDropEvent
{
    Started = 0, Moved = 1, TargetEntered = 2, TargetLeft = 3,
    CancelStarted = 4, CancelFinished = 5, Released = 6
}
