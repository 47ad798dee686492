// SyncedAnimation: what the state synchronisation of a network view needs of an observed Animation
// component (its states in their fixed order). The animation module implements it over its
// Animation and installs the access function; until then animations are not synchronised.
#pragma once

class Object;

class SyncedAnimation
{
public:
    virtual ~SyncedAnimation() = default;
    // Creates one state per clip of the clip list when the component has no states yet.
    virtual void BuildAnimationStates() = 0;
    virtual int GetStateCount() const = 0;
    virtual bool GetStateEnabled(int state) const = 0;
    virtual float GetStateWeight(int state) const = 0;
    virtual double GetStateTime(int state) const = 0; // seconds
    // Enables or disables the state.
    virtual void SetStateEnabled(int state, bool enabled) = 0;
    // Stores the weight as it is.
    virtual void SetStateWeight(int state, float weight) = 0;
    // Sets the time and marks the state as changed, as a script's time setter does.
    virtual void SetStateTime(int state, double time) = 0;
};

// The animation behind an engine object of the Animation class; null when it has none.
typedef SyncedAnimation* (*SyncedAnimationAccess)(Object& animation);
void SetSyncedAnimationAccess(SyncedAnimationAccess access);
SyncedAnimationAccess GetSyncedAnimationAccess();
