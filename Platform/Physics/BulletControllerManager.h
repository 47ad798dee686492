// The kit's controller manager over Bullet: it owns the controllers and updates their filtered positions.
#pragma once

#include "Platform/Physics/NxController.h"

#include <memory>
#include <vector>

class BulletController;

class BulletControllerManager : public NxControllerManager
{
public:
    ~BulletControllerManager() override;

    NxController* createController(NxScene* scene, const NxCapsuleControllerDesc& desc) override;
    void releaseController(NxController& controller) override;
    void purgeControllers() override;
    NxU32 getNbControllers() const override { return (NxU32)m_Controllers.size(); }
    void updateControllers() override;

private:
    std::vector<std::unique_ptr<BulletController>> m_Controllers;
};
