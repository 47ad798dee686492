// The four bones that move one vertex of a skinned mesh, with their weights: the mesh's per-vertex
// record, field for field.
using System.Runtime.InteropServices;

namespace TalmarEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public struct BoneWeight
    {
        private float m_Weight0;
        private float m_Weight1;
        private float m_Weight2;
        private float m_Weight3;
        private int m_BoneIndex0;
        private int m_BoneIndex1;
        private int m_BoneIndex2;
        private int m_BoneIndex3;

        public float weight0 { get { return m_Weight0; } set { m_Weight0 = value; } }
        public float weight1 { get { return m_Weight1; } set { m_Weight1 = value; } }
        public float weight2 { get { return m_Weight2; } set { m_Weight2 = value; } }
        public float weight3 { get { return m_Weight3; } set { m_Weight3 = value; } }
        public int boneIndex0 { get { return m_BoneIndex0; } set { m_BoneIndex0 = value; } }
        public int boneIndex1 { get { return m_BoneIndex1; } set { m_BoneIndex1 = value; } }
        public int boneIndex2 { get { return m_BoneIndex2; } set { m_BoneIndex2 = value; } }
        public int boneIndex3 { get { return m_BoneIndex3; } set { m_BoneIndex3 = value; } }

        private Vector4 weights { get { return new Vector4(m_Weight0, m_Weight1, m_Weight2, m_Weight3); } }

        private bool SameBones(BoneWeight other)
        {
            return m_BoneIndex0 == other.m_BoneIndex0 && m_BoneIndex1 == other.m_BoneIndex1 &&
                   m_BoneIndex2 == other.m_BoneIndex2 && m_BoneIndex3 == other.m_BoneIndex3;
        }

        public override int GetHashCode()
        {
            return m_BoneIndex0.GetHashCode() ^ (m_BoneIndex1.GetHashCode() << 2) ^ (m_BoneIndex2.GetHashCode() >> 2) ^
                   (m_BoneIndex3.GetHashCode() >> 1) ^ (m_Weight0.GetHashCode() << 5) ^ (m_Weight1.GetHashCode() << 4) ^
                   (m_Weight2.GetHashCode() >> 4) ^ (m_Weight3.GetHashCode() >> 3);
        }

        // Exact: the same bones and the same four weights.
        public override bool Equals(object other)
        {
            if (!(other is BoneWeight))
                return false;
            BoneWeight rhs = (BoneWeight)other;
            return SameBones(rhs) && weights.Equals(rhs.weights);
        }

        // Approximate: the same bones and weights within the vector comparison's tolerance.
        public static bool operator ==(BoneWeight lhs, BoneWeight rhs)
        {
            return lhs.SameBones(rhs) && lhs.weights == rhs.weights;
        }

        public static bool operator !=(BoneWeight lhs, BoneWeight rhs) { return !(lhs == rhs); }
    }
}
