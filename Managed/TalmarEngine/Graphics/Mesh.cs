// Managed wrapper of the mesh asset (its members come with the mesh script interface).
namespace TalmarEngine
{
    public class Mesh : Object
    {
    }
}
