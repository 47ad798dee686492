using TalmarEngine;
using System.Collections.Generic;
// The radio buttons that share one group number; at most one of them holds the value true.
[ContractShell]
public class RadioButtonGroup
{
    public List<IRadioMember> members = new List<IRadioMember>();
    public int groupID;
    public static List<RadioButtonGroup> groups = new List<RadioButtonGroup>();

    public RadioButtonGroup(int id) { groupID = id; ContractShellAttribute.NotBuilt("RadioButtonGroup.RadioButtonGroup"); }
    public static RadioButtonGroup GetGroup(int id) { return ContractShellAttribute.NotBuilt<RadioButtonGroup>("RadioButtonGroup.GetGroup"); }
    public static IRadioMember GetSelected(int id) { return ContractShellAttribute.NotBuilt<IRadioMember>("RadioButtonGroup.GetSelected"); }
    public static IRadioMember GetSelected(GameObject parent) { return ContractShellAttribute.NotBuilt<IRadioMember>("RadioButtonGroup.GetSelected"); }
}
