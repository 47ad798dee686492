using System.Collections.Generic;
using TalmarEngine;

// One finger that is down: every collider its rays have hit since it went down (first-hit order,
// no duplicates), its latest touch, whether it has moved, and where it was at its previous event.
public class TouchRecord
{
    public List<Collider> colliders = new List<Collider>();
    public Touch touch;
    public bool moved;
    public Vector2 lastPosition;
}
