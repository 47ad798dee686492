using TalmarEngine;

// What a composite sprite does when one of its animations has finished.
public enum AFTER_PLAY { Stay = 0, PlayStartAnim = 1, DeactivateAll = 2, DestroyAll = 3 }
