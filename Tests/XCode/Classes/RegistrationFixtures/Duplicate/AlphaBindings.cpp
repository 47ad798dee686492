// Fixture: a binding table.
static const Binding kAlpha[] = {
    {"TalmarEngine.Alpha::get_value", (const void*)&Alpha_get_value},
    {"TalmarEngine.Alpha::Set", (const void*)&Alpha_Set},
};
// "TalmarEngine.Alpha::get_value" in a comment is not a registration.
