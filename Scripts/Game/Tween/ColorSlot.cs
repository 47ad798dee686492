// Material colour properties a colour tween can drive; member 0 is the default.
public enum ColorSlot
{
    _Color = 0,
    _SpecColor = 1,
    _Emission = 2,
}
