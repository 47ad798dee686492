// The Lumenform tag table: every tag string ("Queue", "LightMode", tag values) interned once as a
// small integer, compared without regard to ASCII case; the first spelling seen is kept.
#pragma once

namespace Lumenform
{
// The tag's ID; a string not seen before gets the next ID (the number of strings already known).
int TagNameToID(const char* name);
// The first spelling stored for the ID, or "<unknown tag>".
const char* TagIDToName(int id);
// Empties the table: IDs count from 0 again (part of CleanupGlobals).
void ClearTagTable();
} // namespace Lumenform
