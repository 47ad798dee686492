// Transform: world pose through a hierarchy, re-parenting and its refusals, paths, scale kinds and
// change notification masks.
#include "Tests/Runtime/BaseClasses/ObjectTestSupport.h"

#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const float kPi = 3.14159265F;

Quaternionf AroundY(float degrees) { return AxisAngleToQuaternion(Vector3f(0.0F, 1.0F, 0.0F), degrees * kPi / 180.0F); }
Quaternionf AroundZ(float degrees) { return AxisAngleToQuaternion(Vector3f(0.0F, 0.0F, 1.0F), degrees * kPi / 180.0F); }

void ExpectNear(const Vector3f& actual, const Vector3f& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4F) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4F) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4F) << what;
}
void ExpectSameRotation(const Quaternionf& actual, const Quaternionf& expected, const char* what)
{
    EXPECT_TRUE(CompareRotations(actual, expected, 1e-4F))
        << what << ": " << actual.x << " " << actual.y << " " << actual.z << " " << actual.w;
}

class TransformTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureTestEngine();
        root = &MakeTransform("Root");
        child = &MakeTransform("Child", root);
        grandchild = &MakeTransform("Grandchild", child);
    }
    void TearDown() override { DestroyAllTestObjects(); }
    Transform* root = nullptr;
    Transform* child = nullptr;
    Transform* grandchild = nullptr;
};

TEST_F(TransformTest, WorldPoseOfThreeLevelsFollowsLocalChangesAndReparenting)
{
    // Root at (10,0,0) turned 90° about y and scaled 2; child at (1,0,0) turned 90° about z; grandchild
    // at (0,1,0).
    root->SetLocalPosition(Vector3f(10.0F, 0.0F, 0.0F));
    root->SetLocalRotation(AroundY(90.0F));
    root->SetLocalScale(Vector3f(2.0F, 2.0F, 2.0F));
    child->SetLocalPosition(Vector3f(1.0F, 0.0F, 0.0F));
    child->SetLocalRotation(AroundZ(90.0F));
    grandchild->SetLocalPosition(Vector3f(0.0F, 1.0F, 0.0F));

    // Child: root scales (1,0,0) to (2,0,0), turns it about y to (0,0,-2), offsets to (10,0,-2).
    ExpectNear(child->GetPosition(), Vector3f(10.0F, 0.0F, -2.0F), "child");
    // Grandchild: child's z-turn maps (0,1,0) to (-1,0,0), plus (1,0,0) gives (0,0,0) in root space.
    ExpectNear(grandchild->GetPosition(), Vector3f(10.0F, 0.0F, 0.0F), "grandchild");
    ExpectSameRotation(grandchild->GetRotation(), AroundY(90.0F) * AroundZ(90.0F), "grandchild rotation");
    ExpectNear(grandchild->GetLocalToWorldMatrix().GetPosition(), Vector3f(10.0F, 0.0F, 0.0F), "cached matrix");
    ExpectNear(grandchild->GetLossyScale(), Vector3f(2.0F, 2.0F, 2.0F), "lossy scale");

    // A local change of the middle level moves the cached matrix of the level below.
    child->SetLocalPosition(Vector3f(2.0F, 0.0F, 0.0F));
    ExpectNear(grandchild->GetPosition(), Vector3f(10.0F, 0.0F, -2.0F), "after move");
    ExpectNear(grandchild->GetLocalToWorldMatrix().GetPosition(), Vector3f(10.0F, 0.0F, -2.0F), "matrix after move");

    // Re-parent the grandchild to the root keeping its world pose.
    Vector3f before = grandchild->GetPosition();
    Quaternionf rotationBefore = grandchild->GetRotation();
    EXPECT_TRUE(grandchild->SetParent(root, Transform::kWorldPositionStays));
    EXPECT_EQ(grandchild->GetParent(), root);
    EXPECT_EQ(child->GetChildrenCount(), 0);
    EXPECT_EQ(root->GetChildrenCount(), 2);
    ExpectNear(grandchild->GetPosition(), before, "world stays");
    ExpectSameRotation(grandchild->GetRotation(), rotationBefore, "world rotation stays");
    ExpectNear(grandchild->GetLocalScale(), Vector3f(1.0F, 1.0F, 1.0F), "local scale");

    // Keeping the local pose instead: local (0,1,0) of the root is (0,2,0) scaled, turning about y
    // leaves it, offset (10,2,0).
    grandchild->SetParent(nullptr, Transform::kLocalPositionStays);
    grandchild->SetLocalPosition(Vector3f(0.0F, 1.0F, 0.0F));
    grandchild->SetLocalRotation(Quaternionf::identity());
    grandchild->SetParent(root, Transform::kLocalPositionStays);
    ExpectNear(grandchild->GetPosition(), Vector3f(10.0F, 2.0F, 0.0F), "local stays");
    ExpectNear(root->InverseTransformPoint(grandchild->GetPosition()), Vector3f(0.0F, 1.0F, 0.0F), "inverse point");
}

