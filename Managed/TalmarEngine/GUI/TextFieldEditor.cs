// The editing state behind one text field: the text, a cursor and a selection anchor, the field's
// rectangle and style, a scroll offset and the key table that turns key events into edit actions.
// Indexes are positions between UTF-16 code units, 0 to the text length.
using System.Collections;

namespace TalmarEngine
{
    public class TextFieldEditor : KeyboardFocusListener
    {
        private const char kLineBreak = '\n';
        private const char kTab = '\t';
        private const char kSpace = ' ';

        // Code-unit classes of the word rules.
        private const int kWordClass = 0;
        private const int kSymbolClass = 1;
        private const int kSpaceClass = 3;

        // How far right of a visual line's start its end is looked for, and how far below the
        // cursor the next line is.
        private const float kVisualLineReach = 5000f;
        private const float kLineStepExtra = 5f;

        private const string kNoActionText = "TextFieldEditor: no edit action for code ";

        // Set and read by the text field control only.
        public iPhoneKeyboard keyboard;
        public ControlContent content = new ControlContent();
        public GUIStyle style = GUIStyle.emptyStyle;
        private string m_SavedText;
        public int cursor;
        public int anchor;
        public int controlID;
        public Rect position;
        public bool multiLine;
        // Copy and cut do nothing for a password.
        public bool isPasswordField;
        public Vector2 scrollOffset;
        internal Vector2 cursorPixelPosition;
        internal Vector2 anchorPixelPosition;
        private bool m_DragSelectsUnits;
        private int m_DragStart;
        // 0 words; anything else lines.
        private byte m_DragUnit;
        private bool m_JustSelected;
        // A second cursor where a dragged selection would land; -1 for none.
        private int m_DropCursor = -1;
        private int m_SavedCursor;
        private int m_SavedAnchor;

        // Key event -> edit action code, built on first use.
        private static Hashtable s_KeyTable;

        public TextFieldEditor()
        {
            scrollOffset = new Vector2(0f, 0f);
        }

        private string text
        {
            get { return content.text ?? ""; }
            set { content.text = value; }
        }

        public int dropCursor { get { return m_DropCursor; } }

        // ---- focus --------------------------------------------------------------------------

        public void GainedControl()
        {
            if (multiLine)
                cursor = anchor = 0;
            else
                SelectEverything();
            m_DropCursor = -1;
        }

        public void LostControl()
        {
            scrollOffset = new Vector2(0f, 0f);
        }

        // ---- backup and clamps --------------------------------------------------------------

        public void SaveState()
        {
            m_SavedText = content.text;
            m_SavedCursor = cursor;
            m_SavedAnchor = anchor;
        }

        public void RestoreState()
        {
            content.text = m_SavedText;
            cursor = m_SavedCursor;
            anchor = m_SavedAnchor;
        }

        public void ClampIndices()
        {
            int length = text.Length;
            cursor = ClampToText(cursor, length);
            anchor = ClampToText(anchor, length);
            if (m_DropCursor > length)
                m_DropCursor = length;
        }

        private static int ClampToText(int index, int length)
        {
            return index < 0 ? 0 : index > length ? length : index;
        }

        // ---- queries ------------------------------------------------------------------------

        public bool selectionActive { get { return cursor != anchor; } }

        public string selectedText
        {
            get
            {
                string t = text;
                int a = ClampToText(cursor, t.Length);
                int b = ClampToText(anchor, t.Length);
                if (a == b)
                    return "";
                return a < b ? t.Substring(a, b - a) : t.Substring(b, a - b);
            }
        }

        public bool clipboardHasText { get { return !string.IsNullOrEmpty(GUIUtility.systemCopyBuffer); } }

        private int leftEnd { get { return cursor < anchor ? cursor : anchor; } }
        private int rightEnd { get { return cursor > anchor ? cursor : anchor; } }

        private void CollapseToLeft() { cursor = anchor = leftEnd; }
        private void CollapseToRight() { cursor = anchor = rightEnd; }
        private void MoveBoth(int index) { cursor = anchor = index; }

