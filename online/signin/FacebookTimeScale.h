#pragma once

// The social login SDK's hide callback: the game stands still (time scale 0) while the SDK's own view
// covers it and runs again (time scale 1) once it is shown.
void SetTimeScaleWhileFacebookHidesTheGame(bool isGameShown);