TEST_F(TransformTest, SetPositionAndRotationInWorldSpaceRoundTrip)
{
    root->SetLocalRotation(AroundY(30.0F));
    root->SetLocalPosition(Vector3f(1.0F, 2.0F, 3.0F));
    root->SetLocalScale(Vector3f(1.0F, 3.0F, 0.5F));
    child->SetPosition(Vector3f(-4.0F, 5.0F, 6.0F));
    child->SetRotation(AroundZ(45.0F));
    ExpectNear(child->GetPosition(), Vector3f(-4.0F, 5.0F, 6.0F), "position");
    ExpectSameRotation(child->GetRotation(), AroundZ(45.0F), "rotation");
    Vector3f p(0.3F, -1.0F, 2.0F);
    ExpectNear(child->InverseTransformPoint(child->TransformPoint(p)), p, "point round trip");
    Matrix4x4f worldToLocal = child->GetWorldToLocalMatrix();
    ExpectNear(worldToLocal.MultiplyPoint3(child->TransformPoint(p)), p, "world-to-local matrix");
}

TEST_F(TransformTest, ReparentingIntoItsOwnSubtreeOrOntoItselfIsRefused)
{
    EXPECT_FALSE(root->SetParent(grandchild));
    EXPECT_FALSE(root->SetParent(child));
    EXPECT_FALSE(child->SetParent(child));
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_EQ(child->GetParent(), root);
    EXPECT_EQ(root->GetChildrenCount(), 1);
    EXPECT_TRUE(grandchild->IsChildOf(*root));
    EXPECT_EQ(&grandchild->GetRoot(), root);
    EXPECT_EQ(grandchild->GetDepth(), 2);
}

TEST_F(TransformTest, RelativePathsStepDownAndUp)
{
    Transform& sibling = MakeTransform("b", root);
    Transform& a = MakeTransform("a", root);
    EXPECT_EQ(a.FindRelativeTransformWithPath("../b"), &sibling);
    EXPECT_EQ(root->FindRelativeTransformWithPath("Child/Grandchild"), grandchild);
    EXPECT_EQ(grandchild->FindRelativeTransformWithPath("../.."), root);
    EXPECT_EQ(root->FindRelativeTransformWithPath(".."), nullptr);
    EXPECT_EQ(root->FindRelativeTransformWithPath("Child/Missing"), nullptr);
    EXPECT_EQ(root->FindRelativeTransformWithPath("Chil"), nullptr);
    EXPECT_EQ(a.FindRelativeTransformWithPath("/Root/Child"), child);
}

TEST_F(TransformTest, DeepPathsStopAtTheNestingLimit)
{
    // Each "Child/.." pair nests two calls deeper; 1100 pairs pass the limit of 2000, 10 do not.
    auto path = [](int pairs) {
        std::string p;
        for (int i = 0; i < pairs; ++i)
            p += "Child/../";
        return p + "Child";
    };
    EXPECT_EQ(root->FindRelativeTransformWithPath(path(10).c_str()), child);
    EXPECT_EQ(root->FindRelativeTransformWithPath(path(1100).c_str()), nullptr);
    // Not stuck after hitting the limit.
    EXPECT_EQ(root->FindRelativeTransformWithPath(path(10).c_str()), child);
}