        // ---- key handling -------------------------------------------------------------------

        public bool ProcessKeyEvent(Event e)
        {
            BuildKeyTable();
            int flags = e.modifierFlags;
            e.hasFlag32 = false;
            object code = s_KeyTable[e];
            e.modifierFlags = flags;
            if (code == null)
                return false;
            PerformAction((int)code);
            return true;
        }

        // True only for the erase, cut and paste actions that changed the text.
        public bool PerformAction(int code)
        {
            switch ((EditAction)code)
            {
                case EditAction.CaretLeft: CaretLeft(); break;
                case EditAction.CaretRight: CaretRight(); break;
                case EditAction.CaretUp: CaretUp(); break;
                case EditAction.CaretDown: CaretDown(); break;
                case EditAction.CaretLineStart: CaretLineStart(); break;
                case EditAction.CaretLineEnd: CaretLineEnd(); break;
                case EditAction.CaretTextStart: MoveBoth(0); break;
                case EditAction.CaretTextEnd: MoveBoth(text.Length); break;
                case EditAction.CaretVisualLineStart: MoveBoth(VisualLineStart(leftEnd)); break;
                case EditAction.CaretVisualLineEnd: MoveBoth(VisualLineEnd(rightEnd)); break;
                case EditAction.CaretWordLeft: CaretWordLeft(); break;
                case EditAction.CaretWordRight: CaretWordRight(); break;
                case EditAction.CaretParagraphNext: CaretParagraphNext(); break;
                case EditAction.CaretParagraphPrevious: CaretParagraphPrevious(); break;
                case EditAction.CaretNextWordStart: CaretNextWordStart(); break;
                case EditAction.CaretPreviousWordEnd: CaretPreviousWordEnd(); break;
                case EditAction.ExtendLeft: ExtendLeft(); break;
                case EditAction.ExtendRight: ExtendRight(); break;
                case EditAction.ExtendUp: cursor = IndexAfterVerticalMove(-1f); break;
                case EditAction.ExtendDown: cursor = IndexAfterVerticalMove(LineStep()); break;
                case EditAction.ExtendTextStart: cursor = 0; break;
                case EditAction.ExtendTextEnd: cursor = text.Length; break;
                case EditAction.GrowVisualLineStart: GrowVisualLineStart(); break;
                case EditAction.GrowVisualLineEnd: GrowVisualLineEnd(); break;
                case EditAction.ExtendVisualLineStart: m_DropCursor = -1; cursor = VisualLineStart(cursor); break;
                case EditAction.ExtendVisualLineEnd: m_DropCursor = -1; cursor = VisualLineEnd(cursor); break;
                case EditAction.ExtendWordLeft: ExtendWordLeft(); break;
                case EditAction.ExtendWordRight: ExtendWordRight(); break;
                case EditAction.ExtendPreviousWordEnd: m_DropCursor = -1; cursor = PreviousWordEnd(cursor); break;
                case EditAction.ExtendNextWordStart: m_DropCursor = -1; cursor = NextWordStart(cursor); break;
                case EditAction.ExtendParagraphPrevious: ExtendParagraphPrevious(); break;
                case EditAction.ExtendParagraphNext: ExtendParagraphNext(); break;
                case EditAction.EraseForward: return EraseForward();
                case EditAction.EraseBackward: return EraseBackward();
                case EditAction.EraseWordBackward: return EraseWordBackward();
                case EditAction.EraseWordForward: return EraseWordForward();
                case EditAction.CutSelection: return CutSelection();
                case EditAction.CopySelection: CopySelection(); break;
                case EditAction.PasteText: return PasteText();
                case EditAction.SelectEverything: SelectEverything(); break;
                case EditAction.SelectNothing: SelectNothing(); break;
                default:
                    // Page moves (8, 9, 24, 25) and unknown codes.
                    Debug.Log(kNoActionText + code);
                    break;
            }
            return false;
        }

        // ---- caret actions ------------------------------------------------------------------

