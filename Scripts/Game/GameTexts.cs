// The game's fixed texts other than tags: one constant per role (damage kinds, level names, skins,
// shader properties, animation and action names, labels), shared by every script that uses the
// role. Constants are added as the game grows and never renamed.
public static class GameTexts
{
    // The layer the kit's controls sit on; the UI cameras cull only it. Named in the TagManager.
    public const string KitLayerName = "GameKit";
    public const int KitLayer = 8;

    // Damage kinds a hit carries.
    public const string DamageKindStandard = "standard";
    public const string DamageKindAlternate = "alternate";

    // Levels.
    public const string FirstLevelName = "Arena";
    public const string SpecialLevelName = "Bonus";

    // Player skins.
    public const string SkinA = "skinA";
    public const string SkinB = "skinB";
    public const string SkinC = "skinC";

    // Shader properties.
    public const string GlowColorProperty = "_Color";
    public const string PageTextureProperty = "_MainTex";
    public const string ReflectionTextureProperty = "_ReflectionTex";
    // The notice pop-up's backdrop colour (its alpha fades).
    public const string BackdropColorProperty = "_Color";

    // Animation and action names.
    public const string IdleAction = "idle";
    public const string StrafeLeftAction = "strafeLeft";
    public const string ContactBeginAction = "contactBegin";
    public const string ContactEndAction = "contactEnd";
    public const string DeathClip = "death";
    public const string SwitchPartName = "Lever";
    public const string SwitchOnAnimation = "switchOn";
    public const string SwitchOffAnimation = "switchOff";
    public const string ItemSecondAnimation = "second";

    // Labels and their pieces.
    public const string ScorePrefix = "Score ";
    public const string WavePrefix = "Wave ";
    public const string BreakCountdownPrefix = "Next wave in ";
    public const string AmmoSeparator = "/";
    public const string UnlimitedAmmoText = "--";
    public const string PhaseSeparator = " - ";
    public const string ConnectedWord = "connected";

    // Help pages.
    public const string DefaultHelpPage = "controls";
    public const string PracticeHelpPage = "practice";

    // Preference keys, reply markers, files and class names the game looks up by text.
    public const string LatestVersionKey = "LatestVersion";
    public const string EntryNameKey = "EntryName";
    public const string ReplyErrorMarker = "ERROR";
    public const string MovieFileSuffix = ".mp4";
    public const string RigidbodyClassName = "Rigidbody";
}
