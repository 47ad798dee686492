// A behaviour with a style field, for the script-field transfers of styles.
using TalmarEngine;

namespace Fixtures
{
    public class StyledFields : MonoBehaviour
    {
        public GUIStyle look = new GUIStyle();
        public int number = 1;
    }
}
