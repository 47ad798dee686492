using System.Collections.Generic;
using TalmarEngine;

// Orders batch slots by their sort layer.
public class SortLayerComparer : IComparer<BatchedQuadMesh>
{
    public int Compare(BatchedQuadMesh a, BatchedQuadMesh b)
    {
        if (a.sortLayer > b.sortLayer)
            return 1;
        return a.sortLayer < b.sortLayer ? -1 : 0;
    }
}
