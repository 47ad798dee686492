// The camera, renderer, mesh, particle, immediate drawing and GUI element groups: how many calls each
// class registers, that the managed class declares exactly those internal calls in the same order,
// and the records that cross as array elements or arguments laid out as the runtime lays out their
// managed structs.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/FontBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GUIElementBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GUILayerBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GraphicsBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/MeshBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/ParticleBindings.h"
#include "Runtime/Filters/Particles/ParticleStruct.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RendererBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/TalmarEngineCameraBindings.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Tests/Managed/ManagedTestRuntime.h"
#include "Tests/Runtime/Export/BindingChecks.h"

#include <gtest/gtest.h>
#include <mono/metadata/class.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/object.h>

#include <cstddef>
#include <string>
#include <vector>

// Compares the native side of the graphics bindings with the managed engine image in two ways.
// Tables of internal calls go through ExpectGroupsMatchTheirManagedClasses, which checks count,
// prefix and order; structs that cross the boundary go through ExpectLayout, which checks size and
// named offsets. Each test starts the runtime itself before any class lookup, so each can run
// alone. A few literal sizes pin structs whose two sides could otherwise change together
// unnoticed.
TEST(GraphicsBindingsTest, EachClassRegistersWhatItsManagedClassDeclares)
{
    ASSERT_TRUE(StartManagedTestRuntime());
    // The count in each row is kept by hand and is separate from the order check. A new internal
    // call therefore needs three matching changes: its managed declaration, an entry at the same
    // place in the native table, and the number here. The 18 rows add up to 336 calls.
    ExpectGroupsMatchTheirManagedClasses({{"Camera", GetCameraInternalCalls, 68},
                                          {"Light", GetLightInternalCalls, 31},
                                          {"Renderer", GetRendererInternalCalls, 28},
                                          {"Projector", GetProjectorInternalCalls, 16},
                                          {"LensFlare", GetLensFlareInternalCalls, 6},
                                          {"Skybox", GetSkyboxInternalCalls, 2},
                                          {"OcclusionArea", GetOcclusionAreaInternalCalls, 4},
                                          {"Mesh", GetMeshInternalCalls, 34},
                                          {"MeshFilter", GetMeshFilterInternalCalls, 4},
                                          {"SkinnedMeshRenderer", GetSkinnedMeshRendererInternalCalls, 10},
                                          {"ParticleEmitter", GetParticleEmitterInternalCalls, 39},
                                          {"ParticleAnimator", GetParticleAnimatorInternalCalls, 18},
                                          {"ParticleRenderer", GetParticleRendererInternalCalls, 24},
                                          {"LineRenderer", GetLineRendererInternalCalls, 6},
                                          {"TrailRenderer", GetTrailRendererInternalCalls, 8},
                                          {"GL", GetGLInternalCalls, 27},
                                          {"Graphics", GetGraphicsInternalCalls, 9},
                                          {"GeometryUtility", GetGeometryUtilityInternalCalls, 2}});
}

// The GUI layer, element, text, texture, font and text mesh classes: 54 calls in all.
TEST(GraphicsBindingsTest, EachGUIElementClassRegistersWhatItsManagedClassDeclares)
{
    ASSERT_TRUE(StartManagedTestRuntime());
    // The same check as above, kept in a test of its own so that a failure here points to the text
    // and GUI element tables: 1 + 2 + 20 + 6 + 5 + 20 calls.
    ExpectGroupsMatchTheirManagedClasses({{"GUILayer", GetGUILayerInternalCalls, 1},
                                          {"GUIElement", GetGUIElementInternalCalls, 2},
                                          {"GUIText", GetGUITextInternalCalls, 20},
                                          {"GUITexture", GetGUITextureInternalCalls, 6},
                                          {"Font", GetFontInternalCalls, 5},
                                          {"TextMesh", GetTextMeshInternalCalls, 20}});
}

// Covers two structs whose managed form is written field by field while the native form is
// compared as a whole.
TEST(GraphicsBindingsTest, BoneWeightAndCombineInstanceCrossAsTheNativeRecords)
{
    ASSERT_TRUE(StartManagedTestRuntime());
    // The managed struct has numbered fields where the native one has two arrays. Only the first
    // and last element of each array are looked up: with four-byte elements, number 3 lies 3 * 4 =
    // 12 bytes after number 0, which leaves exactly the room for numbers 1 and 2 between them.
    ExpectLayout("BoneWeight", sizeof(BoneInfluence),
                 {{"m_Weight0", offsetof(BoneInfluence, weight)},
                  {"m_Weight3", offsetof(BoneInfluence, weight) + 12},
                  {"m_BoneIndex0", offsetof(BoneInfluence, boneIndex)},
                  {"m_BoneIndex3", offsetof(BoneInfluence, boneIndex) + 12}});
    // Four weights and four indices of four bytes each: 16 + 16.
    EXPECT_EQ(32u, sizeof(BoneInfluence));
    // The mesh is held by the managed mirror struct, so the size and the later offsets follow the
    // pointer width of the build and are not given as literals.
    ExpectLayout("CombineInstance", sizeof(ManagedCombineInstance),
                 {{"m_Mesh", offsetof(ManagedCombineInstance, mesh)},
                  {"m_SubMeshIndex", offsetof(ManagedCombineInstance, subMeshIndex)},
                  {"m_Transform", offsetof(ManagedCombineInstance, transform)}});
}

