// Sorting a program's uniforms into its parameter lists.
#include "Runtime/GfxDevice/ProgramParameters.h"

#include "Runtime/GfxDevice/FastPropertyName.h"

// Each method turns the property name into an index, appends a record and adds the value's bytes
// to a running total: one vector, two ordinary matrices and one texture make 16 + 128 + 80 = 224.
void ProgramParameters::AddVectorParam(int location, int dimension, const char* name)
{
    m_VectorParams.push_back({location, FastPropertyName(name).index, dimension});
    m_ValuesSize += 16;
}

void ProgramParameters::AddMatrixParam(int location, const char* name, int rows, int columns)
{
    // A recognised GL-state matrix ends here, so it neither joins the list nor adds to the byte
    // total.
    if (BindBuiltinGLStateMatrixParam(m_GLStateMatrices, name, location, rows, columns))
        return;
    m_MatrixParams.push_back({location, FastPropertyName(name).index, rows, columns});
    m_ValuesSize += 64;
}

void ProgramParameters::AddTextureParam(int location, const char* name, int dimension)
{
    m_TextureParams.push_back({location, FastPropertyName(name).index, dimension});
    m_ValuesSize += 80;
}
