using TalmarEngine;

// The looks of a push button, used as indexes into its per-state arrays.
public enum ButtonState { Normal = 0, Over = 1, Active = 2, Disabled = 3 }
