using TalmarEngine;

// A control that can take the keyboard focus and edit text.
public interface IKeyFocusable
{
    void LostFocus();
    string SetInputText(string text, ref int insertion);
    string GetInputText(ref KEYBOARD_INFO info);
    void Commit();
    void SetCommitDelegate(CommitDelegate del);
    string Content { get; }
    void MoveInsertionUp();
    void MoveInsertionDown();
}
