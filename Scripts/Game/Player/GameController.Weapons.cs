using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// The player's two weapon slots.
public partial class GameController
{
    // ---- The two weapon slots ----

    Transform MountTransform()
    {
        return weaponMount ? weaponMount.transform : transform;
    }

    // True when the kind indexes both weaponPrefabs (with a prefab) and weaponIcons; logs one error
    // naming the kind and the player otherwise.
    bool IsKnownWeaponKind(int kind)
    {
        int prefabs = weaponPrefabs != null ? weaponPrefabs.Length : 0;
        int icons = weaponIcons != null ? weaponIcons.Length : 0;
        if (kind >= 0 && kind < prefabs && kind < icons && weaponPrefabs[kind])
            return true;
        Debug.LogError("GameController: weapon kind " + kind + " of player " + name + " has no prefab and icon (" +
                       prefabs + " weapon prefabs, " + icons + " weapon icons); nothing is equipped");
        return false;
    }

    void CreateWeapon(int slot, int kind)
    {
        GameObject prefab = weaponPrefabs[kind];
        Transform mount = MountTransform();
        GameObject clone = Instantiate(prefab, mount.position, prefab.transform.rotation) as GameObject;
        weaponSlots[slot] = clone;
        if (!clone)
            return;
        mount.rotation = Quaternion.identity;
        clone.transform.rotation = prefab.transform.rotation;
        clone.transform.parent = mount;
        bool inHand = slot == 0;
        PlayerGun gun = clone.GetComponent<PlayerGun>();
        FuelWeapon fuel = clone.GetComponent<FuelWeapon>();
        TrapLauncher launcher = clone.GetComponent<TrapLauncher>();
        if (gun)
        {
            gun.weaponType = kind;
            gun.active = inHand;
            gun.owner = gameObject;
        }
        else if (fuel)
        {
            fuel.weaponType = kind;
            fuel.active = inHand;
            fuel.owner = gameObject;
        }
        else if (launcher)
        {
            launcher.SetTrapKind(kind);
            launcher.SetFlag(inHand);
            launcher.SetPlayer(gameObject);
        }
    }

    void DestroyPrimary()
    {
        if (weaponSlots[0])
            Destroy(weaponSlots[0]);
        weaponSlots[0] = null;
    }

    public void EquipWeapon(int kind)
    {
        if (!IsKnownWeaponKind(kind))
            return;
        if (!weaponSlots[0])
        {
            CreateWeapon(0, kind);
            RefreshFireStickIcon(false, false);
            RefreshWeaponState();
        }
        else if (!weaponSlots[1])
        {
            if (WeaponKindOf(weaponSlots[0]) == kind)
            {
                DestroyPrimary();
                CreateWeapon(0, kind);
            }
            else
            {
                CreateWeapon(1, kind);
                SwapForEquip(true);
            }
            RefreshWeaponState();
        }
        else
        {
            if (IsWeaponEmpty(weaponSlots[1]) && WeaponKindOf(weaponSlots[1]) == kind)
                SwapForEquip(false);
            DestroyPrimary();
            CreateWeapon(0, kind);
            RefreshFireStickIcon(false, false);
            RefreshWeaponState();
        }
    }

    // A swap asked for by equipping happens even while the menu, the pause or death blocks swaps:
    // otherwise the new weapon would stay behind the hand, or the real primary would be destroyed.
    void SwapForEquip(bool activateWeapon)
    {
        if (IsSwapBlocked())
            ExchangeSlots(activateWeapon, false);
        else
            SwapWeapons(activateWeapon, false);
    }

    bool IsSwapBlocked() { return dead || PlayHalt.MenuShown(managerObjectB) || PlayHalt.Paused(pauseObject); }

    public void SwapWeapons(bool activateWeapon, bool fireStickFlag)
    {
        if (IsSwapBlocked())
            return;
        ExchangeSlots(activateWeapon, fireStickFlag);
    }

