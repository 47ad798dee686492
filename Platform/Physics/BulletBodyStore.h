// Where a scene's actors keep their Bullet body and compound: slots in chunks owned by the scene,
// handed out in the order the actors are made (a released slot is used again first). The bodies
// and compounds that Bullet's step walks one after another (bounds, damping, integration, sleep)
// lie side by side in memory instead of among the engine's own objects of each actor.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

struct BulletBodySlot
{
    alignas(16) unsigned char body[sizeof(btRigidBody)];
    alignas(16) unsigned char compound[sizeof(btCompoundShape)];
};

class BulletBodyStore
{
public:
    using Slot = BulletBodySlot;

    BulletBodyStore() = default;
    BulletBodyStore(const BulletBodyStore&) = delete;
    BulletBodyStore& operator=(const BulletBodyStore&) = delete;

    // Raw storage for one body and its compound; the caller constructs and destroys them in it.
    Slot& Take()
    {
        if (m_Free.empty())
        {
            m_Chunks.push_back(std::make_unique<Slot[]>(kChunkSlots));
            Slot* chunk = m_Chunks.back().get();
            // Handed out from the chunk's start on.
            for (size_t i = kChunkSlots; i > 0; --i)
                m_Free.push_back(&chunk[i - 1]);
        }
        Slot* slot = m_Free.back();
        m_Free.pop_back();
        return *slot;
    }
    void Give(Slot& slot) { m_Free.push_back(&slot); }

private:
    static constexpr size_t kChunkSlots = 64;
    std::vector<std::unique_ptr<Slot[]>> m_Chunks;
    std::vector<Slot*> m_Free;
};
