using TalmarEngine;

// A member of a radio button group.
public interface IRadioMember
{
    bool Value { get; set; }
    string name { get; set; }
}
