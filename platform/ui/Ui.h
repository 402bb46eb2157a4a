#pragma once

// The retained UI toolkit: widgets are components on GameObjects whose rectangles a RectTransform
// lays out in the parent's rectangle. Headless: this is the model (rectangles, hit tests, events,
// texts); a windowed backend draws the same widgets. Read this comment first.
//
// SPACE: a screen canvas (Canvas at the root) makes world space screen pixels, origin lower left, y up;
// its layout units are the reference resolution scaled to the screen (Screen::SetSize). RectTransform
// writes each object's resolved pivot into its Transform, so world positions and the 3D side agree.
//
// LAYOUT: rectangles are resolved from anchors, pivot, anchoredPosition and sizeDelta whenever one of
// them (or the parent's size) changes; layout groups and size fitters re-place their children at once
// when children are shown, hidden, added, removed, reordered or resized. No per-frame layout pass.
//
// INPUT: one UiSystem per engine takes pointer, key and text input from the host (or UiInput in
// tests) and processes it at the start of the frame (FrameStart, before Start and Update). A press
// goes to the top-most object under it; events bubble to the nearest handler (IPointerClickHandler,
// IDragHandler, ...) on it or its ancestors. Widgets that are not interactable, disabled or inactive
// react to nothing; they still cover what lies beneath.
//
// EVENTS: UiEvent runs the calls wired in content (object, component, operation, argument: see
// PersistentCall; wired through UiEvents().Wire) and then listeners added in code. Value events fire
// on real changes only, by a player or by code; the WithoutNotify setters change values silently.
//
// REGISTRATION: RegisterUiTypes() puts every type, field, operation and event in the registries;
// call it at start-up, before content is loaded or widgets are copied.

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Registration.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texture.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSystem.h"
