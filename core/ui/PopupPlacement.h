#pragma once

#include <initializer_list>

namespace platform {
class Transform;
}

// Puts a pop-up or overlay that a scene has just made under its canvas just below the first of the
// scene's guide, box and indicator roots (each given as the root itself or anything inside it), so a
// guide, box or busy indicator opened later still lies above every pop-up, whatever order the pop-ups
// were opened in. Among pop-ups the newest stays on top. Roots that are not under the pop-up's parent
// are ignored; with none, the pop-up stays where it is.
void PlaceBelowRoots(platform::Transform& popup, std::initializer_list<const platform::Transform*> roots);
