#pragma once

// The paddock manager's flag that the entered stadium turned to racing while no paddock manager was
// registered (its scene was still loading). The paddock manager derives from this, so the flag reads
// as ReadyManager::IsRace; it lives here so that the game state builds before any scene.
struct ReadyRaceFlag {
  // Set when the stadium turns to racing with no paddock manager registered; cleared on entering a
  // stadium and by the paddock manager's start, which then requests the replay itself.
  static inline bool IsRace = false;
};
