// A test on an Expando, as the registry's purge uses.
namespace TalmarScript.Lang
{
    public delegate bool ExpandoPredicate(Expando expando);
}
