using TalmarEngine;

// Two hooks through which the authoring tool runs an object's edit-time check.
public interface IEditTimeSync
{
    void SyncHookA();
    void SyncHookB();
}
