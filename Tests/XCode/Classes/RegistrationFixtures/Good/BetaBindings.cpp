// Fixture: direct registrations.
void RegisterBetaInternalCalls()
{
    // The two registrations use differently named functions, AddInternalCall and
    // mono_add_internal_call.
    AddInternalCall("TalmarEngine.Beta::Run", (const void*)&Beta_Run);
    mono_add_internal_call("TalmarEngine.Beta::Stop", (const void*)&Beta_Stop);
}
