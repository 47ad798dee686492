using System.Collections.Generic;
using TalmarEngine;

// Orders batch slots by their sort layer.
[ContractShell]
public class SortLayerComparer : IComparer<BatchedQuadMesh>
{
    public int Compare(BatchedQuadMesh a, BatchedQuadMesh b) { return ContractShellAttribute.NotBuilt<int>("SortLayerComparer.Compare"); }
}
