#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

// Makes a live copy of a bundle's template object (no parent) and returns it, or null when it cannot.
// The bundle loader fills this in for the managers that make themselves from a template; tests build
// the template in code.
using TemplateFactory = std::function<platform::GameObject*()>;

// Makes a manager T from its template; T registers itself when it wakes, which isRegistered reports.
// A missing template, or a copy in which no T woke, is logged and replaced by a bare T on a new object,
// so that callers always get a manager (silent, or without pictures) instead of nothing.
template <typename T>
void InstantiateManager(const TemplateFactory& factory, std::string_view templateName,
                        bool (*isRegistered)()) {
  platform::Engine* engine = platform::Engine::TryCurrent();
  if (engine == nullptr) return;
  platform::GameObject* made = factory ? factory() : nullptr;
  if (isRegistered()) return;
  if (made == nullptr) {
    platform::LogWarning("template '{}' is not available; a stand-in without content is used", templateName);
  } else {
    platform::LogWarning("template '{}' made no live {}; a stand-in without content is used", templateName,
                         templateName);
    engine->Destroy(made);
  }
  engine->CreateGameObject(std::string(templateName))->AddComponent<T>();
}
