using TalmarEngine;

// The game's tags: one constant per role, used by every script and by the level data (which names
// them in "m_Tag"). Every value is a tag of the game bundle's TagManager. Constants are added as
// the game grows and never renamed.
public static class GameTags
{
    // The player: the object carrying the GameController (the engine's built-in tag).
    public const string PlayerTag = "Player";
    // The level object: WaveSpawner, LevelState, PlatformScreenInfo, UseButton, IntermissionScreen,
    // HudController, LightingSwitcher.
    public const string ManagerTag = "GameManager";
    public const string GamePrefsTag = "GamePrefs";
    public const string PauseTag = "Pause";
    // The level's Orbiter; in the menu the CameraRigB and MenuPadNavigator.
    public const string CameraRigTag = "CameraRig";
    public const string PadSchemeTag = "PadScheme";
    public const string LeftStickTag = "LeftStick";
    public const string RightStickTag = "RightStick";
    public const string AchievementStoreTag = "AchievementStore";
    public const string NoticeTag = "Notice";
    public const string EnemyTag = "Enemy";
    public const string TurboIndicatorTag = "TurboIndicator";
    public const string InteractBoostIndicatorTag = "InteractBoostIndicator";
    public const string MoneyLabelTag = "MoneyLabel";
    // HUD objects.
    public const string ScoreLabelTag = "ScoreLabel";
    public const string AmmoLabelTag = "AmmoLabel";
    public const string PrimaryIconTag = "PrimaryIcon";
    public const string SecondaryIconTag = "SecondaryIcon";
    public const string HealthBarTag = "HealthBar";
    public const string ArmorBarTag = "ArmorBar";

    // Roles named by the menus, services and level props.
    public const string HudTag = "Hud";
    public const string MainMenuTag = "MainMenu";
    public const string ResultsTag = "Results";
    public const string BarricadeTag = "Barricade";
    public const string BarricadeZoneTag = "BarricadeZone";
    public const string PowerUpTag = "PowerUp";
    public const string OfferWallTag = "OfferWall";
    public const string LoaderTag = "Loader";
    public const string PauseLockTag = "PauseLock";
    public const string SwapButtonTag = "SwapButton";
    public const string ResumeButtonTag = "ResumeButton";
    public const string QuitButtonTag = "QuitButton";
    public const string RestartButtonTag = "RestartButton";
    public const string MenuButtonTag = "MenuButton";
    public const string PauseButtonTag = "PauseButton";
    public const string PauseBackdropTag = "PauseBackdrop";
    public const string RaisedPanelTag = "RaisedPanel";
    public const string PlacerTag = "Placer";
    public const string PersistentObjectTag = "PersistentObject";
    // The six kinds of object the pickup manager can offer when the player comes within reach.
    public const string GateReachTag = "ReachGate";
    public const string WeaponStationReachTag = "ReachWeaponStation";
    public const string WeaponCrateReachTag = "ReachWeaponCrate";
    public const string AnimatedPartReachTag = "ReachAnimatedPart";
    public const string EventRelayReachTag = "ReachEventRelay";
    public const string ScoreTriggerReachTag = "ReachScoreTrigger";

    // Roles of the waves, HUD pages, pads and effects.
    public const string BreakBannerTag = "BreakBanner";
    public const string WaveLabelTag = "WaveLabel";
    public const string AimHintTag = "AimHint";
    public const string SelectorTag = "Selector";
    public const string ToggleListTag = "ToggleList";
    public const string ControlsCameraTag = "ControlsCamera";
    public const string ReflectionTag = "Reflection";
    public const string EffectSurfaceTag = "EffectSurface";
    public const string HelpDisplayTag = "HelpDisplay";
    public const string LinkedObjectTag = "LinkedObject";

    // The intermission screen's backdrop, overlay, countdown label and button.
    public const string IntermissionBackdropTag = "IntermissionBackdrop";
    public const string IntermissionOverlayTag = "IntermissionOverlay";
    public const string CountdownLabelTag = "CountdownLabel";
    public const string IntermissionButtonTag = "IntermissionButton";
    // The repair hint shown at a broken barricade.
    public const string RepairHintTag = "RepairHint";
    // The results panel's buttons and the HUD fire button it hides.
    public const string ContinueButtonTag = "ContinueButton";
    public const string RetryButtonTag = "RetryButton";
    public const string ResultsQuitButtonTag = "ResultsQuitButton";
    public const string SubmitNameButtonTag = "SubmitNameButton";
    public const string SkipNameButtonTag = "SkipNameButton";
    public const string FireButtonTag = "FireButton";
    // The use button's caption and the button itself.
    public const string UseCaptionTag = "UseCaption";
    public const string UseButtonTag = "UseButton";
    // The engine's own tag of an object without one (a dropped copy of a kept object takes it).
    public const string UntaggedTag = "Untagged";

    // The object with the tag, or null when no object has it or the bundle does not define it (a
    // scene that borrows one of the game's components without the game's tags): for components
    // whose tagged partner is optional.
    public static GameObject FindOptional(string tag)
    {
        try
        {
            return GameObject.FindWithTag(tag);
        }
        catch (TalmarException)
        {
            return null;
        }
    }
}
