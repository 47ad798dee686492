// Collider tests on the real kit (Bullet): game objects made inactive, given a collider (and a body when
// asked) and activated, and destroyed after the test.
#pragma once

#include "Tests/Runtime/Dynamics/PhysicsTestFixture.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/GameCode/GameObjectUtility.h"

#include <vector>

class KitColliderTest : public FakePhysicsTest
{
protected:
    void SetUp() override
    {
        FakePhysicsTest::SetUp();
        UseBulletKit();
    }
    void TearDown() override
    {
        for (int id : m_Objects)
            if (Object* object = Object::IDToPointer(id))
                DestroyObjectImmediate(object);
        m_Objects.clear();
        FakePhysicsTest::TearDown();
    }
    // An inactive game object at p under scale s (with a body when asked), the component of class T
    // configured by `set`, then activated.
    template <class T, class Set>
    T& Make(const Vector3f& scale, Set set, const Vector3f& p = Vector3f(0, 0, 0), bool body = false)
    {
        GameObject& go = CreateGameObject("collider", "Transform", nullptr);
        m_Objects.push_back(go.GetInstanceID());
        go.Deactivate();
        go.GetTransformPtr()->SetLocalPosition(p);
        go.GetTransformPtr()->SetLocalScale(scale);
        if (body)
            AddComponent<Rigidbody>(go);
        T& component = *AddComponent<T>(go);
        set(component);
        go.Activate();
        return component;
    }
    // An object the fixture destroys after the test.
    template <class T> T* Keep(T* object)
    {
        m_Objects.push_back(object->GetInstanceID());
        return object;
    }

    std::vector<int> m_Objects;
};
