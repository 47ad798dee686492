// TalmarTexEnv: the saved values of one texture property of a material: the texture and its
// placement (scale and offset are saved; pivot and rotation only live while the material does).
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/SerializeTraits.h"

struct TalmarTexEnv
{
    DECLARE_SERIALIZE(TalmarTexEnv)

    Vector2f m_Scale{1.0F, 1.0F};
    Vector2f m_Offset{0.0F, 0.0F};
    Vector2f m_Pivot{0.0F, 0.0F};
    float m_Rotation = 0.0F; // degrees
    PPtr<Texture> m_Texture;
};

template <class TransferFunction> void TalmarTexEnv::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Texture, "m_Texture");
    transfer.Transfer(m_Scale, "m_Scale");
    transfer.Transfer(m_Offset, "m_Offset");
}
