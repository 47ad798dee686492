// The plain projectile kind: behaves exactly as its base; prefabs tell it apart by its class.
public class ProjectileA : ProjectileBase
{
}
