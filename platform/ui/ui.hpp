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

#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/content_size_fitter.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/event_registry.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/grid_layout_group.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/layout_group.hpp"
#include "platform/ui/raycast.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/registration.hpp"
#include "platform/ui/screen.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/texture.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/toggle_group.hpp"
#include "platform/ui/ui_event.hpp"
#include "platform/ui/ui_input.hpp"
#include "platform/ui/ui_system.hpp"