TEST_F(TransformTest, FindFromRootsNeedsARootOnlyWithTheLeadingSlash)
{
    // A second, non-root game object also named "Root" with a child "Child".
    Transform& holder = MakeTransform("Holder");
    Transform& fakeRoot = MakeTransform("Root", &holder);
    Transform& fakeChild = MakeTransform("Child", &fakeRoot);
    (void)fakeChild;
    EXPECT_EQ(FindTransformFromRoots("/Root/Child"), child);
    EXPECT_EQ(FindTransformFromRoots("/Holder/Root/Child"), &fakeChild);
    EXPECT_EQ(FindTransformFromRoots("/Root/Child/Grandchild"), grandchild);
    EXPECT_EQ(FindTransformFromRoots(""), nullptr);
    EXPECT_EQ(FindTransformFromRoots("/"), nullptr);
    EXPECT_EQ(FindTransformFromRoots(nullptr), nullptr);

    // Without the slash a non-root match counts; with the real root gone only the fake one remains.
    root->GetGameObject().Deactivate();
    EXPECT_EQ(FindTransformFromRoots("/Root/Child"), nullptr);
    EXPECT_EQ(FindTransformFromRoots("Root/Child"), &fakeChild);
    // An inactive result is no match.
    fakeChild.GetGameObject().Deactivate();
    EXPECT_EQ(FindTransformFromRoots("Root/Child"), nullptr);
}

TEST_F(TransformTest, ChangesNotifyComponentsWithTheirMasks)
{
    TransformListener* self = AddComponent<TransformListener>(child->GetGameObject());
    TransformListener* below = AddComponent<TransformListener>(grandchild->GetGameObject());
    ASSERT_NE(self, nullptr);
    ASSERT_NE(below, nullptr);
    struct Case
    {
        const char* what;
        std::function<void()> change;
        int selfMask;
        int childMask;
    };
    Transform* newParent = &MakeTransform("Other");
    const Case cases[] = {
        {"position", [&] { child->SetLocalPosition(Vector3f(1.0F, 0.0F, 0.0F)); }, 1, 1},
        {"rotation", [&] { child->SetLocalRotation(AroundY(10.0F)); }, 2, 3},
        {"scale", [&] { child->SetLocalScale(Vector3f(2.0F, 2.0F, 2.0F)); }, 8, 9},
        {"parent, world pose kept", [&] { child->SetParent(newParent, Transform::kWorldPositionStays); }, 32, 33},
        {"parent, local pose kept", [&] { child->SetParent(root, Transform::kLocalPositionStays); }, 43, 43},
        {"rotate around", [&] { child->RotateAround(Vector3f(0.0F, 1.0F, 0.0F), 0.5F); }, 2, 3},
    };
    for (const Case& c : cases)
    {
        self->m_Masks.clear();
        below->m_Masks.clear();
        c.change();
        EXPECT_EQ(self->m_Masks, std::vector<int>{c.selfMask}) << c.what;
        EXPECT_EQ(below->m_Masks, std::vector<int>{c.childMask}) << c.what;
    }
    // Zero axis: nothing happens.
    self->m_Masks.clear();
    child->RotateAroundLocal(Vector3f(0.0F, 0.0F, 0.0F), 1.0F);
    EXPECT_TRUE(self->m_Masks.empty());

    // A change made for one component (a body writing its pose back) passes over that component
    // alone: its neighbour on the same object and the children's listeners are told.
    TransformListener* neighbour = AddComponent<TransformListener>(child->GetGameObject());
    ASSERT_NE(neighbour, nullptr);
    for (TransformListener* passedOver : {self, neighbour})
    {
        self->m_Masks.clear();
        neighbour->m_Masks.clear();
        below->m_Masks.clear();
        child->SetPositionAndRotation(Vector3f(2.0F, 0.0F, 0.0F), AroundY(20.0F), *passedOver);
        TransformListener* told = passedOver == self ? neighbour : self;
        EXPECT_TRUE(passedOver->m_Masks.empty());
        EXPECT_EQ(told->m_Masks, std::vector<int>{3});
        EXPECT_EQ(below->m_Masks, std::vector<int>{3});
    }
}

