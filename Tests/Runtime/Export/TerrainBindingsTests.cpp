// The terrain data, wind zone, tree and terrain renderer groups: each managed class declares exactly the
// registered calls in order, and TreeInstance crosses byte for byte as the native record.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/TerrainBindings.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "Tests/Managed/ManagedTestRuntime.h"
#include "Tests/Runtime/Export/BindingChecks.h"

#include <gtest/gtest.h>

#include <cstddef>

// Holds the native binding tables and records of the terrain classes against what the managed side
// declares. Each test starts the managed test runtime and then hands class names with call tables,
// or field names with native offsets, to the shared checks. A change to a table, a count or a
// record on one side alone is meant to show up here.
TEST(TerrainBindingsTest, EachClassRegistersWhatItsManagedClassDeclares)
{
    ASSERT_TRUE(StartManagedTestRuntime());
    // The number in each row is how many calls the group should hold, so adding or removing a
    // binding means changing it here too.
    ExpectGroupsMatchTheirManagedClasses({{"TerrainData", GetTerrainDataInternalCalls, 65},
                                          {"WindZone", GetWindZoneInternalCalls, 12},
                                          {"Tree", GetTreeInternalCalls, 2},
                                          {"TerrainRenderer", GetTerrainRendererInternalCalls, 14},
                                          {"DetailRenderer", GetDetailRendererInternalCalls, 7},
                                          {"TreeRenderer", GetTreeRendererInternalCalls, 10}});
}

TEST(TerrainBindingsTest, TreeInstanceHasTheNativeLayout)
{
    ASSERT_TRUE(StartManagedTestRuntime());
    // The size is a literal, so it does not move when the native struct does. Each pair joins a
    // managed field name to a native member: the colours are m_Color and m_LightmapColor in script
    // but color and lightmapColor here.
    ExpectLayout("TreeInstance", 36,
                 {{"position", offsetof(TreeInstance, position)},
                  {"widthScale", offsetof(TreeInstance, widthScale)},
                  {"heightScale", offsetof(TreeInstance, heightScale)},
                  {"m_Color", offsetof(TreeInstance, color)},
                  {"m_LightmapColor", offsetof(TreeInstance, lightmapColor)},
                  {"index", offsetof(TreeInstance, index)},
                  {"sortDistance", offsetof(TreeInstance, sortDistance)}});
}

// The native record of TreeRenderer.Render is the script record, field for field.
TEST(TerrainBindingsTest, TreeRenderArgumentsHaveTheScriptLayout)
{
    ASSERT_TRUE(StartManagedTestRuntime());
    // Here the size comes from sizeof, so the expected figure follows the native struct.
    ExpectLayout("TreeRenderArguments", sizeof(TreeRenderArguments),
                 {{"camera", offsetof(TreeRenderArguments, camera)},
                  {"lights", offsetof(TreeRenderArguments, lights)},
                  {"meshTreeDistance", offsetof(TreeRenderArguments, meshTreeDistance)},
                  {"billboardTreeDistance", offsetof(TreeRenderArguments, billboardTreeDistance)},
                  {"crossFadeLength", offsetof(TreeRenderArguments, crossFadeLength)},
                  {"maxMeshTrees", offsetof(TreeRenderArguments, maxMeshTrees)},
                  {"layer", offsetof(TreeRenderArguments, layer)}});
}
