// Camera utilities: finding the main camera among the active game objects.
#pragma once

class Behaviour;

// Among the active game objects tagged "MainCamera" (tag 5), in tagged-list order, the first whose
// camera component (class 20) is enabled; null when none.
Behaviour* FindMainCamera();