    void ExchangeSlots(bool activateWeapon, bool fireStickFlag)
    {
        fireTimer = 0f;
        LevelState level = managerObject ? managerObject.GetComponent<LevelState>() : null;
        if (level)
            level.fireReleased = false;
        if (weaponSlots[1])
        {
            GameObject newPrimary = weaponSlots[1];
            weaponSlots[1] = weaponSlots[0];
            weaponSlots[0] = newPrimary;
            newPrimary.transform.position = MountTransform().position;
            SetWeaponActive(newPrimary, true);
            if (activateWeapon)
                EquipOperation(newPrimary);
            if (weaponSlots[1])
            {
                weaponSlots[1].transform.position = GameTexts.ParkedWeaponPosition;
                SetWeaponActive(weaponSlots[1], false);
            }
            PlayAction(baseAnimation);
            RefreshFireStickIcon(false, fireStickFlag);
        }
        UpdateAimLineVisibility();
        UpdateWeaponHud();
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        UseButton use = manager ? manager.GetComponent<UseButton>() : null;
        if (use)
            use.RefreshPrompt();
    }

    static void SetWeaponActive(GameObject weapon, bool on)
    {
        PlayerGun gun = weapon.GetComponent<PlayerGun>();
        if (gun)
        {
            gun.active = on;
            return;
        }
        FuelWeapon fuel = weapon.GetComponent<FuelWeapon>();
        if (fuel)
        {
            fuel.active = on;
            return;
        }
        TrapLauncher launcher = weapon.GetComponent<TrapLauncher>();
        if (launcher)
            launcher.SetFlag(on);
    }

    static void EquipOperation(GameObject weapon)
    {
        PlayerGun gun = weapon.GetComponent<PlayerGun>();
        if (gun)
        {
            gun.ApplyPositionOffset();
            return;
        }
        FuelWeapon fuel = weapon.GetComponent<FuelWeapon>();
        if (fuel)
        {
            fuel.ApplyPositionOffset();
            return;
        }
        TrapLauncher launcher = weapon.GetComponent<TrapLauncher>();
        if (launcher)
            launcher.Equip();
    }

    static bool IsWeaponEmpty(GameObject weapon)
    {
        PlayerGun gun = weapon.GetComponent<PlayerGun>();
        if (gun)
            return gun.outOfAmmo;
        FuelWeapon fuel = weapon.GetComponent<FuelWeapon>();
        if (fuel)
            return fuel.empty;
        TrapLauncher launcher = weapon.GetComponent<TrapLauncher>();
        return launcher && launcher.IsExhausted();
    }

    void UpdateAimLineVisibility()
    {
        if (!aimLine)
            return;
        PlayerGun gun = weaponSlots[0] ? weaponSlots[0].GetComponent<PlayerGun>() : null;
        aimLine.enabled = gun && gun.laserSight;
    }

    public void ReequipWeapons()
    {
        if (weaponSlots[0])
            EquipWeapon(WeaponKindOf(weaponSlots[0]));
        if (weaponSlots[1])
        {
            SwapWeapons(true, false);
            EquipWeapon(WeaponKindOf(weaponSlots[0]));
            SwapWeapons(true, false);
        }
        if (weaponSlots[0] && weaponSlots[1] && WeaponKindOf(weaponSlots[0]) == 0)
            SwapWeapons(true, false);
    }

    public void Fire(bool flag)
    {
        GameObject primary = weaponSlots[0];
        if (fireTimer < fireInterval || !primary)
            return;
        PlayerGun gun = primary.GetComponent<PlayerGun>();
        if (gun)
        {
            gun.Fire(gameObject, aimTarget);
            return;
        }
        FuelWeapon fuel = primary.GetComponent<FuelWeapon>();
        if (fuel)
        {
            fuel.Fire(gameObject);
            return;
        }
        TrapLauncher launcher = primary.GetComponent<TrapLauncher>();
        if (launcher)
            launcher.PlaceTrap(gameObject, 0);
    }

