// Single-precision constants shared by the math value types; each literal is the exact float named
// in its comment by bit pattern.
namespace TalmarEngine
{
    internal static class MathConstants
    {
        // A length not greater than this normalises to zero (0x3727C5AC).
        internal const float kNormalizeEpsilon = 1E-05f;
        // == and != of the vector and colour types compare the squared distance with this (0x2EDBE6FE).
        internal const float kEqualityEpsilon = 9.99999944E-11f;
        // Degrees per radian (0x42652EE1) and radians per degree (0x3C8EFA35).
        internal const float kRad2Deg = 57.29578f;
        internal const float kDeg2Rad = 0.0174532924f;
        // The smallest positive float (bit pattern 1): projecting onto a shorter normal gives zero.
        internal const float kProjectionGuard = 1.401298E-45f;
        // Quaternion == is true above this dot product (0x3F7FFFEF).
        internal const float kQuaternionEquality = 0.999999f;
    }
}
