using System.Collections.Generic;
using System.Globalization;
using TalmarEngine;

// Test support for headless runs: with TALMAR_EQUIP_WEAPONS (weapon kinds, comma-separated) the
// player of every level is given those weapons in order (GameController.EquipWeapon) on the first
// frame it holds a weapon, that is once its start has equipped its own; so a run can swap weapons in
// a level that offers no second one. It rides on the play log's object. A kind that is not a whole
// number from 0 logs one line and is skipped; a kind the player has no prefab for is the player's to
// report.
public class WeaponGrant : MonoBehaviour
{
    public const string Setting = "TALMAR_EQUIP_WEAPONS";
    public const string MessagePrefix = "equip weapons: ";

    int[] m_Kinds;
    bool m_Given;

    void Awake()
    {
        var errors = new List<string>();
        m_Kinds = Parse(TestSettings.Get(Setting), errors);
        foreach (string error in errors)
            Debug.Log(error);
    }

    // The kinds of the setting's text, in order; each bad entry adds one message to errors.
    public static int[] Parse(string text, List<string> errors)
    {
        var kinds = new List<int>();
        if (text == null)
            return kinds.ToArray();
        foreach (string part in text.Split(','))
        {
            string entry = part.Trim();
            int kind;
            if (int.TryParse(entry, NumberStyles.None, CultureInfo.InvariantCulture, out kind))
                kinds.Add(kind);
            else
                errors.Add(MessagePrefix + "\"" + entry + "\" is not a weapon kind (a whole number from 0); skipped");
        }
        return kinds.ToArray();
    }

    void OnLevelWasLoaded(int level)
    {
        m_Given = false;
    }

    void Update()
    {
        if (m_Given || m_Kinds == null || m_Kinds.Length == 0)
            return;
        GameObject playerObject = GameObject.FindWithTag(GameTags.PlayerTag);
        GameController player = playerObject ? playerObject.GetComponent<GameController>() : null;
        if (!player || player.weaponSlots == null || player.weaponSlots.Length == 0 || !player.weaponSlots[0])
            return;
        m_Given = true;
        foreach (int kind in m_Kinds)
        {
            player.EquipWeapon(kind);
            if (!this || !player)
                return;
        }
    }
}
