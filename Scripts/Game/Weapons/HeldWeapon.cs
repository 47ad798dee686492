using TalmarEngine;

// What the player's weapons share in the hand: whether the player owns an upgrade of theirs, the
// offset they are held at, the fire interval they hand to the fire controls (the right stick's
// delay, found by its tag, and the game pad's) and the player's weapon display.
public static class HeldWeapon
{
    // Whether the game's preferences (on the object with their tag) own the upgrade; not without them.
    public static bool UpgradeOwned(string key)
    {
        GameObject prefsObject = GameObject.FindWithTag(GameTags.GamePrefsTag);
        GamePrefs prefs = prefsObject ? prefsObject.GetComponent<GamePrefs>() : null;
        return prefs && prefs.IsItemOwned(key);
    }

    // A weapon whose offset differs from its reference moves by it in the hand.
    public static void ApplyOffset(Transform weapon, Vector3 offset, Vector3 reference)
    {
        if (offset != reference)
            weapon.localPosition += offset;
    }

    // The right stick's fire delay, when there is a right stick.
    public static void SetStickFireDelay(float delay)
    {
        GameObject stickObject = GameObject.FindWithTag(GameTags.RightStickTag);
        VirtualStickRight stick = stickObject ? stickObject.GetComponent<VirtualStickRight>() : null;
        if (stick)
            stick.FireDelay = delay;
    }

    // A gun's control factor: the right stick's fire delay and the pad scheme's fire interval.
    public static void PushControlFactor(float factor)
    {
        SetStickFireDelay(factor);
        GameObject schemeObject = GameObject.FindWithTag(GameTags.PadSchemeTag);
        PlayerPadScheme scheme = schemeObject ? schemeObject.GetComponent<PlayerPadScheme>() : null;
        if (scheme)
            scheme.FireInterval = factor;
    }

    // The player's weapon display shows the weapon's state again (nothing without a player).
    public static void RefreshHud(GameObject player)
    {
        GameController controller = player ? player.GetComponent<GameController>() : null;
        if (controller)
            controller.UpdateWeaponHud();
    }
}