        public void CaretLeft()
        {
            if (selectionActive)
                CollapseToLeft();
            else
                MoveBoth(cursor - 1 < 0 ? 0 : cursor - 1);
            m_DropCursor = -1;
        }

        public void CaretRight()
        {
            m_DropCursor = -1;
            if (selectionActive)
            {
                CollapseToRight();
                return;
            }
            cursor++;
            ClampIndices();
            anchor = cursor;
        }

        public void CaretUp()
        {
            CollapseToRight();
            MoveBoth(IndexAfterVerticalMove(-1f));
            if (cursor <= 0)
                m_DropCursor = -1;
        }

        public void CaretDown()
        {
            CollapseToLeft();
            MoveBoth(IndexAfterVerticalMove(LineStep()));
            if (cursor == text.Length)
                m_DropCursor = -1;
        }

        public void CaretLineStart()
        {
            int p = leftEnd;
            MoveBoth(p > 0 ? LastLineBreakAtOrBefore(p - 1) + 1 : 0);
        }

        public void CaretLineEnd()
        {
            int found = NextLineBreakFrom(rightEnd);
            MoveBoth(found < 0 ? text.Length : found);
        }

        public void CaretWordLeft()
        {
            MoveBoth(PreviousSeparator(leftEnd));
        }

        public void CaretWordRight()
        {
            MoveBoth(NextSeparator(rightEnd));
            m_DropCursor = -1;
        }

        public void CaretParagraphNext()
        {
            cursor = rightEnd;
            if (cursor < text.Length)
            {
                int found = NextLineBreakFrom(cursor + 1);
                MoveBoth(found < 0 ? text.Length : found);
            }
            else
            {
                anchor = cursor;
            }
        }

        public void CaretParagraphPrevious()
        {
            cursor = leftEnd;
            if (cursor > 1)
                MoveBoth(LastLineBreakAtOrBefore(cursor - 2) + 1);
            else
                MoveBoth(0);
        }

        public void CaretNextWordStart()
        {
            m_DropCursor = -1;
            if (selectionActive)
                CaretRight();
            else
                MoveBoth(NextWordStart(cursor));
        }

        public void CaretPreviousWordEnd()
        {
            m_DropCursor = -1;
            if (selectionActive)
                CaretLeft();
            else
                MoveBoth(PreviousWordEnd(cursor));
        }

        // ---- selection actions --------------------------------------------------------------

        public void ExtendLeft()
        {
            if (m_JustSelected && cursor > anchor)
                SwapEnds();
            m_JustSelected = false;
            cursor = cursor - 1 < 0 ? 0 : cursor - 1;
        }

        public void ExtendRight()
        {
            if (m_JustSelected && cursor < anchor)
                SwapEnds();
            m_JustSelected = false;
            int length = text.Length;
            cursor = cursor + 1 > length ? length : cursor + 1;
        }

        private void SwapEnds()
        {
            int t = cursor;
            cursor = anchor;
            anchor = t;
        }

        public void GrowVisualLineStart()
        {
            m_DropCursor = -1;
            if (cursor < anchor)
            {
                cursor = VisualLineStart(cursor);
            }
            else
            {
                int old = cursor;
                cursor = VisualLineStart(anchor);
                anchor = old;
            }
        }

        public void GrowVisualLineEnd()
        {
            m_DropCursor = -1;
            if (cursor > anchor)
            {
                cursor = VisualLineEnd(cursor);
            }
            else
            {
                int old = cursor;
                cursor = VisualLineEnd(anchor);
                anchor = old;
            }
        }

        public void ExtendWordRight()
        {
            m_DropCursor = -1;
            int a = anchor;
            if (cursor < anchor)
            {
                anchor = cursor;
                CaretWordRight();
                anchor = a;
                if (anchor < cursor)
                    cursor = anchor;
            }
            else
            {
                anchor = cursor;
                CaretWordRight();
                anchor = a;
            }
        }