// The argument structs are compared with mirror structs on the native side, Plane with the native
// type itself. A field that is not listed is noticed only if it changes the total size or moves
// one that is, so a new field should get a row here too.
TEST(GraphicsBindingsTest, DrawingRecordsAndPlanesCrossAsTheNativeRecords)
{
    ASSERT_TRUE(StartManagedTestRuntime());
    // The string is the managed field name and need not equal the native one: mat on the managed
    // side is material in the mirror.
    ExpectLayout("Internal_DrawTextureArguments", sizeof(ManagedDrawTextureArguments),
                 {{"screenRect", offsetof(ManagedDrawTextureArguments, screenRect)},
                  {"texture", offsetof(ManagedDrawTextureArguments, texture)},
                  {"sourceRect", offsetof(ManagedDrawTextureArguments, sourceRect)},
                  {"leftBorder", offsetof(ManagedDrawTextureArguments, leftBorder)},
                  {"bottomBorder", offsetof(ManagedDrawTextureArguments, bottomBorder)},
                  {"color", offsetof(ManagedDrawTextureArguments, color)},
                  {"mat", offsetof(ManagedDrawTextureArguments, material)}});
    // Differs from the struct below in carrying a whole matrix, where that one carries a rotation
    // and a position. The two are separate layouts, and a change to one does not carry over to the
    // other.
    ExpectLayout("Internal_DrawMeshMatrixArguments", sizeof(ManagedDrawMeshMatrixArguments),
                 {{"properties", offsetof(ManagedDrawMeshMatrixArguments, properties)},
                  {"material", offsetof(ManagedDrawMeshMatrixArguments, material)},
                  {"mesh", offsetof(ManagedDrawMeshMatrixArguments, mesh)},
                  {"camera", offsetof(ManagedDrawMeshMatrixArguments, camera)},
                  {"layer", offsetof(ManagedDrawMeshMatrixArguments, layer)},
                  {"submeshIndex", offsetof(ManagedDrawMeshMatrixArguments, submeshIndex)},
                  {"matrix", offsetof(ManagedDrawMeshMatrixArguments, matrix)}});
    // Position and rotation are separate fields here, so swapping them would leave the size as it
    // is; only the offsets would show it.
    ExpectLayout("Internal_DrawMeshTRArguments", sizeof(ManagedDrawMeshTRArguments),
                 {{"properties", offsetof(ManagedDrawMeshTRArguments, properties)},
                  {"camera", offsetof(ManagedDrawMeshTRArguments, camera)},
                  {"layer", offsetof(ManagedDrawMeshTRArguments, layer)},
                  {"submeshIndex", offsetof(ManagedDrawMeshTRArguments, submeshIndex)},
                  {"rotation", offsetof(ManagedDrawMeshTRArguments, rotation)},
                  {"position", offsetof(ManagedDrawMeshTRArguments, position)}});
    // A plane array crosses element by element as the native planes.
    EXPECT_EQ(16u, sizeof(Plane));
    ExpectLayout("Plane", sizeof(Plane),
                 {{"m_Normal", offsetof(Plane, normal)}, {"m_Distance", offsetof(Plane, distance)}});
}

// Checks a particle as it is stored in arrays and the argument struct for emitting one. They share
// most field names but are different layouts, so neither can stand in for the other.
TEST(GraphicsBindingsTest, ParticleAndEmitArgumentsCrossAsTheNativeRecords)
{
    ASSERT_TRUE(StartManagedTestRuntime());
    // Many of these fields have the same size, so an exchange such as energy with startEnergy
    // would keep the total; the offset of each name is what tells them apart.
    ExpectLayout("Particle", sizeof(ScriptParticle),
                 {{"m_Position", offsetof(ScriptParticle, position)},
                  {"m_Velocity", offsetof(ScriptParticle, velocity)},
                  {"m_Size", offsetof(ScriptParticle, size)},
                  {"m_Rotation", offsetof(ScriptParticle, rotation)},
                  {"m_AngularVelocity", offsetof(ScriptParticle, angularVelocity)},
                  {"m_Energy", offsetof(ScriptParticle, energy)},
                  {"m_StartEnergy", offsetof(ScriptParticle, startEnergy)},
                  {"m_Color", offsetof(ScriptParticle, color)}});
    // Fixes the array stride as a number: particle 2 starts at byte 120.
    EXPECT_EQ(60u, sizeof(ScriptParticle));
    // Has no startEnergy row, unlike the particle above.
    ExpectLayout("InternalEmitParticleArguments", sizeof(ManagedEmitParticleArguments),
                 {{"position", offsetof(ManagedEmitParticleArguments, position)},
                  {"velocity", offsetof(ManagedEmitParticleArguments, velocity)},
                  {"size", offsetof(ManagedEmitParticleArguments, size)},
                  {"energy", offsetof(ManagedEmitParticleArguments, energy)},
                  {"color", offsetof(ManagedEmitParticleArguments, color)},
                  {"rotation", offsetof(ManagedEmitParticleArguments, rotation)},
                  {"angularVelocity", offsetof(ManagedEmitParticleArguments, angularVelocity)}});
    // Four bytes less than the particle, the size of one such field.
    EXPECT_EQ(56u, sizeof(ManagedEmitParticleArguments));
}
