// The behaviour managers (BaseBehaviourManager, GetBehaviourManager, GetFixedBehaviourManager,
// GetLateBehaviourManager, GetUpdateManager) live with Behaviour.
#pragma once

#include "Runtime/GameCode/Behaviour.h"
