// What lies under the mouse for the pointer messages: the game object that receives them and the
// camera through which it was found.
namespace TalmarEngine
{
    internal struct CursorHit
    {
        public GameObject hitObject;

        // The camera component the object was found through.
        public Camera hitCamera;

        // Sends the named message to hitObject, without argument and without requiring a
        // receiver. An object destroyed by an earlier message of the same pass gets nothing.
        public void Notify(string name)
        {
            if (hitObject != null)
                hitObject.SendMessage(name, null, SendMessageOptions.DontRequireReceiver);
        }

        // Same object through the same camera; engine-object equality, so destroyed objects
        // compare like null.
        public static bool SameAs(CursorHit lhs, CursorHit rhs)
        {
            return lhs.hitObject == rhs.hitObject && lhs.hitCamera == rhs.hitCamera;
        }

        // Both the object and the camera still exist.
        public static bool IsSet(CursorHit hit)
        {
            return hit.hitObject != null && hit.hitCamera != null;
        }

        public static implicit operator bool(CursorHit hit)
        {
            return IsSet(hit);
        }
    }
}