        public void ExtendWordLeft()
        {
            m_DropCursor = -1;
            int a = anchor;
            if (cursor > anchor)
            {
                anchor = cursor;
                CaretWordLeft();
                anchor = a;
                if (anchor > cursor)
                    cursor = anchor;
            }
            else
            {
                anchor = cursor;
                CaretWordLeft();
                anchor = a;
            }
        }

        public void ExtendParagraphNext()
        {
            m_DropCursor = -1;
            bool behind = cursor < anchor;
            if (cursor < text.Length)
            {
                int found = NextLineBreakFrom(cursor + 1);
                cursor = found < 0 ? text.Length : found;
                if (behind && cursor > anchor)
                    cursor = anchor;
            }
        }

        public void ExtendParagraphPrevious()
        {
            m_DropCursor = -1;
            bool ahead = cursor > anchor;
            if (cursor > 1)
            {
                cursor = LastLineBreakAtOrBefore(cursor - 2) + 1;
                if (ahead && cursor < anchor)
                    cursor = anchor;
            }
            else
            {
                cursor = anchor = 0;
            }
        }

        public void SelectEverything()
        {
            cursor = 0;
            anchor = text.Length;
            m_DropCursor = -1;
        }

        public void SelectNothing()
        {
            anchor = cursor;
            m_DropCursor = -1;
        }

        // ---- editing ------------------------------------------------------------------------

        public bool EraseSelection()
        {
            int length = text.Length;
            cursor = ClampToText(cursor, length);
            anchor = ClampToText(anchor, length);
            if (cursor == anchor)
                return false;
            int start = leftEnd;
            text = text.Remove(start, rightEnd - start);
            MoveBoth(start);
            m_DropCursor = -1;
            return true;
        }

        public bool EraseForward()
        {
            if (selectionActive)
                return EraseSelection();
            if (cursor >= 0 && cursor < text.Length)
            {
                text = text.Remove(cursor, 1);
                return true;
            }
            return false;
        }

        public bool EraseBackward()
        {
            if (selectionActive)
                return EraseSelection();
            if (cursor > 0 && cursor <= text.Length)
            {
                text = text.Remove(cursor - 1, 1);
                MoveBoth(cursor - 1);
                m_DropCursor = -1;
                return true;
            }
            return false;
        }

        public bool EraseWordBackward()
        {
            if (selectionActive)
                return EraseSelection();
            if (cursor <= 0 || cursor > text.Length)
                return false;
            int p = PreviousWordEnd(cursor);
            if (p == cursor)
                return false;
            text = text.Remove(p, cursor - p);
            MoveBoth(p);
            return true;
        }

        public bool EraseWordForward()
        {
            if (selectionActive)
                return EraseSelection();
            if (cursor < 0 || cursor >= text.Length)
                return false;
            int p = NextWordStart(cursor);
            text = text.Remove(cursor, p - cursor);
            return true;
        }

        public void ReplaceSelectedText(string s)
        {
            EraseSelection();
            s = s ?? "";
            text = text.Insert(cursor, s);
            MoveBoth(cursor + s.Length);
            m_DropCursor = -1;
        }

        public void InsertCharacter(char c)
        {
            ReplaceSelectedText(c.ToString());
        }

        public bool CutSelection()
        {
            if (isPasswordField)
                return false;
            CopySelection();
            return EraseSelection();
        }

        public void CopySelection()
        {
            if (selectionActive && !isPasswordField)
                GUIUtility.systemCopyBuffer = selectedText;
        }

        public bool PasteText()
        {
            string s = GUIUtility.systemCopyBuffer;
            if (string.IsNullOrEmpty(s))
                return false;
            ReplaceSelectedText(s);
            return true;
        }

        public void MoveSelectionToDropPoint()
        {
            if (m_DropCursor == -1)
                return;
            int d = ClampToText(m_DropCursor, text.Length);
            string moved = selectedText;
            text = text.Insert(d, moved);
            if (d < cursor)
            {
                cursor += moved.Length;
                anchor += moved.Length;
            }
            EraseSelection();
            MoveBoth(d);
            m_DropCursor = -1;
        }

