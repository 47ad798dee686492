using TalmarEngine;
using System.Collections.Generic;
// The radio buttons that share one group number; at most one of them holds the value true.
// Groups are made on first use and kept in one list; a group leaves the list when its last member
// is destroyed, so the list does not keep every group a scene ever made.
public class RadioButtonGroup
{
    public List<IRadioMember> members = new List<IRadioMember>();
    public int groupID;
    public static List<RadioButtonGroup> groups = new List<RadioButtonGroup>();

    public RadioButtonGroup(int id)
    {
        groupID = id;
        groups.Add(this);
    }

    public static RadioButtonGroup GetGroup(int id)
    {
        RadioButtonGroup found = Find(id);
        return found ?? new RadioButtonGroup(id);
    }

    public static IRadioMember GetSelected(int id)
    {
        RadioButtonGroup group = Find(id);
        if (group == null)
            return null;
        for (int i = 0; i < group.members.Count; ++i)
            if (group.members[i].Value)
                return group.members[i];
        return null;
    }

    public static IRadioMember GetSelected(GameObject parent)
    {
        return GetSelected(parent.transform.GetHashCode());
    }

    static RadioButtonGroup Find(int id)
    {
        for (int i = 0; i < groups.Count; ++i)
            if (groups[i].groupID == id)
                return groups[i];
        return null;
    }

    // A destroyed member leaves its group; the last one to go takes the group out of the list.
    public static void MemberDestroyed(RadioButtonGroup group, IRadioMember member)
    {
        if (group == null)
            return;
        group.members.Remove(member);
        if (group.members.Count == 0)
            groups.Remove(group);
    }
}
