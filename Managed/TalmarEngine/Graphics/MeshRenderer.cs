// Managed wrapper of the mesh renderer (engine class 23): the renderer that draws the mesh of the
// game object's mesh filter, one sub-mesh per material slot. Everything it offers scripts is the
// renderer's own; the class exists so that scripts can name it in component queries and fields.
namespace TalmarEngine
{
    public class MeshRenderer : Renderer
    {
    }
}