        // ---- mouse and drag -----------------------------------------------------------------

        private int IndexAtPoint(Vector2 point)
        {
            return style.GetCursorStringIndex(position, content, point + scrollOffset);
        }

        public void PlaceCaretAt(Vector2 point)
        {
            anchor = IndexAtPoint(point);
            Event current = Event.activeEvent;
            if (current == null || !current.hasShift)
                cursor = anchor;
            ClampIndices();
        }

        public void PlaceDropCaretAt(Vector2 point)
        {
            m_DropCursor = IndexAtPoint(point);
            ClampIndices();
        }

        public bool PointInSelection(Vector2 point)
        {
            int i = IndexAtPoint(point);
            return i > leftEnd && i < rightEnd;
        }

        public void SetDragSelectsUnits(bool flag)
        {
            m_DragSelectsUnits = flag;
            m_DragStart = cursor;
        }

        public void SetDragUnit(byte unit)
        {
            m_DragUnit = unit;
        }

        public void DragSelectTo(Vector2 point)
        {
            DragSelectToIndex(IndexAtPoint(point));
        }

        // The drag step for the index under the pointer.
        internal void DragSelectToIndex(int p)
        {
            int length = text.Length;
            if (!m_DragSelectsUnits)
            {
                cursor = p;
            }
            else if (m_DragUnit == 0)
            {
                if (p < m_DragStart)
                {
                    cursor = RunEnd(p, -1);
                    anchor = RunEnd(m_DragStart, 1);
                }
                else
                {
                    if (p >= length)
                        p = length - 1;
                    cursor = RunEnd(p, 1);
                    anchor = RunEnd(m_DragStart - 1, -1);
                }
            }
            else if (p < m_DragStart)
            {
                cursor = p > 0 ? LastLineBreakAtOrBefore(p - 2) + 1 : 0;
                anchor = LastLineBreakAtOrBefore(m_DragStart);
            }
            else
            {
                int found = p < length ? NextLineBreakFrom(p + 1) : -1;
                cursor = found < 0 ? length : found + 1;
                anchor = LastLineBreakAtOrBefore(m_DragStart - 2) + 1;
            }
            // A line search that found no break before the drag start leaves the anchor at -1,
            // and a word run past the end can leave an index at the length + 1.
            ClampIndices();
        }

        public void SelectWordAtCaret()
        {
            m_DropCursor = -1;
            int length = text.Length;
            cursor = ClampToText(cursor, length);
            anchor = cursor;
            if (length == 0)
                return;
            if (cursor >= length)
                cursor = length - 1;
            if (anchor >= length)
                anchor--;
            if (cursor < anchor)
            {
                cursor = RunEnd(cursor, -1);
                anchor = RunEnd(anchor, 1);
            }
            else
            {
                cursor = RunEnd(cursor, 1);
                anchor = RunEnd(anchor, -1);
            }
            m_JustSelected = true;
        }

        public void SelectParagraphAtCaret()
        {
            m_DropCursor = -1;
            int length = text.Length;
            if (cursor < length)
            {
                int found = NextLineBreakFrom(cursor);
                cursor = found < 0 ? length : found + 1;
            }
            if (anchor != 0)
                anchor = LastLineBreakAtOrBefore(anchor - 1) + 1;
        }

        // ---- boundaries ---------------------------------------------------------------------

        public static int CharClass(char c)
        {
            if (char.IsWhiteSpace(c))
                return kSpaceClass;
            if (IsWordCharacter(c))
                return kWordClass;
            return kSymbolClass;
        }

        public static bool IsWordCharacter(char c)
        {
            return char.IsLetter(c) || char.IsDigit(c) || c == '\'';
        }

        public int NextWordStart(int p)
        {
            string t = text;
            int length = t.Length;
            p = ClampToText(p, length);
            if (p == length)
                return p;
            char c = t[p];
            int k = CharClass(c);
            if (k != kSpaceClass)
            {
                while (p < length && CharClass(t[p]) == k)
                    p++;
            }
            else if (c == kTab || c == kLineBreak)
            {
                return p + 1;
            }
            if (p == length)
                return p;
            if (t[p] == kSpace)
            {
                while (p < length && char.IsWhiteSpace(t[p]))
                    p++;
            }
            return p;
        }

