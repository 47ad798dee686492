// The records the collider script classes share with native code, laid out the same on both sides:
// the wheel's ground hit (with its collider as a wrapper), the friction curve and the spring.
#include "Runtime/Dynamics/JointSpring.h"
#include "Runtime/Dynamics/WheelFrictionCurve.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/ColliderBindings.h"
#include "Tests/Managed/ManagedTestRuntime.h"
#include "Tests/Runtime/Export/BindingChecks.h"

#include <gtest/gtest.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstddef>

// Holds three structs that cross between the collider scripts and native code against their
// managed counterparts, by total size and by the offset of each listed field. The expected numbers
// come from sizeof and offsetof, so they follow the native structs of the build under test. The
// runtime has to be running first, since ExpectLayout looks the classes up in its engine image.
TEST(ColliderBindingsTest, SharedRecordsAreLaidOutAsTheirNativeMirrors)
{
    ASSERT_TRUE(StartManagedTestRuntime());
    // The collider is a reference to a managed object here, so this size depends on the pointer
    // width and gets no literal check below.
    ExpectLayout("WheelGroundHit", sizeof(ManagedWheelGroundHit),
                 {{"m_Point", offsetof(ManagedWheelGroundHit, point)},
                  {"m_Normal", offsetof(ManagedWheelGroundHit, normal)},
                  {"m_ForwardDir", offsetof(ManagedWheelGroundHit, forwardDir)},
                  {"m_SidewaysDir", offsetof(ManagedWheelGroundHit, sidewaysDir)},
                  {"m_Force", offsetof(ManagedWheelGroundHit, force)},
                  {"m_ForwardSlip", offsetof(ManagedWheelGroundHit, forwardSlip)},
                  {"m_SidewaysSlip", offsetof(ManagedWheelGroundHit, sidewaysSlip)},
                  {"m_Collider", offsetof(ManagedWheelGroundHit, collider)}});
    // The strings have to match the managed field names, the offsetof arguments the native ones.
    ExpectLayout("WheelFrictionCurve", sizeof(WheelFrictionCurve),
                 {{"m_ExtremumSlip", offsetof(WheelFrictionCurve, extremumSlip)},
                  {"m_ExtremumValue", offsetof(WheelFrictionCurve, extremumValue)},
                  {"m_AsymptoteSlip", offsetof(WheelFrictionCurve, asymptoteSlip)},
                  {"m_AsymptoteValue", offsetof(WheelFrictionCurve, asymptoteValue)},
                  {"m_StiffnessFactor", offsetof(WheelFrictionCurve, stiffnessFactor)}});
    ExpectLayout("JointSpring", sizeof(JointSpring),
                 {{"spring", offsetof(JointSpring, spring)},
                  {"damper", offsetof(JointSpring, damper)},
                  {"targetPosition", offsetof(JointSpring, targetPosition)}});
    // Literal sizes catch a change made to both sides at once, which the comparisons above would
    // accept. Twenty bytes leave four for each of the five fields listed.
    EXPECT_EQ(20u, sizeof(WheelFrictionCurve));
    // Three fields of four bytes each, with no padding.
    EXPECT_EQ(12u, sizeof(JointSpring));
}
