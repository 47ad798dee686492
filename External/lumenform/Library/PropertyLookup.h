// The property lookup chain of the Lumenform runtime: a property named by a shader resolves to the
// device's built-in value, else the sheet's (a material's, possibly the global sheet), else the
// global sheet's, else the kind's default.
#pragma once

#include "Runtime/GfxDevice/FastPropertyName.h"

class Matrix4x4f;
class Vector4f;

namespace Lumenform
{
class PropertySheet;
class TexEnv;

// 0 by default; a built-in reads the x of its vector. The sheet may be null.
float LookupFloat(const PropertySheet* sheet, FastPropertyName name);
// A static zero vector by default.
const Vector4f& LookupVector(const PropertySheet* sheet, FastPropertyName name);
// A static identity matrix by default.
const Matrix4x4f& LookupMatrix(const PropertySheet* sheet, FastPropertyName name);
// The first environment of the chain that has a texture of the wanted dimension (5 takes any);
// the sheet's environment may hand over to the one its default texture names. By default the
// empty environment of the wanted dimension.
TexEnv& LookupTexEnv(const PropertySheet* sheet, FastPropertyName name, int wantedDimension);
// The dimension and texture-generation mode of the environment the chain finds; -1 and -1 when
// none.
void LookupTexEnvInfo(const PropertySheet* sheet, FastPropertyName name, int& outDimension, int& outTexGen);
} // namespace Lumenform