        public int PreviousWordEnd(int p)
        {
            string t = text;
            p = ClampToText(p, t.Length);
            if (p == 0)
                return 0;
            p--;
            while (p > 0 && t[p] == kSpace)
                p--;
            int k = CharClass(t[p]);
            if (k != kSpaceClass)
            {
                while (p > 0 && CharClass(t[p - 1]) == k)
                    p--;
            }
            return p;
        }

        public int NextSeparator(int p)
        {
            string t = text;
            int length = t.Length;
            p = ClampToText(p, length);
            while (p < length && !IsWordCharacter(t[p]))
                p++;
            while (p < length && IsWordCharacter(t[p]))
                p++;
            return p;
        }

        public int PreviousSeparator(int p)
        {
            string t = text;
            p = ClampToText(p, t.Length) - 1;
            while (p > 0 && !IsWordCharacter(t[p]))
                p--;
            while (p >= 0 && IsWordCharacter(t[p]))
                p--;
            return p + 1;
        }

        // The end of the run of code units of p's class, walking in dir (+1 or -1).
        public int RunEnd(int p, int dir)
        {
            string t = text;
            int length = t.Length;
            if (p < 0 || p >= length)
                return p;
            int k = CharClass(t[p]);
            do
            {
                p += dir;
                if (p < 0)
                    return 0;
                if (p >= length)
                    return length;
            } while (CharClass(t[p]) == k);
            return dir > 0 ? p : p + 1;
        }

        // Index of the first line break at or after from; -1 for none.
        private int NextLineBreakFrom(int from)
        {
            string t = text;
            if (from < 0)
                from = 0;
            if (from >= t.Length)
                return -1;
            return t.IndexOf(kLineBreak, from);
        }

        // Index of the last line break at or before from; -1 for none. A search from past the end
        // starts at the last code unit.
        private int LastLineBreakAtOrBefore(int from)
        {
            string t = text;
            if (from >= t.Length)
                from = t.Length - 1;
            if (from < 0)
                return -1;
            return t.LastIndexOf(kLineBreak, from);
        }

        // ---- visual lines and vertical moves (through the style's cursor geometry) ----------

        public int VisualLineStart(int p)
        {
            Vector2 point = style.GetCursorPixelPosition(position, content, p);
            point.x = 0f;
            return style.GetCursorStringIndex(position, content, point);
        }

        public int VisualLineEnd(int p)
        {
            Vector2 point = style.GetCursorPixelPosition(position, content, p);
            point.x += kVisualLineReach;
            return style.GetCursorStringIndex(position, content, point);
        }

        private float LineStep()
        {
            return style.lineSpacing + kLineStepExtra;
        }

        private int IndexAfterVerticalMove(float dy)
        {
            cursorPixelPosition = style.GetCursorPixelPosition(position, content, cursor);
            anchorPixelPosition = style.GetCursorPixelPosition(position, content, anchor);
            Vector2 shifted = cursorPixelPosition;
            shifted.y += dy;
            return style.GetCursorStringIndex(position, content, shifted);
        }

        // ---- drawing ------------------------------------------------------------------------

