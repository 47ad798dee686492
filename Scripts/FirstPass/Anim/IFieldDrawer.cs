using TalmarEngine;

// Draws one editable field of an animation settings record and answers the edited value.
public interface IFieldDrawer
{
    object EnumField(string label, object value);
    Color ColorField(string label, Color value);
    Vector3 VectorField(string label, Vector3 value);
    float FloatField(string label, float value);
    string TextField(string label, string value);
    object ExtraField(string label, object value);
}
