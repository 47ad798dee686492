using TalmarEngine;

// Filters the text typed into a text field and answers the text to keep.
public delegate string ValidationDelegate(UITextField field, string text);