        // Draws the field, scrolling the text so that the cursor stays in view.
        public void DrawField(string shownText)
        {
            string savedText = content.text;
            shownText = shownText ?? "";
            string composition = Input.compositionString;
            bool composing = !string.IsNullOrEmpty(composition);
            if (composing)
            {
                int length = shownText.Length;
                int before = ClampToText(cursor, length);
                int after = ClampToText(anchor, length);
                content.text = shownText.Substring(0, before) + composition + shownText.Substring(after);
            }
            else
            {
                content.text = shownText;
            }

            try
            {
                float lineHeight = style.lineSpacing;
                cursorPixelPosition = style.GetCursorPixelPosition(new Rect(0f, 0f, position.width, position.height), content, cursor);
                Input.compositionCursorPos = cursorPixelPosition + new Vector2(position.x, position.y + lineHeight);
                ScrollCursorIntoView(lineHeight);

                style.contentShift = new Vector2(-scrollOffset.x, -scrollOffset.y);
                style.clipShift = scrollOffset;
                if (composing)
                    style.DrawWithTextSelection(position, content, controlID, cursor, cursor + composition.Length, true);
                else
                    style.DrawWithTextSelection(position, content, controlID, cursor, anchor);
                if (m_DropCursor != -1)
                    style.DrawCursor(position, content, controlID, m_DropCursor);
            }
            finally
            {
                style.contentShift = new Vector2(0f, 0f);
                style.clipShift = new Vector2(0f, 0f);
                content.text = savedText;
            }
        }

        private void ScrollCursorIntoView(float lineHeight)
        {
            EdgeOffsets padding = style.innerPadding;
            Rect r = padding.Shrink(position);
            float left = padding.left;
            float top = padding.top;
            float bottom = padding.bottom;
            Vector2 size = style.CalcSize(content);
            Vector2 cursorAt = cursorPixelPosition;

            if (size.x < r.width)
            {
                scrollOffset.x = 0f;
            }
            else
            {
                if (cursorAt.x + 1f > scrollOffset.x + r.width)
                    scrollOffset.x = cursorAt.x - r.width;
                if (cursorAt.x < scrollOffset.x + left)
                    scrollOffset.x = cursorAt.x - left;
            }

            if (size.y < r.height)
            {
                scrollOffset.y = 0f;
            }
            else
            {
                if (cursorAt.y + lineHeight > scrollOffset.y + r.height + top)
                    scrollOffset.y = cursorAt.y - r.height - top + lineHeight;
                if (cursorAt.y < scrollOffset.y + top)
                    scrollOffset.y = cursorAt.y - top;
            }

            if (scrollOffset.y > 0f && size.y - scrollOffset.y < r.height)
                scrollOffset.y = size.y - r.height - top - bottom;
            if (scrollOffset.y < 0f)
                scrollOffset.y = 0f;
        }

        // ---- key table ----------------------------------------------------------------------

        private static void BuildKeyTable()
        {
            if (s_KeyTable != null)
                return;
            s_KeyTable = CreateKeyTable((int)Application.platform);
        }

        // Platforms whose bindings use the control key for words and paragraphs.
        private static bool UsesControlKeyBindings(int platform)
        {
            return platform == 2 || platform == 5 || platform == 7;
        }

