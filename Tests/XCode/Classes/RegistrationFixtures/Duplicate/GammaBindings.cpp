// Fixture: registers a name the alpha group registers already.
void RegisterGamma()
{
    AddInternalCall("TalmarEngine.Alpha::Set", (const void*)&Gamma_Set);
}
