// The helpers of the animation component's sampling pass: the state order, the layer-by-layer weight
// distribution, and sampling one clip onto a hierarchy without any animation component.
#pragma once

#include <cstdint>

class AnimationClip;
class AnimationState;
namespace Talmar
{
class GameObject;
}

// The blending order: higher layers first; within a layer, names descending (byte-wise, then length).
bool CompareStatesForBlending(const AnimationState& a, const AnimationState& b);

// Weights for the states whose bit is set in the mask (state i: bit i), layer by layer in list
// order: each layer gets what the layers above left over, and the results are normalised (all 0
// when they sum to no more than 0.0001). States outside the mask get 0.
void ComputeLayerWeights(AnimationState* const* states, int count, std::uint32_t mask, float* weights);
// The same over the states the flags pick (used[i] != 0), for any count.
void ComputeLayerWeights(AnimationState* const* states, int count, const std::uint8_t* used, float* weights);

// Samples every curve (with two keys or more) of the clip at the time, wrapped by the mode, onto the
// hierarchy below the game object; curves that cannot be bound are skipped.
void SampleAnimation(Talmar::GameObject& gameObject, AnimationClip& clip, float time, int wrapMode);