        // The bindings for a platform code; BuildKeyTable keeps the one for this player.
        internal static Hashtable CreateKeyTable(int platform)
        {
            Hashtable table = new Hashtable();
            BindKey(table, "left", EditAction.CaretLeft);
            BindKey(table, "right", EditAction.CaretRight);
            BindKey(table, "up", EditAction.CaretUp);
            BindKey(table, "down", EditAction.CaretDown);
            BindKey(table, "#left", EditAction.ExtendLeft);
            BindKey(table, "#right", EditAction.ExtendRight);
            BindKey(table, "#up", EditAction.ExtendUp);
            BindKey(table, "#down", EditAction.ExtendDown);
            BindKey(table, "delete", EditAction.EraseForward);
            BindKey(table, "backspace", EditAction.EraseBackward);
            BindKey(table, "#backspace", EditAction.EraseBackward);

            if (UsesControlKeyBindings(platform))
            {
                BindKey(table, "home", EditAction.CaretVisualLineStart);
                BindKey(table, "end", EditAction.CaretVisualLineEnd);
                BindKey(table, "^left", EditAction.CaretWordLeft);
                BindKey(table, "^right", EditAction.CaretWordRight);
                BindKey(table, "^up", EditAction.CaretParagraphPrevious);
                BindKey(table, "^down", EditAction.CaretParagraphNext);
                BindKey(table, "%left", EditAction.CaretPreviousWordEnd);
                BindKey(table, "%right", EditAction.CaretNextWordStart);
                BindKey(table, "%up", EditAction.CaretParagraphPrevious);
                BindKey(table, "%down", EditAction.CaretParagraphNext);
                BindKey(table, "#^left", EditAction.ExtendPreviousWordEnd);
                BindKey(table, "#^right", EditAction.ExtendNextWordStart);
                BindKey(table, "#^up", EditAction.ExtendParagraphPrevious);
                BindKey(table, "#^down", EditAction.ExtendParagraphNext);
                BindKey(table, "#home", EditAction.ExtendVisualLineStart);
                BindKey(table, "#end", EditAction.ExtendVisualLineEnd);
                BindKey(table, "^delete", EditAction.EraseWordForward);
                BindKey(table, "^backspace", EditAction.EraseWordBackward);
                BindKey(table, "^a", EditAction.SelectEverything);
                BindKey(table, "^x", EditAction.CutSelection);
                BindKey(table, "^c", EditAction.CopySelection);
                BindKey(table, "^v", EditAction.PasteText);
                BindKey(table, "#delete", EditAction.CutSelection);
                BindKey(table, "^insert", EditAction.CopySelection);
                BindKey(table, "#insert", EditAction.PasteText);
                return table;
            }

            BindKey(table, "%left", EditAction.CaretVisualLineStart);
            BindKey(table, "%right", EditAction.CaretVisualLineEnd);
            BindKey(table, "&left", EditAction.CaretWordLeft);
            BindKey(table, "&right", EditAction.CaretWordRight);
            BindKey(table, "&up", EditAction.CaretParagraphPrevious);
            BindKey(table, "&down", EditAction.CaretParagraphNext);
            BindKey(table, "^left", EditAction.CaretVisualLineStart);
            BindKey(table, "^right", EditAction.CaretVisualLineEnd);
            BindKey(table, "home", EditAction.CaretTextStart);
            BindKey(table, "end", EditAction.CaretTextEnd);
            BindKey(table, "#home", EditAction.ExtendTextStart);
            BindKey(table, "#end", EditAction.ExtendTextEnd);
            BindKey(table, "#%left", EditAction.GrowVisualLineStart);
            BindKey(table, "#%right", EditAction.GrowVisualLineEnd);
            BindKey(table, "#&up", EditAction.ExtendParagraphPrevious);
            BindKey(table, "#&down", EditAction.ExtendParagraphNext);
            BindKey(table, "#&left", EditAction.ExtendWordLeft);
            BindKey(table, "#&right", EditAction.ExtendWordRight);
            BindKey(table, "#^up", EditAction.ExtendParagraphPrevious);
            BindKey(table, "#^down", EditAction.ExtendParagraphNext);
            BindKey(table, "#^left", EditAction.GrowVisualLineStart);
            BindKey(table, "#^right", EditAction.GrowVisualLineEnd);
            BindKey(table, "#%up", EditAction.ExtendTextStart);
            BindKey(table, "#%down", EditAction.ExtendTextEnd);
            BindKey(table, "%a", EditAction.SelectEverything);
            BindKey(table, "%x", EditAction.CutSelection);
            BindKey(table, "%c", EditAction.CopySelection);
            BindKey(table, "%v", EditAction.PasteText);
            BindKey(table, "^d", EditAction.EraseForward);
            BindKey(table, "^h", EditAction.EraseBackward);
            BindKey(table, "^b", EditAction.CaretLeft);
            BindKey(table, "^f", EditAction.CaretRight);
            BindKey(table, "^a", EditAction.CaretLineStart);
            BindKey(table, "^e", EditAction.CaretLineEnd);
            BindKey(table, "&delete", EditAction.EraseWordForward);
            BindKey(table, "&backspace", EditAction.EraseWordBackward);
            return table;
        }

        // A later binding of an equal event replaces the earlier one.
        private static void BindKey(Hashtable table, string keyDescription, EditAction action)
        {
            table[Event.FromKeyDescription(keyDescription)] = (int)action;
        }
    }
}