// An object that has heard changes with its transform alone, and its copy, hear the next change
// once a listener joins them; one whose listener left hears none and tells its children still.
TEST_F(TransformTest, AListenerJoiningAnObjectHearsItsNextChange)
{
    child->SetLocalPosition(Vector3f(1.0F, 0.0F, 0.0F));
    grandchild->SetLocalPosition(Vector3f(0.0F, 1.0F, 0.0F));
    TransformListener* joined = AddComponent<TransformListener>(grandchild->GetGameObject());
    ASSERT_NE(joined, nullptr);
    child->SetLocalPosition(Vector3f(2.0F, 0.0F, 0.0F));
    grandchild->SetLocalRotation(AroundY(10.0F));
    EXPECT_EQ(joined->m_Masks, (std::vector<int>{1, 2}));

    // A copy of a hierarchy with the bare child: the copied child hears once a listener joins it.
    child->SetLocalScale(Vector3f(1.0F, 1.0F, 1.0F));
    Object* copy = InstantiateObject(root->GetGameObject());
    ASSERT_NE(copy, nullptr);
    Transform* copyRoot = static_cast<Talmar::GameObject*>(copy)->GetTransformPtr();
    ASSERT_NE(copyRoot, nullptr);
    ASSERT_EQ(copyRoot->GetChildrenCount(), 1);
    Transform* copiedChild = &copyRoot->GetChild(0);
    copiedChild->SetLocalPosition(Vector3f(3.0F, 0.0F, 0.0F));
    TransformListener* onCopy = AddComponent<TransformListener>(copiedChild->GetGameObject());
    ASSERT_NE(onCopy, nullptr);
    copiedChild->SetLocalPosition(Vector3f(4.0F, 0.0F, 0.0F));
    EXPECT_EQ(onCopy->m_Masks, std::vector<int>{1});

    joined->m_Masks.clear();
    TransformListener* leaving = AddComponent<TransformListener>(child->GetGameObject());
    ASSERT_NE(leaving, nullptr);
    child->SetLocalPosition(Vector3f(5.0F, 0.0F, 0.0F));
    EXPECT_EQ(leaving->m_Masks, std::vector<int>{1});
    DestroyObjectImmediate(leaving);
    child->SetLocalPosition(Vector3f(6.0F, 0.0F, 0.0F));
    EXPECT_EQ(joined->m_Masks, (std::vector<int>{1, 1}));
}

TEST_F(TransformTest, ScaleKindsCombineAlongTheChain)
{
    struct Case
    {
        Vector3f rootScale;
        Vector3f childScale;
        int expected;
    };
    const Case cases[] = {
        {Vector3f(1, 1, 1), Vector3f(1, 1, 1), kNoScaleTransform},
        {Vector3f(2, 2, 2), Vector3f(1, 1, 1), kUniformScaleTransform},
        {Vector3f(2, 2, 2), Vector3f(1, 3, 1), kNonUniformScaleTransform},
        {Vector3f(-2, -2, -2), Vector3f(1, 1, 1), kNonUniformScaleTransform | kOddNegativeScaleTransform},
        {Vector3f(-1, 1, 1), Vector3f(1, -1, 1), kNonUniformScaleTransform},
        {Vector3f(1, 1, 1), Vector3f(0, 1, 1), kNonUniformScaleTransform | kOddNegativeScaleTransform},
    };
    for (const Case& c : cases)
    {
        // The child's matrix (and the kind kept with it) made before its parent's scale changes.
        child->SetLocalScale(c.childScale);
        Matrix4x4f m;
        child->CalculateTransformMatrix(m);
        root->SetLocalScale(c.rootScale);
        EXPECT_EQ(child->GetScaleKind(), c.expected) << c.rootScale.x << " " << c.childScale.y << ", before the matrix";
        EXPECT_EQ(child->CalculateTransformMatrix(m), c.expected) << c.rootScale.x << " " << c.childScale.y;
        EXPECT_EQ(child->GetScaleKind(), c.expected) << c.rootScale.x << " " << c.childScale.y << ", with the matrix";
    }
}

TEST_F(TransformTest, EulerAnglesRoundTripInDegrees)
{
    child->SetLocalEulerAngles(Vector3f(0.0F, 90.0F, 0.0F));
    ExpectSameRotation(child->GetLocalRotation(), AroundY(90.0F), "from euler");
    Vector3f euler = child->GetLocalEulerAngles();
    EXPECT_NEAR(euler.y, 90.0F, 1e-3F);
}

TEST_F(TransformTest, DestroyingAChildRemovesItFromItsFather)
{
    DestroyObjectImmediate(&grandchild->GetGameObject());
    EXPECT_EQ(child->GetChildrenCount(), 0);
    DestroyObjectImmediate(&root->GetGameObject());
    EXPECT_EQ(FindTransformFromRoots("Root"), nullptr);
    EXPECT_EQ(Object::FindObjectsOfType(CLASS_Transform, nullptr), 0);
}
} // namespace
