// Pairs of actors whose compounds hold one shape each. Every actor's shapes stand in a compound, so
// every pair of actors meets through Bullet's compound-against-compound algorithm, which walks both
// compounds' trees, keeps its child pairs in a hash table and builds scratch manifolds and a stack
// on every pass: for a crowd of one-shape actors that bookkeeping cost more than the shapes' own
// test.
//
// This algorithm does for one child each what the general one does, step for step and in the same
// order: the kept child pair's contacts are refreshed, the two tree leaves are tested against each
// other through the compounds' relative pose, then the children's world boxes and the child-pair
// filter, the child algorithm is made when the children first meet and processed, and it is
// released once their boxes part. Manifolds are thus made and released at the same moments, and a
// world steps bit for bit as with the general algorithm. A pair whose compounds hold more or fewer
// shapes (or that is asked for closest points within a distance, which the contact pass never
// asks) goes to the general algorithm; a compound's shapes changing starts the pair's children
// afresh in either case, as the general algorithm does.
#pragma once

#include "Platform/Physics/BulletCreateFunc.h"

struct BulletCompoundPairCreateFunc : public BulletStandInCreateFunc
{
    using BulletStandInCreateFunc::BulletStandInCreateFunc;
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0Wrap,
                                                   const btCollisionObjectWrapper* body1Wrap) override;
};
