using TalmarEngine;

// The vector kinds of the subject's own transform: a kind names the channel (local position or
// local scale). Every write tells the subject and its children what changed.
public abstract class LocalVectorAnimBase : VectorAnimBase<Transform>
{
    readonly TransformChannel channel;

    protected LocalVectorAnimBase(ANIM_TYPE type, TransformChannel channel) : base(type) { this.channel = channel; }

    protected override Transform TargetOf(GameObject subject) { return subject.transform; }
    protected override Vector3 Read(Transform target) { return ReadChannel(target, channel); }
    protected override void Preset(Transform target, Vector3 value) { SetChannel(target, channel, value); }
    protected override void Write(Vector3 value) { WriteChannel(subject, target, channel, value); }
}