    public bool IsPrimaryWeaponFull()
    {
        GameObject primary = weaponSlots[0];
        if (!primary)
            return false;
        PlayerGun gun = primary.GetComponent<PlayerGun>();
        if (gun)
            return gun.IsFullyLoaded();
        FuelWeapon fuel = primary.GetComponent<FuelWeapon>();
        if (fuel)
            return fuel.IsFullyFuelled();
        TrapLauncher launcher = primary.GetComponent<TrapLauncher>();
        return launcher && launcher.IsFull();
    }

    public bool IsPrimaryWeaponEmpty()
    {
        return weaponSlots[0] && IsWeaponEmpty(weaponSlots[0]);
    }

    public bool IsSecondWeaponActive()
    {
        GameObject second = weaponSlots[1];
        if (!second)
            return false;
        PlayerGun gun = second.GetComponent<PlayerGun>();
        if (gun)
            return gun.active;
        FuelWeapon fuel = second.GetComponent<FuelWeapon>();
        if (fuel)
            return fuel.active;
        TrapLauncher launcher = second.GetComponent<TrapLauncher>();
        return launcher && launcher.GetFlag();
    }

    public void ReleasePrimary()
    {
        PlayerGun gun = weaponSlots[0] ? weaponSlots[0].GetComponent<PlayerGun>() : null;
        if (gun)
            gun.RequestReload();
    }

    public void RefreshWeaponState()
    {
        PlayAction(baseAnimation);
        UpdateAimLineVisibility();
        UpdateWeaponHud();
    }

    public void RefreshFireStickIcon(bool ignored, bool value)
    {
        GameObject stickObject = GameObject.FindWithTag(GameTags.RightStickTag);
        VirtualStickRight stick = stickObject ? stickObject.GetComponent<VirtualStickRight>() : null;
        if (stick)
            stick.RefreshVisibility(value);
    }

    public void UpdateWeaponHud()
    {
        GameObject primary = weaponSlots[0];
        GameObject second = weaponSlots[1];
        if (primary && displayB)
        {
            SetIcon(displayB, WeaponKindOf(primary));
            PlayerGun gun = primary.GetComponent<PlayerGun>();
            string count = CountText(primary);
            // An unlimited reserve (-1) reads as an unlimited count does, not as "-1".
            string reserve = gun ? (gun.reserveAmmo == -1 ? GameTexts.UnlimitedAmmoText : gun.reserveAmmo.ToString()) : null;
            string shown = gun ? count + GameTexts.AmmoSeparator + reserve : count;
            SpriteText label = displayA ? displayA.GetComponent<SpriteText>() : null;
            if (label)
                label.Text = shown;
        }
        if (second && displayC)
        {
            SetIcon(displayC, WeaponKindOf(second));
            if (displayC.renderer)
                displayC.renderer.enabled = true;
        }
        else if (displayC && displayC.renderer)
        {
            displayC.renderer.enabled = false;
        }
    }

    void SetIcon(GameObject icon, int kind)
    {
        if (!icon.renderer || weaponIcons == null || kind < 0 || kind >= weaponIcons.Length)
            return;
        icon.renderer.material.mainTexture = weaponIcons[kind];
    }

    // The count a weapon shows: its rounds, fuel or traps; -1 is unlimited.
    static string CountText(GameObject weapon)
    {
        int count = 0;
        PlayerGun gun = weapon.GetComponent<PlayerGun>();
        if (gun)
        {
            count = gun.roundsLoaded;
        }
        else
        {
            FuelWeapon fuel = weapon.GetComponent<FuelWeapon>();
            TrapLauncher launcher = fuel ? null : weapon.GetComponent<TrapLauncher>();
            if (fuel)
                count = (int)fuel.fuel;
            else if (launcher)
                count = (int)launcher.GetRemaining();
        }
        return count == -1 ? GameTexts.UnlimitedAmmoText : count.ToString();
    }
}
