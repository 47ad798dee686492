using TalmarEngine;

// What a panel navigation button does with its panel manager.
public enum PanelButtonAction
{
    ShowPanel = 0, ShowPanelForwards = 1, ShowPanelBackwards = 2, HideIfShown = 3, HideCurrent = 4,
    TogglePanel = 5, NextPanel = 6, PreviousPanel = 7, ShowPanelImmediate = 8, HideCurrentImmediate = 9
}
