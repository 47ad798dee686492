// Bits that hide an object from the scene clean-up and from saving.
namespace TalmarEngine
{
    public enum HideFlags
    {
        HideInHierarchy = 1,
        HideInInspector = 2,
        DontSave = 4,
        NotEditable = 8,
        HideAndDontSave = 13,
    }
}
